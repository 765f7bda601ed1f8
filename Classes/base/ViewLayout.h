#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"

#include <map>
#include <set>
#include <string>

// A view's layout file: the widget tree the UI file reader makes of it, and
// its widgets looked up by name. Every lookup is recorded under the file, so
// that a test can hold each shipped layout to the widgets its views name.
// Main thread only.
//
//     ViewLayout layout("AlertBox", "ui/alert_box.json");
//     ui::Label* text = layout.find<ui::Label>("TextArea");   // null, logged, when missing
class ViewLayout {
public:
    ViewLayout() = default;
    // Reads the file; root() is null (and a line logged) when it cannot be read.
    ViewLayout(const char* view, const char* file);

    // The root widget, autoreleased until the view adds it to its tree.
    vela::ui::Widget* root() const { return rootWidget; }
    const char* file() const { return fileName.c_str(); }

    // The widget of that name anywhere under the root, as W; null, with a
    // line naming the view, the file and the widget, when there is none or
    // it is of another class.
    template <typename W>
    W* find(const char* name) const
    {
        vela::ui::Widget* found = seek(name);
        W* typed = dynamic_cast<W*>(found);
        if (found && !typed) {
            wrongClass(name, found);
        }
        return typed;
    }

    // Every file read so far, with the names looked up in it (a file whose
    // views look up nothing has an empty set).
    static const std::map<std::string, std::set<std::string>>& lookups();
    static void clearLookups();

private:
    vela::ui::Widget* seek(const char* name) const;
    void wrongClass(const char* name, vela::ui::Widget* found) const;

    std::string viewName;
    std::string fileName;
    vela::ui::Widget* rootWidget = nullptr;
};
