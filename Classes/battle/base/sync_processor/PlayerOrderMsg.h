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

// A prop skill cast at a point of the map; nothing in the logic acts on it yet.
class CPropSkillOptMsg : public CBaseMessage {
public:
    CPropSkillOptMsg() : CBaseMessage(kLogicMsgItemSkill) {}

    std::string charId;
    int propSkillId = 0;
    int targetX = 0;
    int targetY = 0;
};

// A player left the battle (fled, gave up or lost its connection): its side
// dies at the frame the relay gives, the same on every client.
class CPlayerLeaveMsg : public CBaseMessage {
public:
    CPlayerLeaveMsg() : CBaseMessage(kLogicMsgPlayerLeave) {}

    std::string charId;
};
