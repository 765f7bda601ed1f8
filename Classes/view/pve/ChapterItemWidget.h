#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"

#include <memory>

class BaseRemindFlagDelegate;
namespace vela::ui {
class ImageView;
class Label;
}  // namespace vela::ui

// One card of the chapter chooser: the chapter's title picture and name, its
// stars gained out of its total, a mark once all are gained, a lock while
// the chapter before it is not passed, and a red dot when one of its star
// boxes can be opened. A chapter without a title is a "coming soon"
// placeholder that takes no touches. A tap on an open card other than the
// one the map shows posts "update_chapter_view" with its chapter. Main
// thread only.
class ChapterItemWidget : public vela::ui::Widget {
public:
    static constexpr float kShownScale = 1.1f;

    static ChapterItemWidget* create() { return vela::vlCreate<ChapterItemWidget>(); }
    ChapterItemWidget();
    ~ChapterItemWidget() override;
    bool init() override;

    void setCurrentChapter(int chapter) { currentChapter = chapter; }
    void setViewInfo(int chapter);
    // The card shows no chapter and ignores touches.
    void nullView();
    // The chapter is open: the first, or one after a passed chapter within the configured ones.
    bool getIsPass() const;

    int chapter() const { return shownChapter; }
    bool isPlaceholder() const { return placeholder; }
    bool isLockShown() const;
    bool isAllStarsShown() const;
    bool isRemindShown() const;
    vela::ui::Label* starLabel() const { return starText; }
    vela::ui::Widget* wholeBackground() const { return whole; }

private:
    void touchItemHandler(vela::ui::TouchEventType type);

    int currentChapter = 0;
    vela::ui::Widget* whole = nullptr;
    vela::ui::ImageView* titleBackground = nullptr;
    vela::ui::Widget* lock = nullptr;
    vela::ui::Widget* allStars = nullptr;
    vela::ui::Widget* comingSoon = nullptr;
    vela::ui::Label* nameText = nullptr;
    vela::ui::Label* starText = nullptr;
    bool placeholder = true;
    int shownChapter = 0;
    std::unique_ptr<BaseRemindFlagDelegate> redDot;
};
