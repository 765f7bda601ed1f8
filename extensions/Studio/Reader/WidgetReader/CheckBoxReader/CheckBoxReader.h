#pragma once

#include "Reader/WidgetReader/WidgetReader.h"

namespace vela::extension {

// The property reader of check boxes: the five images of box and check mark. Main thread only.
class CheckBoxReader : public WidgetReader {
    VL_DECLARE_WIDGET_READER(CheckBoxReader)

public:
    void setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options) override;
    void setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options) override;
};

}  // namespace vela::extension
