/*
 * Builds a paged grid of chapter cards with a row of dots below it, and keeps the dots in step
 * with the page being shown. init makes the pages, cards and dots together, so a dot's index is
 * its page's index. After that a scheduled check compares the page view's index with litPage and
 * redraws the dots when they differ. The view closes from the return button or from the chapter
 * notice it observes once it is on screen.
 */
#include "view/pve/PVEChapterChooseView.h"

#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIPageView.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "VLDirector.h"
#include "base/BaseButton.h"
#include "common/ConfigManager.h"
#include "view/pve/ChapterItemWidget.h"
#include "view/pve/PveViewNotices.h"

using namespace vela;

namespace {

constexpr float kCardStepX = 400;
constexpr float kCardLeft = 20;
constexpr float kCardStepY = 247;
constexpr float kDotStep = 40;
constexpr const char* kDotOff = "ui/pve_chapter_view/chapter_page_point_1.png";
constexpr const char* kDotOn = "ui/pve_chapter_view/chapter_page_point_2.png";
constexpr const char* kPageKey = "followPage";

}  // namespace

PVEChapterChooseView* PVEChapterChooseView::create(int currentChapter)
{
    auto* view = new PVEChapterChooseView();
    if (view->init(currentChapter)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool PVEChapterChooseView::init(int chapter)
{
    if (!TouchGroup::init()) {
        return false;
    }
    currentChapter = chapter;
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    addDimLayer(-1, 204);
    setTouchPriority(kTouchPriority);
    pages = ui::PageView::create();
    pages->setSize(VLSize(kPageWidth, kPageHeight));
    const float pagesY = (visible.height - kPageHeight) / 2 + 10;
    pages->setPosition(VLPoint(40, pagesY));
    const int chapters = ConfigManager::getInstance()->chapterCount;
    // Rounds up, so a part-filled page still counts: with six cards a page, 13 chapters give (13 +
    // 5) / 6 = 3 pages.
    const int pageCount = (chapters + kCardsPerPage - 1) / kCardsPerPage;
    // Centres the row: three dots start at 60 left of the middle plus half a step of 20, which
    // puts them at -40, 0 and +40.
    const float dotStart = visible.width / 2 - (pageCount * static_cast<int>(kDotStep)) / 2 + 20;
    for (int p = 0; p < pageCount; ++p) {
        ui::Layout* page = ui::Layout::create();
        page->setSize(VLSize(kPageWidth, kPageHeight));
        for (int i = 0; i < kCardsPerPage; ++i) {
            ChapterItemWidget* card = ChapterItemWidget::create();
            if (!card) {
                // create deletes the half-built view when a card fails, so callers get null rather
                // than a chooser with gaps.
                return false;
            }
            card->setCurrentChapter(currentChapter);
            // Three columns in two rows, filled from the top: i = 4 is column 1, row 1, at x 420
            // and y 510 - 494 = 16.
            card->setPosition(VLPoint((i % 3) * kCardStepX + kCardLeft, kPageHeight - kCardStepY * (i / 3 + 1)));
            // Chapters count from 1: the third card of the second page is 1 * 6 + 2 + 1 = 9. The
            // last page is filled up to six cards too, so its numbers can pass the chapter count.
            card->setViewInfo(p * kCardsPerPage + i + 1);
            page->addChild(card);
            items.push_back(card);
        }
        pages->addPage(page);
        ui::ImageView* dot = ui::ImageView::create();
        dot->loadTexture(kDotOff);
        dot->setPosition(VLPoint(dotStart + kDotStep * p, pagesY - 20));
        addWidget(dot);
        dots.push_back(dot);
    }
    addWidget(pages);
    setCurrentPage(0);
    // Asked just before the chooser, which claims every touch.
    back = BaseButton::create(
        "ui/common/button/button_return_normal.png", "ui/common/button/button_return_press.png", this,
        [this](VLObject*, VLTouchEventType type) {
            if (type == VL_TOUCH_EVENT_ENDED) {
                close();
            }
        },
        kTouchPriority - 1);
    if (back) {
        back->setPosition(VLPoint(1200, 80));
        addChild(back);
    }
    return true;
}

void PVEChapterChooseView::setCurrentPage(int page)
{
    for (size_t p = 0; p < dots.size(); ++p) {
        dots[p]->loadTexture(static_cast<int>(p) == page ? kDotOn : kDotOff);
    }
    litPage = page;
}

void PVEChapterChooseView::followPage()
{
    // Runs on every scheduled tick, so the textures are loaded again only when the page has really
    // turned.
    if (pages->getCurPageIndex() != litPage) {
        setCurrentPage(pages->getCurPageIndex());
    }
}

void PVEChapterChooseView::onEnter()
{
    BaseView::onEnter();
    observe(PveViewNotices::kUpdateChapterView, [this](int) { close(); });
    // The page view tells its turns to member selectors only: the dots follow its index instead.
    schedule([this](float) { followPage(); }, 0, kPageKey);
}

bool PVEChapterChooseView::vlTouchBegan(VLTouch* touch, VLEvent* event)
{
    TouchGroup::vlTouchBegan(touch, event);
    return true;
}
