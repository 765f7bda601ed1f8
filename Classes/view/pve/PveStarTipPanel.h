#pragma once

#include "base/BaseTouchLayer.h"

namespace pb {
class PveMap;
}

// The pop-up of a mystery boss section the player's stars do not reach yet:
// how many stars are missing and which section to fight next; its go button
// opens that section's plan on the chapter map. It grows in and shrinks away.
// Main thread only.
//
//     if (CPveStarTipPanel* tip = CPveStarTipPanel::create(mystery)) {
//         map->addChild(tip, 3);
//     }
class CPveStarTipPanel : public BaseTouchLayer {
public:
    static constexpr float kScaleSeconds = 0.2f;
    static constexpr float kSmallScale = 0.1f;

    // Null for a null map or when no section is advised.
    static CPveStarTipPanel* create(const pb::PveMap* map);
    const char* viewName() const override { return "CPveStarTipPanel"; }
    using BaseTouchLayer::init;
    bool init(const pb::PveMap* map);

    // The difficulty a section number names: 3 from 200, 2 from 100, else 1.
    static int difficultyOf(int section);

private:
    void onClose();
    void onGo();

    const pb::PveMap* recommended = nullptr;
    bool closing = false;
};
