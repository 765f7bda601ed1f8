#pragma once

#include "Studio/Reader/WidgetReader/LayoutReader/LayoutReader.h"

namespace vela::extension {

// The property reader of scroll views: the layout's properties, then inner container size, direction and bounce. Main thread only.
class ScrollViewReader : public LayoutReader {
    VL_DECLARE_WIDGET_READER(ScrollViewReader)

public:
    void setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options) override;
    void setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options) override;
};

}  // namespace vela::extension
