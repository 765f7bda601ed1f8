#pragma once

#include <rapidjson/document.h>

namespace vela {
namespace ui {
class Widget;
}
namespace extension {

class StudioLoader;
struct stExpStudioNode;

// What the tree readers call on a widget property reader, once per widget:
// the widget's options as a JSON object of a layout file, or as the options
// node of a binary export.
class WidgetReaderProtocol {
public:
    virtual ~WidgetReaderProtocol() = default;

    virtual void setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options) = 0;
    virtual void setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader,
                                    const stExpStudioNode* options) = 0;
};

}  // namespace extension
}  // namespace vela
