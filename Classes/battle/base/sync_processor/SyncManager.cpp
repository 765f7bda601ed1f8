/*
 * Drives the battle's logic in fixed steps of 1/24 s, behind a server time that ticks separately.
 * A display frame adds its time to an accumulator, which pays for whole steps, and a clock that
 * lags far behind gets extra ones. Each step delivers the due messages, updates the active
 * processors, then the world, and last runs the end check and the state listener. init must come
 * before processors or messages are added, since without the lists they are not kept. Handlers may
 * end the battle in mid-step, so the lists and the world are checked again after calls that can do
 * so.
 */
#include "battle/base/sync_processor/SyncManager.h"

#include "battle/BattleControl.h"
#include "battle/BattleDataManager.h"
#include "battle/BattlePresentation.h"
#include "battle/base/LinkedList.h"
#include "battle/base/sync_processor/BaseMessage.h"
#include "battle/base/sync_processor/StateWriter.h"
#include "battle/base/sync_processor/SyncProcessor.h"
#include "battle/include/BattleDebugFlag.h"
#include "platform/VLCommon.h"

#include <cstdio>

using vela::VLObject;

namespace {
// A lag up to this many steps is normal; beyond it display frames run extra steps.
constexpr unsigned int kCatchUpThreshold = 10;

// Extra steps per display frame for a lag (in steps) above the threshold.
unsigned int catchUpFactor(unsigned int lag)
{
    if (lag >= 21 && lag <= 40) {
        return 2;
    }
    if (lag >= 41 && lag <= 80) {
        return 4;
    }
    if (lag >= 81 && lag <= 160) {
        return 6;
    }
    if (lag >= 161 && lag <= 200) {
        return 8;
    }
    // A lag of 11 to 20 steps ends here and still gains one extra step per display frame.
    return 1;
}

VLObject* objectOf(CSyncWorld* world)
{
    // A cross-cast: a world that is not also a VLObject gives null, as does a null world, and is
    // then neither retained nor released.
    return dynamic_cast<VLObject*>(world);
}

battle::BattleDebugFlag* debugFlags()
{
    return battle::BattleDebugFlag::getInstance();
}

void traceRegistered(const CSyncProcessor* processor)
{
    if (debugFlags()->m_bLogSync) {
        battle::BattleDebugFlag::SyncLog("String - registerProcessor=>1 : processor : %u", processor->getProcessorId());
    }
}
CSyncManager* s_syncManager = nullptr;

}  // namespace

CSyncManager* CSyncManager::sharedSyncManager()
{
    if (!s_syncManager) {
        s_syncManager = new CSyncManager();
    }
    return s_syncManager;
}

void CSyncManager::purgeSharedSyncManager()
{
    delete s_syncManager;
    s_syncManager = nullptr;
}

void CSyncManager::init(CSyncWorld* world)
{
    // Lets go of an earlier battle first; run later, it would drop the lists and the world set
    // below.
    clear();
    processors = CLinkedList::create();
    processors->retain();
    messages = CLinkedList::create();
    messages->retain();
    mapLayer = world;
    // The clock holds its own reference to the world, given back in clear.
    if (VLObject* object = objectOf(mapLayer)) {
        object->retain();
    }
    BattlePresentation::current().showOn(mapLayer);
}

void CSyncManager::clear()
{
    serverTime = 0;
    logicElapseTime = 0;
    clientTime = 0;
    stepAccumulator = 0;
    frameCount = 0;
    logicStep = 1.0 / 24;
    halted = false;
    for (CLinkedList** list : {&processors, &messages}) {
        // Each pointer is nulled after its release, so a second clear finds nothing to release
        // twice.
        if (*list) {
            (*list)->clear();
            (*list)->release();
            *list = nullptr;
        }
    }
    if (mapLayer) {
        BattlePresentation::current().showOn(nullptr);  // while the layer lives
    }
    if (VLObject* object = objectOf(mapLayer)) {
        object->release();
    }
    mapLayer = nullptr;
    stepEndCheck = nullptr;
    stepListener = nullptr;
}

void CSyncManager::onServerTick()
{
    serverTime += kServerTick;
}

void CSyncManager::onFrame(double dt)
{
    // A NaN would stop the clock for good, a negative time run it backwards.
    VL_RETURN_IF(!(dt >= 0), , "display frame of %g s refused", dt);
    // A frame that would pass the server time is dropped, not kept for later.
    if (logicElapseTime > serverTime || logicElapseTime + dt > serverTime) {
        return;
    }
    onLogicFrame(dt);
    quickenTime();
}

void CSyncManager::stepOnce()
{
    // Ticks the server time on until a whole step fits under it; otherwise onFrame would drop the
    // step.
    while (logicElapseTime + logicStep > serverTime) {
        onServerTick();
    }
    onFrame(logicStep);
}

void CSyncManager::onLogicFrame(double time)
{
    logicElapseTime += time;
    stepAccumulator += time;
    // What is left under one step stays for the next frame: 0.1 s runs two steps and keeps about
    // 0.0167 s. The halt is tested before every step, so a step that halts the clock is the last.
    while (stepAccumulator >= logicStep && !halted) {
        syncUpdate();
        stepAccumulator -= logicStep;
    }
}

