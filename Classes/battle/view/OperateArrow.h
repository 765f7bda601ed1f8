#pragma once

#include "base_nodes/VLNode.h"

namespace vela {
class VLSprite;
}

// The line from one of the player's cities to the finger while he drags a
// sending order from it: the select line over a target he may send to, the
// unselect line elsewhere, each tiling its texture along the length. One
// per city, at the city's centre on the map layer; the touch layer drives
// it. It holds no battle state. Main thread only.
//
//     COperateArrow* arrow = COperateArrow::create(centre.x, centre.y);
//     mapLayer->addChild(arrow, 900);
//     arrow->start(mapCityId, finger.x, finger.y);   // a touch on the city
//     arrow->updateTarget(finger.x, finger.y);       // the finger moves
//     arrow->stop();                                 // the touch ends
class COperateArrow : public vela::VLNode {
public:
    static constexpr float kLineHeight = 16;

    static COperateArrow* create(float x, float y) { return vela::vlCreate<COperateArrow>(x, y); }
    using VLNode::init;
    bool init(float x, float y);

    // Starts dragging when the city has somewhere to send troops to.
    void start(int mapCityId, float x, float y);
    void updateTarget(float x, float y);
    void stop();
    void update(float dt) override;

    void setValidTarget(bool valid) { validTarget = valid; }
    bool isDragging() const { return dragging; }
    float getLength() const { return length; }
    vela::VLPoint getOriginPt() const { return origin; }
    vela::VLPoint getTargetPt() const { return target; }
    vela::VLSprite* getSelectLine() const { return selectLine; }
    vela::VLSprite* getUnselectLine() const { return unselectLine; }

private:
    vela::VLPoint origin;
    vela::VLPoint target;
    bool validTarget = true;
    bool dragging = false;
    float length = 0;
    vela::VLSprite* selectLine = nullptr;    // a child
    vela::VLSprite* unselectLine = nullptr;  // a child
};
