#pragma once

#include "Reader/WidgetReader/WidgetReader.h"

namespace vela::extension {

// The property reader of loading bars: bar texture, nine-slice mode with cap insets, direction and percent. Main thread
// only.
class LoadingBarReader : public WidgetReader {
    VL_DECLARE_WIDGET_READER(LoadingBarReader)

public:
    void setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options) override;
    void setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options) override;
};

}  // namespace vela::extension
