/*
 * Reads the character id afresh from PlayerInfoData on each call.
 */
#include "battle/view/ProfileBattleSession.h"

#include "model/data/PlayerInfoData.h"

std::string ProfileBattleSession::profileCharId() const
{
    return PlayerInfoData::getInstance()->getCharDef().charid();
}
