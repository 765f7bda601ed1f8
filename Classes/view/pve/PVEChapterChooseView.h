#pragma once

#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"

#include <vector>

class BaseButton;
class ChapterItemWidget;
namespace vela::ui {
class ImageView;
class PageView;
}  // namespace vela::ui

// The full-screen chooser of story chapters over the chapter map: pages of
// six chapter cards, a dot per page lit for the one shown, and a return
// button. A card's tap posts "update_chapter_view"; the map moves to that
// chapter and the chooser closes on the same notice. Modal: it claims every
// touch once its widgets have seen it. Main thread only.
//
//     map->addChild(PVEChapterChooseView::create(map->chapter()), 3);
class PVEChapterChooseView : public BaseView<vela::ui::TouchGroup> {
public:
    static constexpr int kCardsPerPage = 6;
    static constexpr int kTouchPriority = -11;
    static constexpr float kPageWidth = 1200;
    static constexpr float kPageHeight = 510;

    static PVEChapterChooseView* create(int currentChapter);
    const char* viewName() const override { return "PVEChapterChooseView"; }
    using TouchGroup::init;
    virtual bool init(int currentChapter);
    void onEnter() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;

    // Lights the page's dot and dims the others.
    void setCurrentPage(int page);

    vela::ui::PageView* pageView() const { return pages; }
    const std::vector<ChapterItemWidget*>& cards() const { return items; }
    const std::vector<vela::ui::ImageView*>& pageDots() const { return dots; }
    BaseButton* returnButton() const { return back; }

private:
    void followPage();

    int currentChapter = 0;
    vela::ui::PageView* pages = nullptr;
    std::vector<vela::ui::ImageView*> dots;  // held by the layer
    std::vector<ChapterItemWidget*> items;   // held by their pages
    BaseButton* back = nullptr;
    int litPage = -1;
};
