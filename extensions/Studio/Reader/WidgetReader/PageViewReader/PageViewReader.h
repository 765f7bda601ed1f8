#pragma once

#include "Reader/WidgetReader/LayoutReader/LayoutReader.h"

namespace vela::extension {

// The property reader of page views: exactly the layout's properties, with the page view's colour defaults. Main thread
// only.
class PageViewReader : public LayoutReader {
    VL_DECLARE_WIDGET_READER(PageViewReader)

public:
    void setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options) override;
    void setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options) override;
};

}  // namespace vela::extension
