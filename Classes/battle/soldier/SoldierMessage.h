#pragma once

#include "battle/base/sync_processor/BaseMessage.h"

class CCity;
class CSoldier;

// What soldier units tell each other through the logic clock: a hit on a
// city (kLogicMsgSoldierArrived, heard by nobody), a hit on a unit
// (kLogicMsgSoldierState1) and the start of a fight (kLogicMsgSoldierState2).
// The target alone hears the last two, and its state decides. The
// units are retained: one may leave the world before the message arrives.
class CSoldierMessage : public CBaseMessage {
public:
    CSoldierMessage(unsigned int messageId, CSoldier* sender, CCity* city, CSoldier* target);
    ~CSoldierMessage() override;
    // Only the target answers a hit or a challenge: it alone hears them.
    CSyncProcessor* getReceiver() const override;

    CSoldier* const sender;
    CCity* const city;
    CSoldier* const target;
};
