/*
 * Checks that clearModelPlayerState wipes what a session leaves in the model's singletons, while
 * the loaded tables and the stored fashion flag survive. A table of cases drives the first test:
 * each case changes one piece of state and can tell whether that piece is back to its starting
 * value. All cases are applied first, then a single clear has to undo them together. The fixture
 * pins the clock, because one case compares server time with local time.
 */
#include "model/PlayerState.h"

#include "ServerReplies.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/ManufactureData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SoldierData.h"
#include "model/data/TimeData.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/CharacterProxy.h"
#include "model/proxy/DrawCardProxy.h"
#include "model/proxy/EquipProxy.h"
#include "model/proxy/GoodsProxy.h"
#include "model/proxy/PlayerProxy.h"
#include "pb/messageId.pb.h"
#include "pb/vip.pb.h"
#include "support/user_default/VLUserDefault.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One piece of state: how a session leaves it, and whether it is as before
// any login.
struct StateCase {
    const char* name;
    std::function<void()> leave;
    std::function<bool()> isFresh;
};

// The accessors fetch the singleton on each call, so the lambdas below touch it when a test runs
// them and not while the table is being built at static initialization.
GoodsData& goods()
{
    return *GoodsData::getInstance();
}

SoldierData& soldiers()
{
    return *SoldierData::getInstance();
}

CharacterProxy& character()
{
    return *CharacterProxy::getInstance();
}

// Add a case here for each new piece of player state. Fresh means the starting value, which is not
// always empty or false: isFirstEquipList and canDraw, for example, start out true.
const StateCase kPlayerStates[] = {
    {"bag item",
     [] {
         pb::CharacterGoodsItemDef item;
         item.set_itemid("a");
         goods().setCharacterGoods(item);
     },
     [] { return goods().characterGoods.empty(); }},
    {"bag list received", [] { goods().setGoodsListReceived(true); }, [] { return !goods().isGoodsListReceived(); }},
    {"recharge tiers", [] { goods().setRechargeConfig(pb::RechargeConfig()); },
     [] { return goods().getRechargeConfigs().empty(); }},
    {"first bag list handled", [] { GoodsProxy::getInstance()->firstListHandled = true; },
     [] { return !GoodsProxy::getInstance()->firstListHandled; }},
    {"equipment", [] { EquipProxy::getInstance()->equipRecords.push_back(std::make_unique<pb::CharacterEquipDef>()); },
     [] { return EquipProxy::getInstance()->equipRecords.empty(); }},
    {"first equipment list", [] { EquipProxy::getInstance()->isFirstEquipList = false; },
     [] { return EquipProxy::getInstance()->isFirstEquipList; }},
    {"soldier",
     [] {
         pb::CharacterSoldierDef soldier;
         soldier.set_soldierid("s");
         soldiers().setSoldier(soldier);
     },
     [] { return soldiers().getCharacterSoldierCount() == 0; }},
    {"soldier cost lists",
     [] {
         // Three lists share this case, so the check below must find all of them empty; one
         // forgotten list fails it.
         soldiers().setSoldierTattooPen(pb::CarvingPenDef());
         soldiers().setSoldierTattooCost(pb::CarvingCostDef());
         soldiers().setOpenTattooCellCost(pb::CarvingCellCost());
     },
     [] {
         return soldiers().getSoldierTattooPens().empty() && soldiers().getSoldierTattooCosts().empty() &&
                soldiers().getOpenTattooCellCosts().empty();
     }},
    {"workshop price", [] { ManufactureData::getInstance()->setPreventDropLevelMoneyPrice(9); },
     [] { return ManufactureData::getInstance()->getPreventDropLevelMoneyPrice() == 0; }},
    {"gem stock", [] { AlertProxy::getInstance()->getGemTypeGoodsList(); },
     [] { return !AlertProxy::getInstance()->isGemStockBuilt(); }},
    {"player record", [] { PlayerInfoData::getInstance()->mutableCharDef()->set_level(30); },
     [] { return PlayerInfoData::getInstance()->getCharDef().level() == 0; }},
    {"general",
     [] {
         pb::CharacterGeneralDef2 general;
         general.set_generalid("g");
         general.set_templateid(1001);
         general.set_level(1);
         general.set_curexp(0);
         general.set_skillid(0);
         general.set_starlevel(0);
         GeneralData2::getInstance()->addCharacterGeneral(general);
     },
     [] { return GeneralData2::getInstance()->getCharacterGeneralList().empty(); }},
    {"war general", [] { character().addCurrentWarGeneral("g"); },
     [] { return character().getCurrentWarGeneralCount() == 0; }},
    {"hire",
     [] {
         // The hire is looked up again by the same pair, general "g" and ability 7, so the two
         // lambdas must keep these values in step.
         pb::HireInnateAbilityInfo hire;
         hire.set_generalid("g");
         hire.set_innateabilityid(7);
         character().setHireInnateAbility(&hire);
     },
     [] { return character().getGeneralHireInnateAbility("g", 7) == nullptr; }},
    {"formation",
     [] {
         pb::BattleFormationConfigDef formation;
         formation.set_formationid(2);
         character().storeBattleFormationConfig(formation);
     },
     [] { return character().getBattleFormationConfig(2) == nullptr; }},
    {"VIP configuration",
     [] {
         pb::msg_getVIPConfigs reply;
         pb::VIPLevelConfigDef* config = reply.add_configs();
         config->set_level(1);
         config->set_rechargemoney(60);
         config->set_extraexchangegoldtimes(0);
         config->set_extrabuyactionpowertimes(0);
         config->set_extradrawpvpawardcard(false);
         // The configuration goes in as a delivered VIP_CONFIGS reply and not through a setter, so
         // the proxy is initialised before the reply is sent.
         CPlayerProxy::getInstance()->init();
         vela::test::deliverReply(pb::VIP_CONFIGS, reply);
     },
     [] { return CPlayerProxy::getInstance()->getVipConfig(1) == nullptr; }},
    {"pending draw",
     [] {
         // Both flags are set opposite to their starting values, and the check needs both
         // restored.
         DrawCardProxy::getInstance()->canDraw = false;
         DrawCardProxy::getInstance()->lastDrawAdvanced = true;
     },
     [] { return DrawCardProxy::getInstance()->canDraw && !DrawCardProxy::getInstance()->lastDrawAdvanced; }},
    {"server clock offset", [] { TimeData::getInstance()->setOffset(3600); },
     [] { return TimeData::getInstance()->getNowTimeStamp() == TimeData::getLocalTimeStamp(nullptr); }},
    {"zone opening time", [] { TimeData::getInstance()->m_zoneOpenTime = 1425690302; },
     [] { return TimeData::getInstance()->m_zoneOpenTime == 0; }},
};

