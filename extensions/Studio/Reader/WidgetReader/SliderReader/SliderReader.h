#pragma once

#include "Reader/WidgetReader/WidgetReader.h"

namespace vela::extension {

// The property reader of sliders: the five textures, nine-slice mode with the bar length, and the percent. Main thread
// only.
class SliderReader : public WidgetReader {
    VL_DECLARE_WIDGET_READER(SliderReader)

public:
    void setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options) override;
    void setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options) override;
};

}  // namespace vela::extension
