#pragma once

#include "battle/base/sync_processor/BaseMessage.h"

class CCity;
class CSoldier;

// What soldier units tell each other through the logic clock: a hit on a
// city (kLogicMsgSoldierArrived, heard by nobody), a hit on a unit
// (kLogicMsgSoldierState1) and the start of a fight (kLogicMsgSoldierState2).
// Every unit hears the last two; each state filters on the target. The
// units are retained: one may leave the world before the message arrives.
class CSoldierMessage : public CBaseMessage {
public:
    CSoldierMessage(unsigned int messageId, CSoldier* sender, CCity* city, CSoldier* target);
    ~CSoldierMessage() override;

    CSoldier* const sender;
    CCity* const city;
    CSoldier* const target;
};
