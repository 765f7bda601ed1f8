#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace vela {
class VLNode;
namespace ui {
class TouchGroup;
}
}  // namespace vela

// A view's layout file: the widget tree the UI file reader makes of it,
// held (retained) for as long as the layout, its widgets looked up by name,
// and its taps. Every lookup is recorded under the file, so that a test can
// hold each shipped layout to the widgets its views name. Main thread only.
//
//     ViewLayout layout;
//     layout.load("AlertBox", "ui/alert_box.json");
//     layout.attachTo(view, ViewDepths::kTips.widgetPriority());
//     ui::Label* text = layout.find<ui::Label>("TextArea");   // null, logged, when missing
//
// A cell made of a layout takes its root and its size with loadInto:
//
//     ui::Widget* root = layout.loadInto(this, "ZoneListItem", "ui/zone_list_item.json");
class ViewLayout {
public:
    ViewLayout();
    ~ViewLayout();
    ViewLayout(const ViewLayout&) = delete;
    ViewLayout& operator=(const ViewLayout&) = delete;

    // Reads the file (in place of any read before); false, with a line
    // logged, when it cannot be read.
    bool load(const char* view, const char* file);
    // Puts the root into the view's tree: into the view itself when it is a
    // touch group, else into a touch group of its own at the priority (so
    // that its widgets take touches), added to the view. Returns the group.
    vela::ui::TouchGroup* attachTo(vela::VLNode* view, int touchPriority);
    // Reads the file, as load, and makes its root the cell's child, the cell
    // sized to the root (no longer to its content). Returns the root; null
    // when the file cannot be read.
    vela::ui::Widget* loadInto(vela::ui::Widget* cell, const char* view, const char* file);

    vela::ui::Widget* root() const { return rootWidget; }
    const char* file() const { return fileName.c_str(); }

    // The widget of that name anywhere under the root, as W; null, with a
    // line naming the view, the file and the widget, when there is none or
    // it is of another class.
    template <typename W>
    W* find(const char* name) const
    {
        return findIn<W>(rootWidget, name);
    }
    // The same, searched only under `within` (a widget of this layout), for
    // a name the layout gives to a widget inside each of several others.
    template <typename W>
    W* findIn(vela::ui::Widget* within, const char* name) const
    {
        vela::ui::Widget* found = seek(within, name);
        W* typed = dynamic_cast<W*>(found);
        if (found && !typed) {
            wrongClass(name, found);
        }
        return typed;
    }
    // Runs the action when a touch that began on the named widget ends on
    // it; false, as find, when there is no such widget.
    bool onTap(const char* name, std::function<void()> action);

    // Every file read so far, with the names looked up in it (a file whose
    // views look up nothing has an empty set).
    static const std::map<std::string, std::set<std::string>>& lookups();
    static void clearLookups();

private:
    vela::ui::Widget* seek(vela::ui::Widget* within, const char* name) const;
    void wrongClass(const char* name, vela::ui::Widget* found) const;

    std::string viewName;
    std::string fileName;
    vela::ui::Widget* rootWidget = nullptr;  // retained
};
