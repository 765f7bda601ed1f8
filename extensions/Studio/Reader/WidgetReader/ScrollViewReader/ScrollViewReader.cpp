#include "Studio/Reader/WidgetReader/ScrollViewReader/ScrollViewReader.h"

namespace vela::extension {

VL_IMPLEMENT_WIDGET_READER(ScrollViewReader, instanceScrollViewReader)

void ScrollViewReader::setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    LayoutReader::setPropsFromJsonDictionary(widget, options);
}

void ScrollViewReader::setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options)
{
    LayoutReader::setPropsFromBinary(widget, loader, options);
}

}  // namespace vela::extension
