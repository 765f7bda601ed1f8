/*
 * Loads a widget tree from a layout file, puts it into a view or a cell, and finds its widgets by
 * name. load() comes first, since it sets the root that the other steps use and the names that the
 * log lines and lookup records carry. The records live in one map shared by all layouts, so they
 * outlast the layout that made them.
 */
#include "base/ViewLayout.h"

#include "Studio/GUI/System/UIHelper.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/Reader/GUIReader.h"
#include "base/TouchRelay.h"
#include "platform/VLCommon.h"

using namespace vela;

namespace {

std::map<std::string, std::set<std::string>>& recorded()
{
    static std::map<std::string, std::set<std::string>> names;
    return names;
}

}  // namespace

ViewLayout::ViewLayout() = default;

ViewLayout::~ViewLayout()
{
    vlReleaseNull(rootWidget);
}

bool ViewLayout::load(const char* view, const char* file)
{
    viewName = view;
    fileName = file;
    // Entered before the read, so a file that cannot be read is listed too.
    recorded()[fileName];
    vlSetRetained(rootWidget, extension::GUIReader::shareReader()->widgetFromJsonFile(file));
    VL_RETURN_FALSE_IF(!rootWidget, "%s: the layout %s cannot be read", view, file);
    return true;
}

ui::TouchGroup* ViewLayout::attachTo(VLNode* view, int touchPriority)
{
    VL_RETURN_NULL_IF(!rootWidget, "%s: no layout to attach", viewName.c_str());
    auto* group = dynamic_cast<ui::TouchGroup*>(view);
    if (!group) {
        group = ui::TouchGroup::create();
        group->setTouchPriority(touchPriority);
        view->addChild(group);
    }
    group->addWidget(rootWidget);
    return group;
}

ui::Widget* ViewLayout::loadInto(ui::Widget* cell, const char* view, const char* file)
{
    if (!load(view, file)) {
        return nullptr;
    }
    cell->addChild(rootWidget);
    cell->ignoreContentAdaptWithSize(false);
    cell->setSize(rootWidget->getSize());
    return rootWidget;
}

bool ViewLayout::onTap(const char* name, std::function<void()> action)
{
    ui::Widget* widget = find<ui::Widget>(name);
    if (!widget) {
        return false;
    }
    // Switched on here, so the layout file need not mark the widget as touchable.
    widget->setTouchEnabled(true);
    TouchRelay::onTap(widget, nullptr, std::move(action));
    return true;
}

ui::Widget* ViewLayout::seek(ui::Widget* within, const char* name) const
{
    // Recorded before the search, so a name the layout lacks is in the records as well. A null
    // starting widget gives null without a log line.
    recorded()[fileName].insert(name);
    ui::Widget* found = within ? ui::UIHelper::seekWidgetByName(within, name) : nullptr;
    if (within && !found) {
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
