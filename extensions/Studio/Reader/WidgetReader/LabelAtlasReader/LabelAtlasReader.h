#pragma once

#include "Reader/WidgetReader/WidgetReader.h"

namespace vela::extension {

// The property reader of character-map labels: text, char-map image, cell size and first character. Main thread only.
class LabelAtlasReader : public WidgetReader {
    VL_DECLARE_WIDGET_READER(LabelAtlasReader)

public:
    void setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options) override;
    void setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options) override;
};

}  // namespace vela::extension
