#pragma once

#include "base_nodes/VLNode.h"

namespace vela {
class VLLabelAtlas;
}

// A battle number: the digits of a glyph atlas ("battleui/battle/big" and
// the atlas name), with a sign picture in front of the first digit. While
// on stage it counts its shown value towards its target, a tenth of the
// way per frame and one by one for the last ten; a static number shows its
// value at once. Main thread only.
//
//     auto* number = new CDynamicDigital();
//     number->autorelease();
//     number->create("/0123456789", "num_red.png", 35, 44, 25, 31, '/');
//     number->setStaticDigital(120, "battleui/battle/red_del.png");
class CDynamicDigital : public vela::VLNode {
public:
    // Builds the label, or resets one built before; false when the atlas cannot be loaded.
    bool create(const char* charMap, const char* atlasName, unsigned int glyphWidth, unsigned int glyphHeight,
                unsigned int, unsigned int, unsigned int startChar);
    void setStaticDigital(unsigned int value, const char* signPicture);
    void setTargetDigital(unsigned int value) { target = value; }
    // Prints the shown value, with a new sign picture in front when one is given.
    void showNum(const char* signPicture);

    void update(float dt) override;
    // Scales the digits, not the node.
    void setScale(float scale) override;
    void onEnter() override;
    void onExit() override;

    vela::VLLabelAtlas* getLabel() const { return label; }
    unsigned int getShownValue() const { return shown; }

private:
    vela::VLLabelAtlas* label = nullptr;  // a child
    unsigned int target = 0;
    unsigned int shown = 0;
    vela::VLPoint labelPosition = vela::VLPointZero;
    float scale = 1;
    float baseScale = 1;
};
