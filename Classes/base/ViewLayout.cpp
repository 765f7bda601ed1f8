#include "base/ViewLayout.h"

#include "Studio/GUI/System/UIHelper.h"
#include "Studio/Reader/GUIReader.h"
#include "platform/VLCommon.h"

using namespace vela;

namespace {

std::map<std::string, std::set<std::string>>& recorded()
{
    static std::map<std::string, std::set<std::string>> names;
    return names;
}

}  // namespace

ViewLayout::ViewLayout(const char* view, const char* file) : viewName(view), fileName(file)
{
    recorded()[fileName];
    rootWidget = extension::GUIReader::shareReader()->widgetFromJsonFile(file);
    if (!rootWidget) {
        VLLog("%s: the layout %s cannot be read", view, file);
    }
}

ui::Widget* ViewLayout::seek(const char* name) const
{
    recorded()[fileName].insert(name);
    ui::Widget* found = rootWidget ? ui::UIHelper::seekWidgetByName(rootWidget, name) : nullptr;
    if (rootWidget && !found) {
        VLLog("%s: the layout %s has no widget %s", viewName.c_str(), fileName.c_str(), name);
    }
    return found;
}

void ViewLayout::wrongClass(const char* name, ui::Widget* found) const
{
    VLLog("%s: the widget %s of %s is a %s", viewName.c_str(), name, fileName.c_str(), found->getDescription().c_str());
}

const std::map<std::string, std::set<std::string>>& ViewLayout::lookups()
{
    return recorded();
}

void ViewLayout::clearLookups()
{
    recorded().clear();
}