class PlayerStateTest : public testing::Test {
protected:
    void SetUp() override
    {
        // With a fixed clock the two time stamps compared by the offset case cannot fall on
        // different seconds. They differ by the 3600 offset before the clear and are equal after
        // it.
        TimeData::setClock([] { return 1700000000; });
    }
    void TearDown() override
    {
        // The clock is static and would otherwise stay pinned for later tests.
        TimeData::setClock(nullptr);
        vela::VLUserDefault::purgeSharedUserDefault();
    }
};

TEST_F(PlayerStateTest, AFreshLoginForgetsThePlayer)
{
    // Guards the second loop: a case whose leave changed nothing would look fresh after the clear
    // without proving anything.
    for (const StateCase& state : kPlayerStates) {
        state.leave();
        EXPECT_FALSE(state.isFresh()) << state.name << " was not left changed";
    }
    // One call for all cases, made only after every piece has been changed.
    clearModelPlayerState();
    for (const StateCase& state : kPlayerStates) {
        EXPECT_TRUE(state.isFresh()) << state.name;
    }
}

TEST_F(PlayerStateTest, AFreshLoginKeepsTheTablesAndTheStoredFashionFlag)
{
    // Templates are table data and not the player's, so they have to outlive the login that
    // empties the bag and the soldier list.
    pb::GoodsTemplateDef goodsTemplate;
    goodsTemplate.set_templateid(5);
    goods().setGoodsTemplate(goodsTemplate);
    pb::SoldierTemplateDef kind;
    kind.set_templateid(10001);
    soldiers().setSoldierTemplate(kind);
    // Written to the user defaults directly; the proxy must still report it after its own state is
    // cleared.
    vela::VLUserDefault::sharedUserDefault()->setBoolForKey("hasNewFashion", true);

    clearModelPlayerState();
    EXPECT_NE(goods().getGoodsTemplate(5), nullptr);
    EXPECT_NE(soldiers().getSoldierTemplate(10001), nullptr);
    EXPECT_TRUE(AlertProxy::getInstance()->isHasNewFashion());
    // Put back so that a stored true does not reach later tests.
    vela::VLUserDefault::sharedUserDefault()->setBoolForKey("hasNewFashion", false);
}

}  // namespace
