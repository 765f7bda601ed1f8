/*
 * Shows one chapter as a card with title, stars, lock and red dot, and turns a tap on it into a
 * request to show that chapter. init binds the widgets and leaves the card a placeholder;
 * setViewInfo fills it from PVEData and ConfigManager, or calls nullView when the chapter has no
 * title. The placeholder flag links the two halves: touchItemHandler ignores touches while it is
 * set. init has to succeed before setViewInfo, which uses the widgets and redDot without checking
 * them.
 */
#include "view/pve/ChapterItemWidget.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseRemindFlagDelegate.h"
#include "base/TouchRelay.h"
#include "base/ViewLayout.h"
#include "common/ConfigManager.h"
#include "manager/LanguageManager.h"
#include "model/data/PVEData.h"
#include "model/proxy/AlertProxy.h"
#include "sprite_nodes/VLSprite.h"
#include "tips/TipsManager.h"
#include "view/pve/PveViewNotices.h"

#include <string>

using namespace vela;

namespace {

PVEData* chapterPve()
{
    return PVEData::getInstance();
}

// The chapter's sections are all passed.
bool isChapterPassed(int chapter)
{
    // Compares the chapter's highest section with the highest one passed.
    return chapterPve()->getPveMaxSectionByChapter(chapter) == chapterPve()->getPassedMaxSectionByChapter(chapter);
}

}  // namespace

ChapterItemWidget::ChapterItemWidget() = default;
// Defined here, where BaseRemindFlagDelegate is a complete type, as deleting it through redDot
// requires.
ChapterItemWidget::~ChapterItemWidget() = default;

bool ChapterItemWidget::init()
{
    if (!Widget::init()) {
        return false;
    }
    placeholder = true;
    // Needed for the lookups alone, so it can end with init; the pointers found are kept in
    // members.
    ViewLayout layout;
    ui::Widget* root = layout.loadInto(this, "ChapterItemWidget", "ui/pve_chapter_view.json");
    if (!root || !(whole = layout.find<ui::Widget>("panel_whole_bg")) ||
        !(titleBackground = layout.findIn<ui::ImageView>(whole, "Image_tittle_bg")) ||
        !(lock = layout.findIn<ui::Widget>(titleBackground, "Image_lock")) ||
        !(allStars = layout.findIn<ui::Widget>(titleBackground, "Image_cross")) ||
        !(comingSoon = layout.findIn<ui::Widget>(whole, "Image_coming_soon")) ||
        !(nameText = layout.findIn<ui::Label>(titleBackground, "tittle_name_text")) ||
        !(starText = layout.findIn<ui::Label>(titleBackground, "star_count_text"))) {
        return false;
    }
    ignoreContentAdaptWithSize(false);
    setAnchorPoint(VLPoint(0, 0));
    allStars->setVisible(false);
    lock->setVisible(false);
    shownChapter = 0;
    root->setTouchEnabled(true);
    // The touch is heard on the layout's root, not on this widget, so root must be touchable.
    TouchRelay::listen(root, this, [this](VLObject*, ui::TouchEventType type) { touchItemHandler(type); });
    redDot = std::make_unique<BaseRemindFlagDelegate>(static_cast<ui::Widget*>(this), VLPoint(340, 190));
    return true;
}

void ChapterItemWidget::setViewInfo(int chapter)
{
    shownChapter = chapter;
    redDot->showRemindFlag(chapter != currentChapter && AlertProxy::getInstance()->isShowPveStarBox(chapter, 0));
    if (chapter == chapterPve()->currentChapter()) {
        whole->setScale(kShownScale);
    }
    const std::string name = ConfigManager::getInstance()->getChapterTitleName(chapter);
    // No title means there is no such chapter to show yet: the card stays a placeholder and takes
    // no taps.
    if (name.empty()) {
        nullView();
        return;
    }
    titleBackground->loadTexture(("ui/pve_chapter_view/tittle_bg_" + std::to_string(chapter) + ".png").c_str());
    nameText->setText(name.c_str());
    titleBackground->setVisible(true);
    comingSoon->setVisible(false);
    const int gained = chapterPve()->getGainedStarCountByChapter(chapter);
    const int total = chapterPve()->getTotalStarCountByChapter(chapter);
    allStars->setVisible(gained == total);
    // Chapter 3 is locked until chapter 2 is passed; chapter 1 has none before it and is not
    // locked. The lock takes the place of the star count.
    if (chapter > 1 && !isChapterPassed(chapter - 1)) {
        lock->setVisible(true);
        starText->setVisible(false);
    }
    starText->setText((std::to_string(gained) + "/" + std::to_string(total)).c_str());
    // Cleared last, once the card is filled; from here on it reacts to touches.
    placeholder = false;
}

void ChapterItemWidget::nullView()
{
    placeholder = true;
    titleBackground->setVisible(false);
    comingSoon->setVisible(true);
    if (VLSprite* tip = VLSprite::create("ui/pve_chapter_view/nochapter_tip.png")) {
        whole->addNode(tip);
    }
}

bool ChapterItemWidget::getIsPass() const
{
    // Despite the name, this tells whether the shown chapter is open, which depends on the one
    // before it: chapter 4 asks about chapter 3. Chapter 1 is open from the start, and numbers
    // above chapterCount are closed.
    if (shownChapter <= 1) {
        return true;
    }
    if (shownChapter > ConfigManager::getInstance()->chapterCount) {
        return false;
    }
    return isChapterPassed(shownChapter - 1);
}

bool ChapterItemWidget::isLockShown() const
{
    return lock->isVisible();
}

bool ChapterItemWidget::isAllStarsShown() const
{
    return allStars->isVisible();
}

bool ChapterItemWidget::isRemindShown() const
{
    return redDot->isRemindFlagVisible();
}

void ChapterItemWidget::touchItemHandler(ui::TouchEventType type)
{
    if (placeholder) {
        return;
    }
    const bool shown = shownChapter == chapterPve()->currentChapter();
    switch (type) {
    case ui::TOUCH_EVENT_BEGAN:
        whole->setScale(kShownScale);
        break;
    case ui::TOUCH_EVENT_ENDED:
        // Undoes the scale of the touch's start. The chapter already on view gets it back below,
        // since that scale marks it; another open chapter is announced through the notice, and a
        // locked one just shows the alert.
        whole->setScale(1.0f);
        if (!getIsPass()) {
            TipsManager::showAlert(LanguageManager::translate("CHAPTER_IS_LOCK_TIPS"));
        } else if (shown) {
            whole->setScale(kShownScale);
        } else {
            PveViewNotices::kUpdateChapterView.post(shownChapter);
        }
        break;
    case ui::TOUCH_EVENT_CANCELED:
        // A cancelled touch selects nothing, so the chapter on view must keep its marking scale.
        if (!shown) {
            whole->setScale(1.0f);
        }
        break;
    default:
        break;
    }
}
