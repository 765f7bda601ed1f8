/*
 * Builds a darkened layer with a hole cut by an inverted stencil and decides which touches it
 * claims. init stores the circle first, because the stencil, the armatures' positions and the
 * touch test read the same x, y and radius. A touch outside the circle is claimed and starts the
 * hidden tap ring, whose movement event hides it again; a touch inside is declined.
 */
#include "battle/layer/ui/GuideMaskLayer.h"

#include "Armature/VLArmature.h"
#include "Armature/utils/VLArmatureDataManager.h"
#include "VLDirector.h"
#include "battle/base/collision/CollisionUtils.h"
#include "draw_nodes/VLDrawNode.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "misc_nodes/VLClippingNode.h"
#include "touch_dispatcher/VLTouch.h"

#include <cmath>
#include <string>
#include <vector>

using namespace vela;
using vela::extension::VLArmature;

namespace {
constexpr int kTop = 2147483647;
constexpr int kHoleEdges = 64;
constexpr double kPi = 3.14159265358979323846;
}  // namespace

GuideMaskLayer* GuideMaskLayer::create(float x, float y, float radius)
{
    auto* layer = new GuideMaskLayer();
    return vlAutoreleasedIfInit(layer, layer->init(x, y, radius));
}

bool GuideMaskLayer::init(float atX, float atY, float holeRadius)
{
    if (!BaseTouchLayer::init(kTouchPriority)) {
        return false;
    }
    x = atX;
    y = atY;
    radius = holeRadius;
    clipping = VLClippingNode::create();
    // Inverted, the clipping node draws its child where the stencil is not, so the polygon becomes
    // the gap in the darkness.
    clipping->setInverted(true);
    clipping->addChild(VLLayerColor::create(vlc4(0, 0, 0, 77)), 0);
    stencil = VLDrawNode::create();
    drawHole(stencil);
    clipping->setStencil(stencil);
    addChild(clipping);
    ring = addArmature("xinshouyindaoquan");
    if (ring != nullptr) {
        ring->getAnimation()->playWithIndex(0);
    }
    finger = addArmature("shouzhi");
    if (finger != nullptr) {
        finger->getAnimation()->playWithIndex(0);
    }
    tapRing = addArmature("xinshouyindaoquan2");
    if (tapRing != nullptr) {
        // Only the tap ring gets a handler; the ring and the finger are started once and never
        // stopped here.
        tapRing->getAnimation()->setMovementEventCallFunc(
            this, VL_MOVEMENTEVENT_SELECTOR(GuideMaskLayer::onMovementEventHandler));
        tapRing->setVisible(false);
    }
    return true;
}

// A filled polygon: a dot is a square whose corners its shader makes
// transparent, and the stencil would keep the whole square.
void GuideMaskLayer::drawHole(VLDrawNode* node) const
{
    std::vector<VLPoint> rim;
    for (int i = 0; i < kHoleEdges; ++i) {
        // Each corner comes from its index, so rounding does not add up around the rim. Corner 16
        // of 64 is at a quarter turn: (x, y + radius). With radius 80 the edges' middles lie about
        // 0.1 inside the true circle, so the drawn hole and isInHole agree closely.
        const double angle = 2 * kPi * i / kHoleEdges;
        rim.emplace_back(x + radius * static_cast<float>(std::cos(angle)),
                         y + radius * static_cast<float>(std::sin(angle)));
    }
    const vlColor4F red{1, 0, 0, 1};
    node->drawPolygon(rim.data(), kHoleEdges, red, 0, red);
}

VLArmature* GuideMaskLayer::addArmature(const char* name)
{
    const std::string file = std::string("Animation/") + name + "/" + name + ".ExportJson";
    // The data is registered before the armature is created from it by name.
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file.c_str());
    VLArmature* armature = VLArmature::create(name);
    if (armature != nullptr) {
        armature->setPosition(x, y);
        addChild(armature, kTop);
    }
    return armature;
}

bool GuideMaskLayer::isInHole(const VLPoint& point) const
{
    return CollisionUtils::isPoint2CircleCollision(point.x, point.y, x, y, radius);
}

bool GuideMaskLayer::vlTouchBegan(VLTouch* touch, VLEvent*)
{
    // The touch is compared in GL coordinates, while the hole is drawn in the layer's own: the two
    // match as long as the layer is neither moved nor scaled.
    if (isInHole(VLDirector::sharedDirector()->convertToGL(touch->getLocationInView()))) {
        return false;
    }
    if (tapRing != nullptr) {
        tapRing->getAnimation()->playWithIndex(0);
        tapRing->setVisible(true);
    }
    return true;
}

void GuideMaskLayer::onMovementEventHandler(VLArmature* armature, extension::MovementEventType type, const char*)
{
    // A loop's end counts too, so the ring goes after one pass even if its movement loops.
    if (type == extension::MOVEMENT_COMPLETE || type == extension::MOVEMENT_LOOP_COMPLETE) {
        armature->getAnimation()->stop();
        armature->setVisible(false);
    }
}
