#pragma once

#include "Reader/WidgetReader/WidgetReader.h"

namespace vela::extension {

// The property reader of text labels: text, font, text area, alignments and touch scaling. Main thread only.
class LabelReader : public WidgetReader {
    VL_DECLARE_WIDGET_READER(LabelReader)

public:
    void setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options) override;
    void setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options) override;
};

}  // namespace vela::extension
