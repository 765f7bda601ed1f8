#pragma once

#include "Reader/WidgetReader/WidgetReader.h"

namespace vela::extension {

// The property reader of image views: the image, nine-slice mode, its size and cap insets. Main thread only.
class ImageViewReader : public WidgetReader {
    VL_DECLARE_WIDGET_READER(ImageViewReader)

public:
    void setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options) override;
    void setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options) override;
};

}  // namespace vela::extension
