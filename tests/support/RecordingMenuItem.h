#pragma once

#include "menu_nodes/VLMenuItem.h"

#include <string>
#include <vector>

namespace vela::test {

// A menu item of a given size that logs "<name>:selected", "<name>:unselected"
// and "<name>:activate" (the last only when the item's own activation
// runs, i.e. while enabled), then does the item's own work.
class RecordingMenuItem : public VLMenuItem {
public:
    using Log = std::vector<std::string>;

    // Autoreleased.
    static RecordingMenuItem* create(Log* log, std::string name, const VLSize& size)
    {
        auto* item = new RecordingMenuItem(log, std::move(name));
        item->initWithTarget(nullptr, nullptr);
        item->setContentSize(size);
        item->autorelease();
        return item;
    }

    void selected() override
    {
        log->push_back(name + ":selected");
        VLMenuItem::selected();
    }
    void unselected() override
    {
        log->push_back(name + ":unselected");
        VLMenuItem::unselected();
    }
    void activate() override
    {
        if (enabled) {
            log->push_back(name + ":activate");
        }
        VLMenuItem::activate();
    }

private:
    RecordingMenuItem(Log* log, std::string name) : log(log), name(std::move(name)) {}

    Log* log;
    std::string name;
};

}  // namespace vela::test
