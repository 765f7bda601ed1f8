#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"

#include <string>

// One entry of the announcement panel, anchored at its top-left corner: a
// title banner of three images (the middle one stretched to the title) over
// the content, broken into rows 630 wide. Its size is (630, rows x 29.8 + 64).
// Main thread only.
class AnnouncementInfoItem : public vela::ui::Widget {
public:
    static constexpr float kContentWidth = 630;
    static constexpr float kRowHeight = 29.8f;
    static constexpr int kContentFontSize = 20;

    static AnnouncementInfoItem* create(const std::string& title, const std::string& content)
    {
        return vela::vlCreate<AnnouncementInfoItem>(title, content);
    }
    using Widget::init;
    virtual bool init(const std::string& title, const std::string& content);

    // The rows the content takes: each line break starts a row, a line wider
    // than the content adds the rows it overflows into.
    static int getContentRowCount(const std::string& content);
    // The width of a one-line label of the content's font size.
    static float getLabelTextWidth(const std::string& text);
};
