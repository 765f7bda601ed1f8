/*
 * Checks that the widget is a page view, a test that a null widget also fails, and then hands the
 * whole call to LayoutReader, adding no property of its own in either the JSON or the binary form.
 */
#include "Reader/WidgetReader/PageViewReader/PageViewReader.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIPageView.h"
#include "platform/VLCommon.h"

namespace vela::extension {

VL_IMPLEMENT_WIDGET_READER(PageViewReader, instancePageViewReader)

void PageViewReader::setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    VL_RETURN_IF(!dynamic_cast<ui::PageView*>(widget), , "a page view reader needs a page view");
    LayoutReader::setPropsFromJsonDictionary(widget, options);
}

void PageViewReader::setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options)
{
    VL_RETURN_IF(!dynamic_cast<ui::PageView*>(widget), , "a page view reader needs a page view");
    LayoutReader::setPropsFromBinary(widget, loader, options);
}

}  // namespace vela::extension
