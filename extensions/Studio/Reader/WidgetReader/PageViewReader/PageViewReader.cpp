#include "Studio/Reader/WidgetReader/PageViewReader/PageViewReader.h"

namespace vela::extension {

VL_IMPLEMENT_WIDGET_READER(PageViewReader, instancePageViewReader)

void PageViewReader::setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    LayoutReader::setPropsFromJsonDictionary(widget, options);
}

void PageViewReader::setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options)
{
    LayoutReader::setPropsFromBinary(widget, loader, options);
}

}  // namespace vela::extension
