/*
 * Holds the key frames of one animated widget, builds engine actions from them and plays or seeks
 * them. Reading fills one list per frame type, sorts each by frame index and then looks up the
 * widget by its action tag. refreshActionProperty chains each list into a sequence and joins the
 * sequences in a spawn that playAction runs; it must have been called after the frames and the
 * target are set. Seeking bypasses the spawn: it applies the frames around a time straight to the
 * widget.
 */
#include "Action/ActionNode.h"

#include "Action/ActionFrame.h"
#include "Action/BinaryValue.h"
#include "Action/KeyFrames.h"
#include "Json/DictionaryHelper.h"
#include "Reader/StudioLoader.h"
#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/System/UIHelper.h"
#include "actions/VLActionComposite.h"
#include "cocoa/VLArray.h"

#include <algorithm>
#include <cstring>

namespace vela {
namespace extension {

namespace {

ActionFrame* frameAt(VLArray* frames, unsigned int index)
{
    // The cast is unchecked: the lists hold nothing but what addFrame puts in, and the index must
    // be below the list's count.
    return static_cast<ActionFrame*>(frames->objectAtIndex(index));
}

uint8_t channel(int value)
{
    // Keeps the low 8 bits: 256 becomes 0 and -1 becomes 255.
    return static_cast<uint8_t>(value);
}

// The values of one binary frame record, read in key order.
struct BinaryFrame {
    int index = 0;
    int easing = 0;
    std::vector<float> parameters;
    VLPoint position;
    float scaleX = 0;
    float scaleY = 0;
    // -1 marks a channel not read yet; readBinaryFrame turns it into 255.
    int red = -1;
    int green = -1;
    int blue = -1;
};

}  // namespace

ActionNode::ActionNode()
{
    // Each slot gets its list at once, so the loops below test for empty lists but not for null
    // ones.
    for (VLArray*& list : frameLists) {
        list = new VLArray();
        list->init();
    }
}

ActionNode::~ActionNode()
{
    vlReleaseNull(playedAction);
    vlReleaseNull(spawn);
    for (VLArray*& list : frameLists) {
        vlReleaseNull(list);
    }
}

void ActionNode::addFrame(ActionFrame* frame, int index, int easing, const std::vector<float>& parameters)
{
    frame->setFrameIndex(index);
    frame->setEasingType(easing);
    frame->setEasingParameter(parameters);
    // The frame type is the list's index, so frames of different kinds never share a list.
    frameLists[frame->getFrameType()]->addObject(frame);
}

void ActionNode::initWithDictionary(const rapidjson::Value& record, VLObject* root)
{
    DictionaryHelper* json = DictionaryHelper::shareHelper();
    // Has to be read before initActionNodeFromRoot, which searches the widget tree for this tag.
    actionTag = json->getIntValue_json(record, "ActionTag");
    const int count = json->getArrayCount_json(record, "actionframelist");
    for (int i = 0; i < count; ++i) {
        const rapidjson::Value& frame = json->getDictionaryFromArray_json(record, "actionframelist", i);
        const int index = json->getIntValue_json(frame, "frameid");
        const int easing = json->getIntValue_json(frame, "tweenType");
        std::vector<float> parameters;
        const int parameterCount = json->getArrayCount_json(frame, "tweenParameter");
        for (int p = 0; p < parameterCount; ++p) {
            parameters.push_back(json->getFloatValueFromArray_json(frame, "tweenParameter", p));
        }
        // The keys present decide which frames a record yields, and one record can yield several:
        // positionx with opacity adds a move and a fade frame with the same index, ease and
        // parameters.
        if (json->checkObjectExist_json(frame, "positionx")) {
            ActionMoveFrame* move = ActionMoveFrame::create();
            move->setPosition(
                VLPoint(json->getFloatValue_json(frame, "positionx"), json->getFloatValue_json(frame, "positiony")));
            addFrame(move, index, easing, parameters);
        }
        if (json->checkObjectExist_json(frame, "scalex")) {
            ActionScaleFrame* scale = ActionScaleFrame::create();
            scale->setScaleX(json->getFloatValue_json(frame, "scalex"));
            scale->setScaleY(json->getFloatValue_json(frame, "scaley"));
            addFrame(scale, index, easing, parameters);
        }
        if (json->checkObjectExist_json(frame, "rotation")) {
            ActionRotationFrame* rotation = ActionRotationFrame::create();
            rotation->setRotation(json->getFloatValue_json(frame, "rotation"));
            addFrame(rotation, index, easing, parameters);
        }
        if (json->checkObjectExist_json(frame, "opacity")) {
            ActionFadeFrame* fade = ActionFadeFrame::create();
            fade->setOpacity(json->getIntValue_json(frame, "opacity"));
            addFrame(fade, index, easing, parameters);
        }
        if (json->checkObjectExist_json(frame, "colorr")) {
            ActionTintFrame* tint = ActionTintFrame::create();
            tint->setColor(vlc3(channel(json->getIntValue_json(frame, "colorr")),
                                channel(json->getIntValue_json(frame, "colorg")),
                                channel(json->getIntValue_json(frame, "colorb"))));
            addFrame(tint, index, easing, parameters);
        }
    }
    sortFrames();
    initActionNodeFromRoot(root);
}

void ActionNode::initWithBinary(const StudioLoader* loader, const stExpStudioNode* record, VLObject* root)
{
    const stExpStudioNode* frameList = nullptr;
    // A null record counts as one without children, which leaves the tag as it was and adds no
    // frames.
    for (const stExpStudioNode& child : record ? record->GetChildren(loader) : StudioChildren()) {
        const char* key = child.GetName(loader);
        if (std::strcmp(key, "ActionTag") == 0) {
            actionTag = binaryInt(child.GetValue(loader));
        } else if (std::strcmp(key, "actionframelist") == 0) {
            frameList = &child;
        }
    }
    for (const stExpStudioNode& frame : frameList ? frameList->GetChildren(loader) : StudioChildren()) {
        readBinaryFrame(loader, &frame);
    }
    sortFrames();
    initActionNodeFromRoot(root);
}

// The keys come in the editor's order: index, tween type and parameters
// first, and each frame is added at its last key (positiony, scaley,
// rotation, opacity, colorr); a key out of that order sees only the values
// read before it.
void ActionNode::readBinaryFrame(const StudioLoader* loader, const stExpStudioNode* record)
{
    // Fresh for each record, so no value carries over from one frame record to the next.
    BinaryFrame value;
    for (const stExpStudioNode& member : record->GetChildren(loader)) {
        const char* key = member.GetName(loader);
        const char* text = member.GetValue(loader);
        if (std::strcmp(key, "frameid") == 0) {
            value.index = binaryInt(text);
        } else if (std::strcmp(key, "tweenType") == 0) {
            value.easing = binaryInt(text);
        } else if (std::strcmp(key, "tweenParameter") == 0) {
            for (const stExpStudioNode& item : member.GetChildren(loader)) {
                value.parameters.push_back(binaryFloat(item.GetValue(loader)));
            }
        } else if (std::strcmp(key, "positionx") == 0) {
            value.position.x = binaryFloat(text);
        } else if (std::strcmp(key, "positiony") == 0) {
            value.position.y = binaryFloat(text);
            ActionMoveFrame* move = ActionMoveFrame::create();
            move->setPosition(value.position);
            addFrame(move, value.index, value.easing, value.parameters);
        } else if (std::strcmp(key, "scalex") == 0) {
            value.scaleX = binaryFloat(text);
        } else if (std::strcmp(key, "scaley") == 0) {
            value.scaleY = binaryFloat(text);
            ActionScaleFrame* scale = ActionScaleFrame::create();
            scale->setScaleX(value.scaleX);
            scale->setScaleY(value.scaleY);
            addFrame(scale, value.index, value.easing, value.parameters);
        } else if (std::strcmp(key, "rotation") == 0) {
            ActionRotationFrame* rotation = ActionRotationFrame::create();
            rotation->setRotation(binaryFloat(text));
            addFrame(rotation, value.index, value.easing, value.parameters);
        } else if (std::strcmp(key, "opacity") == 0) {
            ActionFadeFrame* fade = ActionFadeFrame::create();
            fade->setOpacity(binaryInt(text));
            addFrame(fade, value.index, value.easing, value.parameters);
        } else if (std::strcmp(key, "colorb") == 0) {
            value.blue = binaryInt(text);
        } else if (std::strcmp(key, "colorg") == 0) {
            value.green = binaryInt(text);
        } else if (std::strcmp(key, "colorr") == 0) {
            value.red = binaryInt(text);
            // A channel that is -1 or not read yet becomes 255: with blue 10 and no green read
            // before red 20, the tint is (20, 255, 10).
            auto orWhite = [](int c) { return channel(c == -1 ? 255 : c); };
            ActionTintFrame* tint = ActionTintFrame::create();
            tint->setColor(vlc3(orWhite(value.red), orWhite(value.green), orWhite(value.blue)));
            addFrame(tint, value.index, value.easing, value.parameters);
        }
    }
}

// Playing and seeking walk each list in time order; a file may list its
// frames in any order.
void ActionNode::sortFrames()
{
    for (VLArray* list : frameLists) {
        // The stable sort keeps frames that compare equal in file order.
        std::stable_sort(list->begin(), list->end(), byFrameIndex<ActionFrame>);
    }
}

void ActionNode::initActionNodeFromRoot(VLObject* root)
{
    auto* widget = dynamic_cast<ui::Widget*>(root);
    if (!widget) {
        return;
    }
    if (ui::Widget* found = ui::UIHelper::seekActionWidgetByActionTag(widget, actionTag)) {
        setObject(found);
    }
}

void ActionNode::setObject(VLObject* object)
{
    // An object that is not a node, like null, fails the cast and leaves no target.
    target.set(dynamic_cast<VLNode*>(object));
}

VLNode* ActionNode::getActionNode()
{
    return target.get();
}

void ActionNode::setUnitTime(float seconds)
{
    unitTime = seconds;
    // Step durations are fixed when the spawn is built, so a new unit time needs a rebuild; this
    // also stops a running action.
    refreshActionProperty();
}

VLSpawn* ActionNode::refreshActionProperty()
{
    // The action being played is built from the old spawn: stop it before it goes.
    stopAction();
    vlReleaseNull(playedAction);
    if (!target.get()) {
        return nullptr;
    }
    VLArray* sequences = VLArray::create();
    for (VLArray* list : frameLists) {
        if (list->count() == 0) {
            continue;
        }
        VLArray* steps = VLArray::create();
        for (unsigned int i = 0; i < list->count(); ++i) {
            ActionFrame* frame = frameAt(list, i);
            VLActionInterval* step = nullptr;
            if (i == 0) {
                // The first frame has no predecessor to move from: duration 0 applies its value at
                // once.
                step = frame->getAction(0);
            } else {
                ActionFrame* previous = frameAt(list, i - 1);
                // Widened to 64 bits first, as the difference of two far apart int indices can
                // overflow an int.
                const float gap =
                    static_cast<float>(static_cast<int64_t>(frame->getFrameIndex()) - previous->getFrameIndex());
                // Indices 10 and 25 with a unit time of 0.1 give 15 * 0.1 = 1.5 seconds. The
                // previous frame is passed for rotations, which turn by the difference.
                step = frame->getAction(gap * unitTime, previous);
            }
            if (step) {
                steps->addObject(step);
            }
        }
        if (VLSequence* sequence = VLSequence::create(steps)) {
            sequences->addObject(sequence);
        }
    }
    // The spawn runs the sequences side by side, so position, scale, rotation, tint and opacity
    // change independently.
    VLSpawn* built = sequences->count() > 0 ? VLSpawn::create(sequences) : nullptr;
    vlSetRetained(spawn, built);
    return spawn;
}

void ActionNode::playAction()
{
    // An action left from a target that has gone is never done: drop it.
    if (!target.get() || !spawn) {
        vlReleaseNull(playedAction);
        return;
    }
    // Each play wraps the spawn in a new sequence, so stopAction and isActionDoneOnce deal with
    // this run; the null ends the argument list.
    vlSetRetained<VLAction>(playedAction, VLSequence::create(spawn, nullptr));
    runAction();
}

void ActionNode::runAction()
{
    VLNode* node = getActionNode();
    if (node && playedAction) {
        node->runAction(playedAction);
    }
}

void ActionNode::stopAction()
{
    VLNode* node = getActionNode();
    if (node && playedAction) {
        node->stopAction(playedAction);
    }
}

bool ActionNode::isActionDoneOnce()
{
    // With nothing played or the target gone the answer is true, so a wait for the end can finish.
    return !playedAction || !target.get() || playedAction->isDone();
}

int ActionNode::getFirstFrameIndex() const
{
    int first = 99999;
    bool any = false;
    for (VLArray* list : frameLists) {
        if (list->count() > 0) {
            any = true;
            first = std::min(first, frameAt(list, 0)->getFrameIndex());
        }
    }
    return any ? first : 0;
}

int ActionNode::getLastFrameIndex() const
{
    int last = -1;
    bool any = false;
    for (VLArray* list : frameLists) {
        if (list->count() > 0) {
            any = true;
            // Sorted lists have their largest index at the back; lists ending at 10 and 30 give
            // 30.
            last = std::max(last, frameAt(list, list->count() - 1)->getFrameIndex());
        }
    }
    return any ? last : 0;
}

bool ActionNode::updateActionToTimeLine(float time)
{
    bool found = false;
    for (VLArray* list : frameLists) {
        // The call comes for each list even after a hit, because each list drives a different
        // property of the widget.
        found = seekList(list, time, found);
    }
    return found;
}

// One list's part of a seek; `found` passes through a list whose frames
// all lie before the time.
bool ActionNode::seekList(VLArray* frames, float time, bool found)
{
    for (unsigned int i = 0; i < frames->count(); ++i) {
        ActionFrame* frame = frameAt(frames, i);
        const float frameTime = frame->getFrameIndex() * unitTime;
        if (frameTime == time) {
            // At progress 1 the action is at its end value, so the duration of 1 has no influence.
            easingToFrame(1, 1, nullptr, frame);
            return true;
        }
        if (frameTime > time) {
            if (i == 0) {
                easingToFrame(1, 1, nullptr, frame);
                return false;
            }
            ActionFrame* previous = frameAt(frames, i - 1);
            const float previousTime = previous->getFrameIndex() * unitTime;
            const float duration = frameTime - previousTime;
            // First puts the widget fully at the previous value, because the step that follows
            // starts from the widget's current state.
            easingToFrame(duration, 1, nullptr, previous);
            // previousTime < time < frameTime holds here, so duration is above 0 and progress lies
            // between 0 and 1. With frames at 1.0 and 2.0 seconds, time 1.25 gives progress 0.25.
            easingToFrame(duration, (time - previousTime) / duration, previous, frame);
            return true;
        }
    }
    return found;
}

void ActionNode::easingToFrame(float duration, float progress, ActionFrame* source, ActionFrame* destination)
{
    VLNode* node = getActionNode();
    // With a null source a rotation goes to its absolute angle; with a rotation frame as source it
    // turns by the difference.
    VLActionInterval* action = destination ? destination->getAction(duration, source) : nullptr;
    if (node && action) {
        // startWithTarget takes the start state from the node, so it must come before update. The
        // action is stepped by hand and is not handed to runAction.
        action->startWithTarget(node);
        action->update(progress);
    }
}

}  // namespace extension
}  // namespace vela
