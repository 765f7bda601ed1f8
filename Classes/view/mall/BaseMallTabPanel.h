#pragma once

#include "Studio/GUI/System/UITouchGroup.h"
#include "base/ViewLayout.h"

namespace vela::ui {
class ImageView;
class Widget;
}  // namespace vela::ui

// One page of the mall: the shared frame ("ui/base_mall_panel.json") with
// its right panel, where a page puts its side content, and its save button,
// disabled (neither drawn nor touched) unless a page enables it. The layer
// takes the frame's size. Main thread only.
class BaseMallTabPanel : public vela::ui::TouchGroup {
public:
    static constexpr const char* kLayout = "ui/base_mall_panel.json";

    bool init() override;

    vela::ui::ImageView* rightPanel() const { return rightPanelImage; }
    vela::ui::Widget* saveButton() const { return save; }

protected:
    // Loads a page's own layout into the frame; null when it cannot be read or lacks a widget.
    vela::ui::Widget* addPageLayout(ViewLayout& layout, const char* view, const char* file);

    ViewLayout frame;

private:
    vela::ui::ImageView* rightPanelImage = nullptr;
    vela::ui::Widget* save = nullptr;
};
