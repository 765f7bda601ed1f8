/*
 * Clears what the model remembers of one player by asking fifteen data and proxy singletons in
 * turn to clear their own part. Nothing is decided here: what goes and what stays is up to each
 * clearPlayerState. A singleton that starts to hold player state needs its own call here, or its
 * values outlive the login.
 */
#include "model/PlayerState.h"

#include "model/data/AbilityData.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/ManufactureData.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SoldierData.h"
#include "model/data/TimeData.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/CharacterProxy.h"
#include "model/proxy/DrawCardProxy.h"
#include "model/proxy/EquipProxy.h"
#include "model/proxy/GeneralProxy2.h"
#include "model/proxy/GoodsProxy.h"
#include "model/proxy/PlayerProxy.h"

void clearModelPlayerState()
{
    PlayerInfoData::getInstance()->clearPlayerState();
    AbilityData::getInstance()->clearPlayerState();
    GeneralData2::getInstance()->clearPlayerState();
    GeneralProxy2::getInstance()->clearPlayerState();
    CharacterProxy::getInstance()->clearPlayerState();
    CPlayerProxy::getInstance()->clearPlayerState();
    GoodsData::getInstance()->clearPlayerState();
    GoodsProxy::getInstance()->clearPlayerState();
    EquipProxy::getInstance()->clearPlayerState();
    SoldierData::getInstance()->clearPlayerState();
    ManufactureData::getInstance()->clearPlayerState();
    AlertProxy::getInstance()->clearPlayerState();
    DrawCardProxy::getInstance()->clearPlayerState();
    // The login sets the clock's values after this call; clearing later would wipe the fresh ones.
    TimeData::getInstance()->clearPlayerState();
    PVEData::getInstance()->clearPlayerState();
}
