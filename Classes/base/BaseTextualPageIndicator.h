#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"

namespace vela::ui {
class LabelAtlas;
}

// The page numbers of a pageable table: the current page right-aligned to
// the left of a separator image and the page count left-aligned to its
// right, in digit images. Main thread only.
class BaseTextualPageIndicator : public vela::ui::Widget {
public:
    static constexpr const char* kSeparator = "Common/seperator.png";
    static constexpr const char* kDigits = "Common/page_number.png";

    static BaseTextualPageIndicator* create();

    bool init() override;
    void setPageInfo(int current, int total);
    vela::ui::LabelAtlas* currentLabel() const { return current; }
    vela::ui::LabelAtlas* totalLabel() const { return total; }

private:
    vela::ui::LabelAtlas* current = nullptr;
    vela::ui::LabelAtlas* total = nullptr;
};
