#pragma once

#include "battle/base/sync_processor/BaseMessage.h"

#include <string>

// A send-troops order as the relay delivers it: one message per source city
// of a player's order, at the same logic frame on every client.
class CSoldierOptMsg : public CBaseMessage {
public:
    CSoldierOptMsg() : CBaseMessage(kLogicMsgSendTroops) {}

    std::string charId;
    unsigned int fromMapCityId = 0;
    unsigned int toMapCityId = 0;
    // Made by the script interface: the source city skips the owner check.
    bool isScriptOrder = false;
    bool isAISendtroops = false;
    // sendArmyCount was given and is at least 1.
    bool hasArmyCount = false;
    int sendArmyCount = 0;
    int sendArmySoldierCount = 0;
    // False: the sent soldiers are not taken off the source city (a script's
    // takeFromCity, or the relayed order's field; true when absent).
    bool isDecFormCitySoldier = true;
};
