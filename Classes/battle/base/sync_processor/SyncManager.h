#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CBaseMessage;
class CLinkedList;
class CStateWriter;
class CSyncEmbedProcessor;
class CSyncProcessor;

// What the clock needs of the battle's world layer: a second update at the
// end of every step, which advances armies, projectiles and collisions. The
// world layer is also an engine object, which the clock keeps alive while
// it is set.
class CSyncWorld {
public:
    virtual ~CSyncWorld() = default;
    virtual void managerSyncUpdate(double step) = 0;
    // The world's own logic state (armies, projectiles), after the processors'.
    virtual void writeState(CStateWriter&) const {}
};

// The battle's deterministic logic clock. Display frames feed it their time;
// it runs fixed steps of 1/24 s, never past the server time, which grows
// 0.3 s per server tick. Each step delivers the logic messages due at that
// frame, then advances every registered processor in registration order,
// then the world layer, then runs the end-of-step check (the battle's
// achievements); so every client that gets the same orders for the same
// frames computes the same battle. Last in each step the logic state is
// hashed (CStateWriter) and handed to the step listener.
//
// One process-wide object, main thread only: init() at a battle's start,
// clear() at its end; the battle's presentation is shown the world layer
// between the two (BattlePresentation::showOn).
class CSyncManager {
public:
    using StepListener = std::function<void(unsigned int frame, uint64_t stateHash)>;
    using StepEndCheck = std::function<void()>;

    // The server time a relayed battle's tick moves on, in seconds.
    static constexpr double kServerTick = 0.3;

    static CSyncManager* sharedSyncManager();
    // Deletes the instance; the next call makes a fresh one.
    static void purgeSharedSyncManager();
    // The logic frame that matches a server time.
    static unsigned int frameAt(double serverTime);

    void init(CSyncWorld* mapLayer);
    void clear();

    void onServerTick();
    // One display frame of `dt` seconds; a negative or NaN `dt` is refused.
    void onFrame(double dt);
    // Exactly one logic step now, the server time moved on as far as it
    // takes: the steps of a replay, which no display frames pace.
    void stepOnce();

    unsigned int getFrameCount() const { return frameCount; }
    // Inside a step: what the logic does now, a replay of the battle does again by itself.
    bool isStepping() const { return stepping; }
    double getLogicElapsed() const { return logicStep; }
    double getServerTime() const { return serverTime; }
    double getLogicElapseTime() const { return logicElapseTime; }
    unsigned int getClientTime() const;
    // Logic time in seconds: the steps run so far times the step.
    double getClientSeconds() const { return clientTime; }
    unsigned int getClientMilliSecond() const;
    // The logic frame that matches the present server time.
    unsigned int getServerFrameCount() const { return frameAt(serverTime); }

    void registerProcessor(CSyncProcessor* processor);
    void registerProcessor(CSyncEmbedProcessor* processor);
    void unregisterProcessor(CSyncProcessor* processor);
    void unregisterProcessor(CSyncEmbedProcessor* processor);

    // Takes over the caller's reference; queued once, at its send frame.
    void dispatchMessage(CBaseMessage* message);
    // Queues for `frame`; the current frame itself becomes frame + 3.
    void dispatchFrameMessage(CBaseMessage* message, unsigned int frame);
    void sendMessage(CBaseMessage* message);
    // The registered processors in step order, removed ones among them; null between battles.
    CLinkedList* getProcessors() const { return processors; }

    // Both callbacks belong to one battle: set them after init(); clear()
    // (and so init()) drops them, with whatever they hold. A step that ends
    // the battle (clear() from a processor, the world or the check) calls
    // neither of them afterwards.
    // Run at the end of every step, after the world layer, before the hash:
    // the battle's achievements check their per-frame events here.
    void setStepEndCheck(StepEndCheck check) { stepEndCheck = std::move(check); }
    // Called last in every step with its frame and state hash.
    void setStepListener(StepListener listener) { stepListener = std::move(listener); }
    // The battle is over: no step runs after this one, however much time a
    // display frame brought, so every client's logic stops at the same frame.
    void halt() { halted = true; }
    // The logic state now: the clock, then every active processor that holds
    // logic state, in list order. Queued messages are left out: when an order arrives depends on
    // the network, only the frame it acts at is agreed.
    void writeState(CStateWriter& writer) const;
    uint64_t stateHash() const;
    // Writes writeState()'s text to `path`, whole or not at all (a temporary
    // file beside it, renamed over it); false and a log line when it cannot.
    bool writeStateFile(const std::string& path) const;

private:
    CSyncManager() = default;

    void onLogicFrame(double time);
    void quickenTime();
    void syncUpdate();
    void step();
    bool ended() const { return processors == nullptr; }
    void deliverDueMessages();
    void queue(CBaseMessage* message);
    CSyncProcessor* wrapperOf(CSyncEmbedProcessor* embedded) const;

    double serverTime = 0;
    double logicElapseTime = 0;
    double clientTime = 0;
    unsigned int frameCount = 0;
    double stepAccumulator = 0;
    double logicStep = 1.0 / 24;
    CLinkedList* processors = nullptr;
    CLinkedList* messages = nullptr;
    CSyncWorld* mapLayer = nullptr;
    // True while the message loop of a step runs: a message for the current
    // frame queued then is still delivered in this step.
    bool deliveringMessages = false;
    bool halted = false;
    bool stepping = false;
    StepEndCheck stepEndCheck;
    StepListener stepListener;
};
