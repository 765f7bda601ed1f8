#pragma once

#include "Reader/WidgetReader/WidgetReader.h"

namespace vela::extension {

// The property reader of buttons: the three state images, nine-slice mode with cap insets and size, and the title. Main
// thread only.
class ButtonReader : public WidgetReader {
    VL_DECLARE_WIDGET_READER(ButtonReader)

public:
    void setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options) override;
    void setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options) override;
};

}  // namespace vela::extension
