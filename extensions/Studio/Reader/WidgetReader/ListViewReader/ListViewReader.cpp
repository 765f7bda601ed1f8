#include "Studio/Reader/WidgetReader/ListViewReader/ListViewReader.h"

namespace vela::extension {

VL_IMPLEMENT_WIDGET_READER(ListViewReader, instanceListViewReader)

void ListViewReader::setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    ScrollViewReader::setPropsFromJsonDictionary(widget, options);
}

void ListViewReader::setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options)
{
    ScrollViewReader::setPropsFromBinary(widget, loader, options);
}

}  // namespace vela::extension
