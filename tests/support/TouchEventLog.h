#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"

#include <functional>
#include <vector>

namespace vela::test {

// A widget touch listener that records the events it hears, with their senders.
class TouchEventLog : public VLObject {
public:
    void onTouch(VLObject* sender, ui::TouchEventType type)
    {
        events.push_back(type);
        senders.push_back(sender);
    }
    static constexpr ui::SEL_TouchEvent kListener = toucheventselector(TouchEventLog::onTouch);
    // The same as a function, for the game's widgets.
    std::function<void(VLObject*, ui::TouchEventType)> listener()
    {
        return [this](VLObject* sender, ui::TouchEventType type) { onTouch(sender, type); };
    }

    std::vector<int> events;
    std::vector<VLObject*> senders;
};

}  // namespace vela::test
