/*
 * Fills a list of animation nodes from a JSON or a binary record and runs them as one animation.
 * The unit time is kept here and handed on to the nodes, which do the work on the widgets. play
 * starts them and schedules simulationActionUpdate, which polls them and ends in play again or in
 * stop. The list is walked with static_cast, so nothing but an ActionNode may be put into it.
 */
#include "Action/ActionObject.h"

#include "Action/ActionNode.h"
#include "Action/BinaryValue.h"
#include "Json/DictionaryHelper.h"
#include "Reader/StudioLoader.h"
#include "VLScheduler.h"
#include "cocoa/VLArray.h"

#include <cstring>

namespace vela {
namespace extension {

ActionObject::ActionObject() : nodes(new VLArray())
{
    nodes->init();
    vlSetRetained(scheduler, VLScheduler::getMainScheduler());
}

// While the check is scheduled the scheduler holds the object, so it is
// never destroyed while scheduled.
ActionObject::~ActionObject()
{
    vlReleaseNull(nodes);
    vlReleaseNull(scheduler);
}

ActionNode* ActionObject::newNode()
{
    auto* node = new ActionNode();
    node->autorelease();
    return node;
}

void ActionObject::initWithDictionary(const rapidjson::Value& record, VLObject* root)
{
    DictionaryHelper* json = DictionaryHelper::shareHelper();
    setName(json->getStringValue_json(record, "name"));
    setLoop(json->getBooleanValue_json(record, "loop"));
    setUnitTime(json->getFloatValue_json(record, "unittime"));
    const int count = json->getArrayCount_json(record, "actionnodelist");
    for (int i = 0; i < count; ++i) {
        ActionNode* node = newNode();
        node->initWithDictionary(json->getDictionaryFromArray_json(record, "actionnodelist", i), root);
        addActionNode(node);
    }
}

void ActionObject::initWithBinary(const StudioLoader* loader, const stExpStudioNode* record, VLObject* root)
{
    // The fields may come in any order, so the node list is only remembered in the loop and read
    // after it, once the unit time is known. Of a repeated key the last one counts.
    const stExpStudioNode* nodeList = nullptr;
    for (const stExpStudioNode& child : record ? record->GetChildren(loader) : StudioChildren()) {
        const char* key = child.GetName(loader);
        const char* text = child.GetValue(loader);
        if (std::strcmp(key, "name") == 0) {
            setName(text);
        } else if (std::strcmp(key, "loop") == 0) {
            // Just the number 1 turns looping on: "1" gives true, "2" gives false, and "true"
            // reads as 0 and gives false.
            setLoop(binaryInt(text) == 1);
        } else if (std::strcmp(key, "unittime") == 0) {
            setUnitTime(binaryFloat(text));
        } else if (std::strcmp(key, "actionnodelist") == 0) {
            nodeList = &child;
        }
    }
    for (const stExpStudioNode& nodeRecord : nodeList ? nodeList->GetChildren(loader) : StudioChildren()) {
        ActionNode* node = newNode();
        node->initWithBinary(loader, &nodeRecord, root);
        addActionNode(node);
    }
}

void ActionObject::setUnitTime(float seconds)
{
    unitTime = seconds;
    for (VLObject* node : *nodes) {
        static_cast<ActionNode*>(node)->setUnitTime(seconds);
    }
}

void ActionObject::addActionNode(ActionNode* node)
{
    if (!node) {
        return;
    }
    nodes->addObject(node);
    node->setUnitTime(unitTime);
}

void ActionObject::removeActionNode(ActionNode* node)
{
    if (node) {
        nodes->removeObject(node);
    }
}

void ActionObject::play()
{
    // Ends a run still going, with its check, so play may be called at any moment. It also clears
    // the playing flag, which therefore has to be set after it.
    stop();
    updateToFrameByTime(0);
    for (VLObject* node : *nodes) {
        static_cast<ActionNode*>(node)->playAction();
    }
    playing = true;
    if (scheduler) {
        scheduler->scheduleSelector(VL_SCHEDULE_SELECTOR(ActionObject::simulationActionUpdate), this, 0, false);
    }
}

void ActionObject::stop()
{
    for (VLObject* node : *nodes) {
        static_cast<ActionNode*>(node)->stopAction();
    }
    if (scheduler) {
        scheduler->unscheduleSelector(VL_SCHEDULE_SELECTOR(ActionObject::simulationActionUpdate), this);
    }
    playing = false;
}

void ActionObject::pause()
{
    stop();
}

void ActionObject::updateToFrameByTime(float time)
{
    currentTime = time;
    for (VLObject* node : *nodes) {
        static_cast<ActionNode*>(node)->updateActionToTimeLine(time);
    }
}

void ActionObject::simulationActionUpdate(float)
{
    // One unfinished node keeps the run going: with nodes of 1 and 3 seconds, a loop restarts
    // after 3. A node whose widget is gone counts as done, and an empty list is done at the first
    // check.
    for (VLObject* node : *nodes) {
        if (!static_cast<ActionNode*>(node)->isActionDoneOnce()) {
            return;
        }
    }
    if (loop) {
        play();
    } else {
        stop();
    }
}

}  // namespace extension
}  // namespace vela
