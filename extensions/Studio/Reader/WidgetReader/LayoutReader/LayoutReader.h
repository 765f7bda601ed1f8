#pragma once

#include "Reader/WidgetReader/WidgetReader.h"

namespace vela::extension {

// The property reader of layouts and the base of the scrolling containers' readers: size, clipping, background colour
// and image, layout type. Main thread only.
class LayoutReader : public WidgetReader {
    VL_DECLARE_WIDGET_READER(LayoutReader)

public:
    void setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options) override;
    void setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options) override;
};

}  // namespace vela::extension