void CSyncManager::quickenTime()
{
    const double steps = (serverTime - clientTime) / logicStep;
    // Converting a negative double to unsigned is undefined, so a clock ahead of the server counts
    // as no lag.
    const unsigned int lag = steps > 0 ? static_cast<unsigned int>(steps) : 0;
    if (lag <= kCatchUpThreshold) {
        return;
    }
    // With the server at 2 s and the clock at 1 s the lag is 24 steps, so two extra steps' worth
    // of time is added.
    onLogicFrame(logicStep * catchUpFactor(lag));
}

void CSyncManager::syncUpdate()
{
    stepping = true;
    step();
    stepping = false;
}

void CSyncManager::step()
{
    // Counted before anything runs, so the first step is frame 1 and a send frame of 0 stays free
    // to mean the next step.
    ++frameCount;
    // From the step count: a running sum of 1/24 falls short of whole seconds.
    clientTime = frameCount * logicStep;
    if (debugFlags()->m_bLogSync) {
        battle::BattleDebugFlag::SyncLog("String - syncUpdate : frame : %u time : %.10f", frameCount, clientTime);
    }
    // Messages go first, so the processors and the world already see this frame's orders in their
    // updates.
    deliverDueMessages();
    forEachContent<CSyncProcessor>(processors, [this](CSyncProcessor* processor) {
        if (processor->isActive()) {
            processor->syncUpdate(logicStep);
        }
    });
    if (mapLayer) {
        // The world may end the battle in its own update, which releases it.
        VLObject* object = objectOf(mapLayer);
        if (object) {
            object->retain();
        }
        mapLayer->managerSyncUpdate(logicStep);
        if (object) {
            object->release();
        }
    }
    // Each callback runs from a copy: it may end the battle, which drops it.
    if (stepEndCheck && !ended()) {
        const StepEndCheck check = stepEndCheck;
        check();
    }
    // Asked again, because the check above may just have ended the battle. The hash is taken here,
    // after all updates of the step.
    if (stepListener && !ended()) {
        const StepListener listener = stepListener;
        listener(frameCount, stateHash());
    }
}

void CSyncManager::deliverDueMessages()
{
    if (!messages) {
        return;
    }
    // While this is set, queue still accepts messages for the current frame.
    deliveringMessages = true;
    CLinkedListIterator* it = messages->beginIter();
    while (it->nextIter()) {
        auto* message = static_cast<CBaseMessage*>(it->getContent());
        if (message && message->isSend()) {
            message->retain();  // the list lets go of it below
            sendMessage(message);
            if (messages) {  // a handler may have ended the battle
                messages->del(message);
            }
            message->release();
        }
    }
    deliveringMessages = false;
}

void CSyncManager::sendMessage(CBaseMessage* message)
{
    if (!message) {
        return;
    }
    const int id = static_cast<int>(message->getMessageId());
    if (CSyncProcessor* receiver = message->getReceiver()) {
        // A named receiver that is inactive or does not listen leaves the message unheard; it does
        // not fall back to the other processors.
        if (receiver->isActive() && receiver->isListenMessage(id)) {
            // Keeps the receiver alive through its own handler, which may drop the last other
            // reference to it.
            receiver->retain();
            receiver->handleMessage(message);
            receiver->release();
        }
        return;
    }
    forEachContent<CSyncProcessor>(processors, [message, id](CSyncProcessor* processor) {
        if (processor->isActive() && processor->isListenMessage(id)) {
            processor->handleMessage(message);
        }
    });
}

void CSyncManager::registerProcessor(CSyncProcessor* processor)
{
    // A processor listed twice would be updated twice in every step, so a repeated registration
    // does nothing.
    if (!processor || !processors || processors->has(processor)) {
        return;
    }
    // A unit that leaves the world and comes back is stepped again.
    processor->restore();
    processors->add(processor);
    traceRegistered(processor);
}

CSyncProcessor* CSyncManager::wrapperOf(CSyncEmbedProcessor* embedded) const
{
    CSyncProcessor* found = nullptr;
    forEachContent<CSyncProcessor>(processors, [&](CSyncProcessor* processor) {
        // Compares by identity and keeps the first match; the walk itself runs on to the end of
        // the list.
        if (!found && processor->getEmbedProcessor() == embedded) {
            found = processor;
        }
    });
    return found;
}

void CSyncManager::registerProcessor(CSyncEmbedProcessor* embedded)
{
    if (!embedded || !processors || wrapperOf(embedded)) {
        return;
    }
    embedded->restore();
    CSyncProcessor* wrapper = CSyncProcessor::create(embedded);
    // The embedded processor takes over its wrapper's id, so both go by the same one.
    embedded->setProcessorId(wrapper->getProcessorId());
    processors->add(wrapper);
    traceRegistered(wrapper);
}

void CSyncManager::unregisterProcessor(CSyncProcessor* processor)
{
    if (!processor) {
        return;
    }
    // Runs even when the lists are already gone, so a processor can still be taken out after
    // clear.
    processor->remove();
    if (processors) {
        processors->del(processor);
    }
}

