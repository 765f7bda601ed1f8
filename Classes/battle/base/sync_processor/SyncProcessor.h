#pragma once

#include "cocoa/VLObject.h"

#include <set>

class CBaseMessage;
class CStateWriter;
class CSyncManager;

// A participant mixed into a class that already has an engine base (the map
// layer, the HUD): the clock wraps it in a CSyncProcessor when it registers.
class CSyncEmbedProcessor {
public:
    // Unregisters it if it is still registered: the clock never steps a
    // destroyed participant.
    virtual ~CSyncEmbedProcessor();
    // One logic step of `step` seconds.
    virtual void syncUpdate(double step);
    virtual void handleMessage(CBaseMessage* message);
    // The fields of this participant's logic state, in a fixed order.
    virtual void writeState(CStateWriter& writer) const;
    // False for a participant that only shows the battle (the HUD): the
    // logic state leaves it out, so a battle run without a screen has the
    // same state as on the screen.
    virtual bool holdsLogicState() const { return true; }

    void addListenMessage(int id) { listenedIds.insert(id); }
    bool isListenMessage(int id) const { return listenedIds.count(id) != 0; }
    bool isRemove() const { return removed; }
    bool isActive() const { return !removed; }
    void remove() { removed = true; }
    void restore() { removed = false; }
    void setProcessorId(unsigned int id) { processorId = id; }
    unsigned int getProcessorId() const { return processorId; }

private:
    unsigned int processorId = 0;
    std::set<int> listenedIds;
    bool removed = false;
};

// The base of everything that advances with the logic clock: it is stepped
// once per logic step in registration order and handed the logic messages
// whose ids it listens to. As the wrapper of an embedded processor it
// forwards both, and the embedded processor's flags are its own.
class CSyncProcessor : public vela::VLObject {
public:
    static CSyncProcessor* create(CSyncEmbedProcessor* embedded);

    virtual void syncUpdate(double step);
    virtual void handleMessage(CBaseMessage* message);
    virtual void writeState(CStateWriter& writer) const;
    // The embedded processor's (CSyncEmbedProcessor::holdsLogicState); true for any other.
    bool holdsLogicState() const { return embedded == nullptr || embedded->holdsLogicState(); }

    void addListenMessage(int id) { listenedIds.insert(id); }
    bool isListenMessage(int id) const;
    bool isRemove() const;
    bool isActive() const { return !isRemove(); }
    void remove();
    // Active again (registering anew).
    void restore();
    CSyncEmbedProcessor* getEmbedProcessor() const { return embedded; }
    // Lets go of the embedded processor as it is unregistered; the wrapper
    // stays removed.
    void detach();
    // The engine object's serial: identity only, never part of the logic state.
    unsigned int getProcessorId() const { return uniqueId; }
    CSyncManager* getSyncManager() const;

private:
    std::set<int> listenedIds;
    bool removed = false;
    CSyncEmbedProcessor* embedded = nullptr;
};
