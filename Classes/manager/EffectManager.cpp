/*
 * Applies touch, grey and action effects straight to the nodes it is given and keeps no state of
 * its own. enableComponent and enableChildren call each other to walk down a widget tree. Blinks
 * and fades are handed to the node as actions and play on after the call returns; nothing here
 * stops them, so an endless one has to be ended elsewhere.
 */
#include "manager/EffectManager.h"

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "actions/VLActionAppearance.h"
#include "actions/VLActionComposite.h"
#include "base_nodes/VLNodeRGBA.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLKeepAlive.h"
#include "utils/VLColorUtil.h"

using namespace vela;

namespace {

constexpr float kTintSeconds = 0.2f;

void tintBlink(VLNodeRGBA* node, int times, const vlColor3B& tint)
{
    if (!node) {
        return;
    }
    // White comes first, so a call with 0 times still clears a tint.
    node->setColor(vlWHITE);
    // Must precede the cast below, where a negative count would turn into a huge unsigned one.
    if (times <= 0) {
        return;
    }
    // A pair takes 0.4 s, so 3 times last 1.2 s and end on white. The nullptr closes the variable
    // argument list.
    VLSequence* pair = VLSequence::create(VLTintTo::create(kTintSeconds, tint.r, tint.g, tint.b),
                                          VLTintTo::create(kTintSeconds, 255, 255, 255), nullptr);
    node->runAction(VLRepeat::create(pair, static_cast<unsigned int>(times)));
}

}  // namespace

void EffectManager::grayComponent(ui::Widget* widget, bool gray)
{
    if (!widget) {
        return;
    }
    gray ? VLColorUtil::addGray(widget, true) : VLColorUtil::removeGray(widget, true);
}

void EffectManager::grayComponent(VLNode* node, bool gray)
{
    if (!node) {
        return;
    }
    gray ? VLColorUtil::addGray(node, true) : VLColorUtil::removeGray(node, true);
}

void EffectManager::enableComponent(ui::Widget* widget, bool enable, bool children, bool gray)
{
    if (!widget) {
        return;
    }
    widget->setTouchEnabled(enable);
    if (children) {
        enableChildren(widget, enable, gray);
    }
    // With gray false the present look is left alone; with gray true, enabling also removes the
    // grey.
    if (gray) {
        grayComponent(widget, !enable);
    }
}

void EffectManager::enableChildren(ui::Widget* widget, bool enable, bool gray)
{
    if (!widget || !widget->getChildren()) {
        return;
    }
    vlForEachStillListed(widget->getChildren(), [enable, gray](VLObject* child) {
        // A child that is not a widget is passed over together with whatever lies below it.
        if (auto* childWidget = dynamic_cast<ui::Widget*>(child)) {
            enableComponent(childWidget, enable, true, gray);
        }
    });
}

void EffectManager::blinkTarget(VLNode* node, float duration)
{
    if (node) {
        node->runAction(VLRepeatForever::create(
            VLSequence::create(VLFadeIn::create(duration), VLFadeOut::create(duration), nullptr)));
    }
}

void EffectManager::fadeTarget(VLNode* node, float duration, int times, uint8_t first, uint8_t second)
{
    // Of the negative counts only -1 has a meaning; refusing the others keeps the cast below from
    // making a huge count. A finite run ends at the second opacity.
    if (!node || times == 0 || times < -1) {
        return;
    }
    VLSequence* pair =
        VLSequence::create(VLFadeTo::create(duration, first), VLFadeTo::create(duration, second), nullptr);
    if (times == -1) {
        node->runAction(VLRepeatForever::create(pair));
    } else {
        node->runAction(VLRepeat::create(pair, static_cast<unsigned int>(times)));
    }
}

void EffectManager::redBlinkTarget(VLNodeRGBA* node, int times)
{
    tintBlink(node, times, vlc3(255, 0, 0));
}

void EffectManager::greenBlinkTarget(VLNodeRGBA* node, int times)
{
    tintBlink(node, times, vlc3(0, 255, 0));
}
