#pragma once

#include "cocoa/VLObject.h"

class CSyncProcessor;

// Logic message ids.
enum {
    kLogicMsgStoryBattleStarted = 0x1002,
    kLogicMsgOpeningOver = 0x1003,
    kLogicMsgMap = 0x1010,
    kLogicMsgSendTroops = 0x2001,
    kLogicMsgItemSkill = 0x2002,
    kLogicMsgCityOrder = 0x2003,
    kLogicMsgPlayerOrder = 0x2004,
    kLogicMsgPlayerLeave = 0x2005,
    kLogicMsgSoldierArrived = 0x3001,
    kLogicMsgSoldierState1 = 0x3002,
    kLogicMsgSoldierState2 = 0x3003,
};

// The base of every logic message: delivered by the clock at its send frame
// (0: at the next logic step) to every processor that listens to its id,
// or to its receiver alone when it names one.
class CBaseMessage : public vela::VLObject {
public:
    // The dispatch time is the server time, in whole seconds, at construction.
    explicit CBaseMessage(unsigned int messageId);

    virtual unsigned int getMessageId() const { return messageId; }
    virtual void setMessageId(unsigned int id) { messageId = id; }
    virtual unsigned int getSendFrame() const { return sendFrame; }
    virtual void setSendFrame(unsigned int frame) { sendFrame = frame; }
    virtual unsigned int getDispatchTime() const { return dispatchTime; }
    virtual void setDispatchTime(unsigned int time) { dispatchTime = time; }

    // Due now: send frame 0 or the clock's current frame.
    bool isSend() const;
    // The one processor that can answer the message, if it names one: then
    // only that processor hears it (when it listens), not every listener.
    virtual CSyncProcessor* getReceiver() const { return nullptr; }

private:
    unsigned int messageId;
    unsigned int sendFrame = 0;
    unsigned int dispatchTime;
};
