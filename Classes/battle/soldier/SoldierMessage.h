#pragma once

#include "battle/base/sync_processor/BaseMessage.h"

class CCity;
class CSoldier;

// What soldier units tell each other through the logic clock: a hit on a
// city (kLogicMsgSoldierArrived, heard by nobody), a hit on a unit
// (kLogicMsgSoldierState1) and the start of a fight (kLogicMsgSoldierState2).
// Every unit hears the last two; each state filters on the target. The
// pointers are not retained: a message lives one delivery pass.
class CSoldierMessage : public CBaseMessage {
public:
    explicit CSoldierMessage(unsigned int messageId) : CBaseMessage(messageId) {}

    CSoldier* sender = nullptr;
    CCity* city = nullptr;
    CSoldier* target = nullptr;
};
