/*
 * Provides timed effects for nodes: a shake, a red tint and a fade that includes the children. The
 * shake and the tint record the node's state in startWithTarget and put it back in stop.
 * runInPlaceOf relies on this when it swaps a running effect for a new one, so the new one starts
 * from the node's resting state.
 */
#include "battle/view/BattleEffectActions.h"

#include "actions/VLActionComposite.h"
#include "base_nodes/VLNode.h"
#include "base_nodes/VLProtocols.h"
#include "cocoa/VLArray.h"

#include <cstdlib>

using namespace vela;

namespace {

// The tag of the shake that runs alone on its node.
constexpr int kLoneShakeTag = 9657;
constexpr vlColor3B kBlinkRed = {255, 85, 85};

void setColorOf(VLNode* node, const vlColor3B& colour)
{
    // A node without the colour protocol is left as it is.
    if (auto* tinted = dynamic_cast<VLRGBAProtocol*>(node)) {
        tinted->setColor(colour);
    }
}

void setOpacityOf(VLObject* node, uint8_t opacity)
{
    if (auto* faded = dynamic_cast<VLRGBAProtocol*>(node)) {
        faded->setOpacity(opacity);
    }
}

}  // namespace

float fgRangeRand(float a, float b)
{
    // Where rand reaches 2147483647, results span a to b: for -5 and 5, a draw of 1073741824 gives
    // 0. A platform with a smaller RAND_MAX gets values close to a.
    return a + (static_cast<float>(std::rand()) / 2147483648.0f) * (b - a);
}

void runInPlaceOf(VLNode* node, VLAction* action, int tag)
{
    // Taking an action off its node does not stop it: stopped first, it puts the node back.
    if (VLAction* running = node->getActionByTag(tag)) {
        running->stop();
        node->stopAction(running);
    }
    // The tag is what the next call searches for; without it the two effects would run side by
    // side.
    action->setTag(tag);
    node->runAction(action);
}

VLShake* VLShake::create(float duration, float strength)
{
    return createWithStrength(duration, strength, strength);
}

VLShake* VLShake::createWithStrength(float duration, float strengthX, float strengthY)
{
    auto* shake = new VLShake();
    return vlAutoreleasedIfInit(shake, shake->initWithDuration(duration, strengthX, strengthY));
}

void VLShake::runAlone(VLNode* node, float delay, float duration, float strength)
{
    if (node != nullptr) {
        // A second shake replaces the first. Left running together, the later one could take a
        // shaken position for the resting place and leave the node there.
        runInPlaceOf(node, VLSequence::createWithTwoActions(VLDelayTime::create(delay), create(duration, strength)),
                     kLoneShakeTag);
    }
}

bool VLShake::initWithDuration(float duration, float x, float y)
{
    if (!VLActionInterval::initWithDuration(duration)) {
        return false;
    }
    strengthX = x;
    strengthY = y;
    return true;
}

void VLShake::startWithTarget(VLNode* node)
{
    VLActionInterval::startWithTarget(node);
    // The resting place: update offsets from it and stop returns to it.
    startX = node->getPositionX();
    startY = node->getPositionY();
}

void VLShake::update(float t)
{
    // t scales the offset, so the shake grows towards its end: strength 10 reaches at most 5
    // either way at t = 0.5. Adding to the start and not to the last position keeps the node from
    // drifting.
    const float dx = fgRangeRand(-strengthX, strengthX) * t;
    const float dy = fgRangeRand(-strengthY, strengthY) * t;
    if (target != nullptr) {
        target->setPosition(startX + dx, startY + dy);
    }
}

void VLShake::stop()
{
    if (target != nullptr) {
        // Done before the base class's stop, while the target is still at hand.
        target->setPosition(startX, startY);
    }
    VLActionInterval::stop();
}

VLCityBlink* VLCityBlink::create(float duration)
{
    auto* blink = new VLCityBlink();
    return vlAutoreleasedIfInit(blink, blink->initWithDuration(duration));
}

void VLCityBlink::startWithTarget(VLNode* node)
{
    VLActionInterval::startWithTarget(node);
    if (auto* tinted = dynamic_cast<VLRGBAProtocol*>(node)) {
        // Must be read before the red is set, or stop would restore red.
        colour = tinted->getColor();
    }
    setColorOf(node, kBlinkRed);
}

void VLCityBlink::stop()
{
    if (target != nullptr) {
        setColorOf(target, colour);
    }
    VLActionInterval::stop();
}

VLChildFadeOut* VLChildFadeOut::create(float duration)
{
    auto* fade = new VLChildFadeOut();
    return vlAutoreleasedIfInit(fade, fade->initWithDuration(duration));
}

void VLChildFadeOut::update(float t)
{
    if (target == nullptr) {
        return;
    }
    // For t from 0 to 1 this runs from 255 through 127 at the half down to 0.
    const auto opacity = static_cast<uint8_t>(static_cast<int>((1 - t) * 255) & 0xff);
    setOpacityOf(target, opacity);
    // Direct children are faded one by one; the list may be null for a node that has none.
    VLArray* children = target->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
        setOpacityOf(children->objectAtIndex(i), opacity);
    }
}