void CSyncManager::unregisterProcessor(CSyncEmbedProcessor* embedded)
{
    if (!embedded) {
        return;
    }
    embedded->remove();
    // Detaching breaks the link wrapperOf searches by, so the loop moves on. The list needs no
    // null check inside, as the wrapper was found in it.
    while (CSyncProcessor* wrapper = wrapperOf(embedded)) {
        // A walk may still hold the wrapper: it must not reach the embedded
        // processor, which may be on its way out.
        wrapper->detach();
        processors->del(wrapper);
    }
}

void CSyncManager::queue(CBaseMessage* message)
{
    // With the clock at frame 100, a message for 99 is dropped, one for 100 is taken only during
    // delivery, and one for 101 waits. Frame 0 is never dropped.
    const unsigned int frame = message->getSendFrame();
    // The clock's own frame has passed too once its message loop is over.
    const bool passed = frame < frameCount || (frame == frameCount && !deliveringMessages);
    if (frame != 0 && passed) {
        // Never due again: it would wait in the list until the battle ends.
        vela::VLLog("CSyncManager: message %u for frame %u dropped, the clock is at frame %u", message->getMessageId(),
                    frame, frameCount);
        return;
    }
    if (messages && !messages->has(message)) {
        messages->add(message);
    }
}

void CSyncManager::dispatchMessage(CBaseMessage* message)
{
    if (!message) {
        return;
    }
    // Hands over the creator's reference before queueing, so a message that queue refuses is still
    // freed.
    message->autorelease();
    queue(message);
}

void CSyncManager::dispatchFrameMessage(CBaseMessage* message, unsigned int frame)
{
    if (!message) {
        return;
    }
    // An order for the running frame is moved three frames on, from 100 to 103, rather than
    // dropped by queue as passed. Before the first step frame 0 matches the count too and becomes
    // 3.
    if (frame == frameCount) {
        frame = frameCount + 3;
    }
    message->autorelease();
    // A message already waiting keeps the send frame it has.
    if (messages && messages->has(message)) {
        return;
    }
    message->setSendFrame(frame);
    if (debugFlags()->m_bDebugNet && !debugFlags()->m_bQuietDispatch) {
        battle::BattleDebugFlag::SyncLog("String - dispatchFrameMessage : message : %u frame : %u curFrame : %u",
                                         message->getMessageId(), frame, frameCount);
    }
    queue(message);
}

unsigned int CSyncManager::getClientTime() const
{
    // Fractions are cut off: after 36 steps the clock is at 1.5 s, which gives 1 here and 1500 in
    // milliseconds.
    return static_cast<unsigned int>(clientTime);
}

unsigned int CSyncManager::getClientMilliSecond() const
{
    return static_cast<unsigned int>(clientTime * 1000);
}

unsigned int CSyncManager::frameAt(double serverTime)
{
    // The divisor is the length of a step in milliseconds, 1000 / 24. A time of 2.1 s gives 50.4
    // and so frame 50.
    return static_cast<unsigned int>(serverTime * 1000.0 / 41.666666666666664);
}

void CSyncManager::writeState(CStateWriter& writer) const
{
    writer.section("clock");
    writer.field("frame", frameCount);
    writer.field("clientTime", clientTime);
    // The count and the blocks below share this test, so the number written always matches the
    // blocks that follow.
    const auto inState = [](const CSyncProcessor* processor) {
        return processor->isActive() && processor->holdsLogicState();
    };
    unsigned int active = 0;
    forEachContent<CSyncProcessor>(processors,
                                   [&](CSyncProcessor* processor) { active += inState(processor) ? 1 : 0; });
    writer.field("processors", active);
    // The random state is part of the hash, so clients whose generators have drifted apart differ
    // before a draw shows it.
    CBattleDataManager::sharedBattleDataManager()->writeRandomState(writer);
    BattleControl::getInstance()->writeState(writer);
    // Blocks follow the list's order, so the same processors listed in another order give another
    // hash.
    forEachContent<CSyncProcessor>(processors, [&](CSyncProcessor* processor) {
        if (inState(processor)) {
            writer.section("processor");
            processor->writeState(writer);
        }
    });
    if (mapLayer) {
        writer.section("world");
        mapLayer->writeState(writer);
    }
}

uint64_t CSyncManager::stateHash() const
{
    // Without a text no lines are formatted, which keeps the hash cheaper; it equals the one
    // writeStateFile's writer reaches for the same state.
    CStateWriter writer;
    writeState(writer);
    return writer.hash();
}

bool CSyncManager::writeStateFile(const std::string& path) const
{
    VL_RETURN_FALSE_IF(path.empty(), "the state of frame %u has no file to go to", frameCount);
    std::string text;
    CStateWriter writer(&text);
    // The whole text is built in memory first, so the file is touched only once the state is
    // complete.
    writeState(writer);
    const bool written = writeStateText(path, text);
    VL_RETURN_FALSE_IF(!written, "the state of frame %u was not written to %s", frameCount, path.c_str());
    return true;
}
