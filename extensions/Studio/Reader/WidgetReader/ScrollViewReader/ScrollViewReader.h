#pragma once

#include "Reader/WidgetReader/LayoutReader/LayoutReader.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"

namespace vela::extension {

// The property reader of scroll views: the layout's properties, then inner container size, direction and bounce. Main
// thread only.
class ScrollViewReader : public LayoutReader {
    VL_DECLARE_WIDGET_READER(ScrollViewReader)

public:
    void setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options) override;
    void setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options) override;

protected:
    // A JSON direction, read as a number and truncated toward zero.
    static ui::SCROLLVIEW_DIR directionOf(float value);
};

}  // namespace vela::extension
