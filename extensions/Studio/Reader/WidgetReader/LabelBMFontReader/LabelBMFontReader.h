#pragma once

#include "Reader/WidgetReader/WidgetReader.h"

namespace vela::extension {

// The property reader of bitmap-font labels: font file and text. Main thread only.
class LabelBMFontReader : public WidgetReader {
    VL_DECLARE_WIDGET_READER(LabelBMFontReader)

public:
    void setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options) override;
    void setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options) override;
};

}  // namespace vela::extension
