#include "Studio/Reader/WidgetReader/LayoutReader/LayoutReader.h"

namespace vela::extension {

VL_IMPLEMENT_WIDGET_READER(LayoutReader, instanceLayoutReader)

void LayoutReader::setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    WidgetReader::setPropsFromJsonDictionary(widget, options);
}

void LayoutReader::setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options)
{
    WidgetReader::setPropsFromBinary(widget, loader, options);
}

}  // namespace vela::extension
