#pragma once

#include "battle/base/sync_processor/BaseMessage.h"

#include <string>

// A city order as the relay delivers it: a side or one of its generals
// enters a city, or casts its skill (isSkill), at the same logic frame on
// every client. The sides hear it and the one of the character id acts.
class CCityOptMsg : public CBaseMessage {
public:
    CCityOptMsg() : CBaseMessage(kLogicMsgCityOrder) {}

    std::string charId;
    // Empty: the side itself.
    std::string generalId;
    unsigned int mapCityId = 0;
    bool isSkill = false;
};

// A player order: the side's new send-troops rate.
class CPlayerOptMsg : public CBaseMessage {
public:
    CPlayerOptMsg() : CBaseMessage(kLogicMsgPlayerOrder) {}

    std::string charId;
    bool hasSendtroopsRate = false;
    int sendtroopsRate = 0;
};
