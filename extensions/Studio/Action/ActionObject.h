#pragma once

#include "cocoa/VLObject.h"

#include <rapidjson/document.h>

#include <string>

namespace vela {

class VLArray;
class VLScheduler;

namespace extension {

class ActionNode;
class StudioLoader;
struct stExpStudioNode;

// One named UI animation of a UI file: an animation node per animated
// widget, played together. While it plays, a per-frame check on the main
// scheduler (which then holds the object) restarts a looping animation once
// every node is done and ends one that does not loop. Made before there is a
// main scheduler, it plays its nodes without the check. Main thread only.
class ActionObject : public VLObject {
public:
    ActionObject();
    ~ActionObject() override;

    void initWithDictionary(const rapidjson::Value& record, VLObject* root);
    void initWithBinary(const StudioLoader* loader, const stExpStudioNode* record, VLObject* root);

    void setName(const char* text) { name = text ? text : ""; }
    const char* getName() const { return name.c_str(); }
    void setLoop(bool value) { loop = value; }
    bool getLoop() const { return loop; }
    // Also sets it on every node, which rebuilds their actions.
    void setUnitTime(float seconds);
    float getUnitTime() const { return unitTime; }

    // Null is ignored; an added node takes the object's unit time.
    void addActionNode(ActionNode* node);
    void removeActionNode(ActionNode* node);

    // Rewinds every widget to time 0 and plays all nodes.
    void play();
    // Stops the nodes' actions (widgets keep their state) and the check.
    void stop();
    // Stops the nodes' actions; play starts again from time 0.
    void pause();
    // Jumps every widget to its state at `time` seconds.
    void updateToFrameByTime(float time);
    // The per-frame check; the time step is not used.
    void simulationActionUpdate(float dt);

    // The last time sought or set; playing does not advance it.
    void setCurrentTime(float time) { currentTime = time; }
    float getCurrentTime() const { return currentTime; }
    // From play until stop, pause or the end of a play that does not loop.
    bool isPlaying() const { return playing; }

private:
    ActionNode* newNode();

    VLArray* nodes;  // owned
    std::string name;
    bool loop = false;
    bool playing = false;
    float unitTime = 0.1f;
    float currentTime = 0;
    VLScheduler* scheduler = nullptr;  // retained, may be null
};

}  // namespace extension
}  // namespace vela
