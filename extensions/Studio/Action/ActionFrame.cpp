/*
 * Turns key frames into engine actions that take a widget to the frame's value. The getAction of a
 * concrete frame makes a move, scale, rotation, fade or tint action and passes it to
 * getEasingAction, which wraps it by tween type. The type and its parameters are read at that
 * moment, so they must be set before getAction is called; a later change does not reach an action
 * already built. Only rotation frames look at the previous frame.
 */
#include "Action/ActionFrame.h"

#include "Action/ActionEases.h"
#include "Action/KeyFrames.h"
#include "actions/VLActionAppearance.h"
#include "actions/VLActionTransform.h"
#include "platform/VLCommon.h"

namespace vela {
namespace extension {

namespace {

// Tween type -1.
VLActionInterval* bezierEase(VLActionInterval* action, const std::vector<float>& parameters)
{
    // Missing parameters stay 0 and those past the fourth are ignored: {0.2, 0.8} gives 0.2, 0.8,
    // 0, 0.
    float value[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < 4 && i < parameters.size(); ++i) {
        value[i] = parameters[i];
    }
    VLEaseBezierAction* ease = VLEaseBezierAction::create(action);
    ease->setBezierParamer(value[0], value[1], value[2], value[3]);
    return ease;
}

}  // namespace

VLActionInterval* ActionFrame::getAction(float)
{
    // Reached when a concrete frame does not override getAction; callers have to accept null.
    VLLog("Need a definition of <getAction> for ActionFrame");
    return nullptr;
}

VLActionInterval* ActionFrame::getAction(float duration, ActionFrame*)
{
    // The virtual call lands in the concrete frame's one-argument version, so a frame that does
    // not care about its predecessor overrides that one alone.
    return getAction(duration);
}

void ActionFrame::setEasingParameter(std::vector<float> parameter)
{
    // The parameter is passed by value and belongs to this call, so moving it spares a second copy
    // of the numbers.
    easingParameters = std::move(parameter);
}

VLActionInterval* ActionFrame::getEasingAction(VLActionInterval* action)
{
    if (!action) {
        return nullptr;
    }
    switch (easingType) {
    case -1:
        return bezierEase(action, easingParameters);
    case 1:
        return VLEaseSineIn::create(action);
    case 2:
        return VLEaseSineOut::create(action);
    case 3:
        return VLEaseSineInOut::create(action);
    case 4:
        return VLEaseQuadraticActionIn::create(action);
    case 5:
        return VLEaseQuadraticActionOut::create(action);
    case 6:
        return VLEaseQuadraticActionInOut::create(action);
    case 7:
        return VLEaseCubicActionIn::create(action);
    case 8:
        return VLEaseCubicActionOut::create(action);
    case 9:
        return VLEaseCubicActionInOut::create(action);
    case 10:
        return VLEaseQuarticActionIn::create(action);
    // The editor's quartic out: there is no such curve, it plays the quadratic one.
    case 11:
        return VLEaseQuadraticActionOut::create(action);
    case 12:
        return VLEaseQuarticActionInOut::create(action);
    case 13:
        return VLEaseQuinticActionIn::create(action);
    case 14:
        return VLEaseQuinticActionOut::create(action);
    case 15:
        return VLEaseQuinticActionInOut::create(action);
    case 16:
        return VLEaseExponentialIn::create(action);
    case 17:
        return VLEaseExponentialOut::create(action);
    case 18:
        return VLEaseExponentialInOut::create(action);
    case 19:
        return VLEaseCircleActionIn::create(action);
    case 20:
        return VLEaseCircleActionOut::create(action);
    case 21:
        return VLEaseCircleActionInOut::create(action);
    case 22:
        return VLEaseElasticIn::create(action, 0.3f);
    case 23:
        return VLEaseElasticOut::create(action, 0.3f);
    case 24:
        return VLEaseElasticInOut::create(action, 0.3f);
    case 25:
        return VLEaseBackIn::create(action);
    case 26:
        return VLEaseBackOut::create(action);
    case 27:
        return VLEaseBackInOut::create(action);
    case 28:
        return VLEaseBounceIn::create(action);
    case 29:
        return VLEaseBounceOut::create(action);
    case 30:
        return VLEaseBounceInOut::create(action);
    // Type 0, which a new frame starts with, lands here and plays without an ease.
    default:
        return action;
    }
}

ActionMoveFrame* ActionMoveFrame::create()
{
    return createFrame<ActionMoveFrame>();
}

VLActionInterval* ActionMoveFrame::getAction(float duration)
{
    return getEasingAction(VLMoveTo::create(duration, position));
}

ActionScaleFrame* ActionScaleFrame::create()
{
    return createFrame<ActionScaleFrame>();
}

VLActionInterval* ActionScaleFrame::getAction(float duration)
{
    return getEasingAction(VLScaleTo::create(duration, scaleX, scaleY));
}

ActionRotationFrame* ActionRotationFrame::create()
{
    return createFrame<ActionRotationFrame>();
}

VLActionInterval* ActionRotationFrame::getAction(float duration)
{
    return getEasingAction(VLRotateTo::create(duration, rotation));
}

VLActionInterval* ActionRotationFrame::getAction(float duration, ActionFrame* previousFrame)
{
    // A null predecessor and one of another type both fail the cast and fall back to the turn to
    // the absolute angle.
    auto* previous = dynamic_cast<ActionRotationFrame*>(previousFrame);
    if (!previous) {
        return getAction(duration);
    }
    // The signed difference keeps direction and full turns: from 350 to 10 turns by -340, not by
    // 20. It counts on the widget already standing at the previous frame's angle.
    return getEasingAction(VLRotateBy::create(duration, rotation - previous->rotation));
}

ActionFadeFrame* ActionFadeFrame::create()
{
    return createFrame<ActionFadeFrame>();
}

VLActionInterval* ActionFadeFrame::getAction(float duration)
{
    // The cast wraps values outside 0 to 255: 256 fades to 0 and 300 to 44.
    return getEasingAction(VLFadeTo::create(duration, static_cast<uint8_t>(opacity)));
}

ActionTintFrame* ActionTintFrame::create()
{
    return createFrame<ActionTintFrame>();
}

VLActionInterval* ActionTintFrame::getAction(float duration)
{
    return getEasingAction(VLTintTo::create(duration, color.r, color.g, color.b));
}

}  // namespace extension
}  // namespace vela
