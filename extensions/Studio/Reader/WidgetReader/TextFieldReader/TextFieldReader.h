#pragma once

#include "Reader/WidgetReader/WidgetReader.h"

namespace vela::extension {

// The property reader of text fields: placeholder, text, font, touch size, length limit, password mode, text area and
// alignments. Main thread only.
class TextFieldReader : public WidgetReader {
    VL_DECLARE_WIDGET_READER(TextFieldReader)

public:
    void setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options) override;
    void setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options) override;
};

}  // namespace vela::extension
