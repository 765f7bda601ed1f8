// The model as before the start-up: no proxy, no data, no seam installed.
#include "ProcessReset.h"

#include "model/ModelViews.h"
#include "model/data/AbilityData.h"
#include "model/data/BattleStatus.h"
#include "model/data/CharacterData.h"
#include "model/data/EquipData.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/LogManager.h"
#include "model/data/ManufactureData.h"
#include "model/data/ModelLookups.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SkillData.h"
#include "model/data/SocialMarks.h"
#include "model/data/SoldierData.h"
#include "model/data/TimeData.h"
#include "model/login/HttpConfigs.h"
#include "model/login/LoginManager.h"
#include "model/login/ReconnectServerHelper.h"
#include "model/login/ZoneManager.h"
#include "model/proxy/ActivityProxy.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/BattleModeProxy.h"
#include "model/proxy/BattleModeProxy2.h"
#include "model/proxy/CharacterProxy.h"
#include "model/proxy/DrawCardProxy.h"
#include "model/proxy/EquipProxy.h"
#include "model/proxy/GeneralProxy2.h"
#include "model/proxy/GoodsProxy.h"
#include "model/proxy/IMProxy.h"
#include "model/proxy/ManufactureProxy.h"
#include "model/proxy/ModelReactions.h"
#include "model/proxy/PVEProxy.h"
#include "model/proxy/PVPProxy.h"
#include "model/proxy/PaymentProxy.h"
#include "model/proxy/PlayerProxy.h"
#include "model/proxy/RankProxy.h"
#include "model/proxy/RankSportsProxy.h"
#include "model/proxy/RookieGuideProxy.h"
#include "model/proxy/SignInProxy.h"
#include "model/proxy/SoldierProxy.h"
#include "model/proxy/StreetRushProxy.h"
#include "model/proxy/TaskProxy.h"

namespace vela::test {
namespace {

void destroyProxies()
{
    AlertProxy::destroyInstance();
    CharacterProxy::destroyInstance();
    DrawCardProxy::destroyInstance();
    EquipProxy::destroyInstance();
    GeneralProxy2::destroyInstance();
    GoodsProxy::destroyInstance();
    ManufactureProxy::destroyInstance();
    PaymentProxy::destroyInstance();
    CPlayerProxy::destroyInstance();
    SoldierProxy::destroyInstance();
    // Those the login's start-up requests make.
    CActivityProxy::destroyInstance();
    CBattleModeProxy::destroyInstance();
    CBattleModeProxy2::destroyInstance();
    IMProxy::destroyInstance();
    PVEProxy::destroyInstance();
    PVPProxy::destroyInstance();
    RankProxy::destroyInstance();
    RankSportsProxy::destroyInstance();
    RookieGuideProxy::destroyInstance();
    SignInProxy::destroyInstance();
    StreetRushProxy::destroyInstance();
    TaskProxy::destroyInstance();
}

void destroyData()
{
    AbilityData::destroyInstance();
    CharacterData::destroyInstance();
    EquipData::destroyInstance();
    GeneralData2::destroyInstance();
    GoodsData::destroyInstance();
    ManufactureData::destroyInstance();
    PlayerInfoData::destroyInstance();
    SkillData::destroyInstance();
    SoldierData::destroyInstance();
    TimeData::destroyInstance();
    LogManager::destroyInstance();
    ZoneManager::destroyInstance();
    HttpConfigs::destroyInstance();
    LoginManager::destroyInstance();
    ReconnectServerHelper::destroyInstance();
}

void uninstallSeams()
{
    ModelViews::install(nullptr);
    ModelLookups::install(nullptr);
    ModelReactions::install(nullptr);
    SocialMarks::install(nullptr);
    BattleStatus::install(nullptr);
    TimeData::setClock(nullptr);
}

void resetModel()
{
    destroyProxies();
    destroyData();
    uninstallSeams();
}

const ResetStep step{ResetLayer::Model, resetModel};

}  // namespace
}  // namespace vela::test
