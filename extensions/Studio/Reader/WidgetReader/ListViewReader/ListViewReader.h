#pragma once

#include "Reader/WidgetReader/ScrollViewReader/ScrollViewReader.h"

namespace vela::extension {

// The property reader of list views: the scroll view's properties, then direction, gravity and item margin. Main thread
// only.
class ListViewReader : public ScrollViewReader {
    VL_DECLARE_WIDGET_READER(ListViewReader)

public:
    void setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options) override;
    void setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options) override;
};

}  // namespace vela::extension
