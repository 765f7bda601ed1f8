#include "model/proxy/CharacterProxy.h"

#include "../data/PlayerFixture.h"
#include "model/data/GeneralData2.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SoldierLookup.h"
#include "model/data/TimeData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int32_t kNow = 1700000000;

using vela::test::formation;
using vela::test::hire;

class CharacterProxyTest : public testing::Test {
protected:
    void SetUp() override
    {
        TimeData::getInstance()->clearPlayerState();
        TimeData::setClock([] { return kNow; });
        proxy_.clearPlayerState();
        PlayerInfoData::getInstance()->clearPlayerState();
        GeneralData2::getInstance()->starLevelConfigMap = {{0, {0, 0}}, {4, {4, 150}}, {5, {5, 175}}};
        SoldierLookup::install(nullptr, [this] {
            std::vector<const pb::SoldierTemplateDef*> kinds;
            for (const pb::SoldierTemplateDef& kind : kinds_) {
                kinds.push_back(&kind);
            }
            return kinds;
        });
    }
    void TearDown() override
    {
        TimeData::setClock(nullptr);
        SoldierLookup::install(nullptr, nullptr);
        GeneralData2::getInstance()->generalTemplateMap.clear();
        GeneralData2::getInstance()->starLevelConfigMap.clear();
    }

    std::vector<std::string> current() const { return proxy_.getCurrentWarGeneralIds(); }

    CharacterProxy& proxy_ = *CharacterProxy::getInstance();
    pb::CharDef& character_ = PlayerInfoData::getInstance()->charDef;
    std::vector<pb::SoldierTemplateDef> kinds_;
};

TEST_F(CharacterProxyTest, AHireCountsForADayLessOneSecond)
{
    struct Case {
        int64_t hireTime;
        bool expired;
    } cases[] = {
        {kNow - 86399, false},
        {kNow - 86400, true},
        {kNow - 90000, true},
        {kNow + 500, false},  // a hire time ahead of the clock
        {0, true},            // never hired
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharacterProxy::isHireInnateExpire(c.hireTime), c.expired) << kNow - c.hireTime;
    }
}

TEST_F(CharacterProxyTest, HireRecordsAreFoundByOwnerAndAbility)
{
    const pb::HireInnateAbilityInfo general7 = hire("g1", 7, 10);
    proxy_.setHireInnateAbility(&general7);
    // The leader's lookup leaves a general's record of the same ability alone.
    EXPECT_EQ(proxy_.getCharacterHireInnateAbility(7), nullptr);

    const pb::HireInnateAbilityInfo leader7 = hire("", 7, 20);
    const pb::HireInnateAbilityInfo leader8 = hire("", 8, 30);
    proxy_.setHireInnateAbility(&leader7);
    proxy_.setHireInnateAbility(&leader8);
    ASSERT_NE(proxy_.getCharacterHireInnateAbility(7), nullptr);
    EXPECT_EQ(proxy_.getCharacterHireInnateAbility(7)->starhiretime(), 20);
    EXPECT_EQ(proxy_.getGeneralHireInnateAbility("g1", 7)->starhiretime(), 10);
    EXPECT_EQ(proxy_.getGeneralHireInnateAbility("g1", 8), nullptr);
    EXPECT_EQ(proxy_.getCharacterHireInnateAbilitys().size(), 2u);
    EXPECT_EQ(proxy_.getCharacterHireInnateAbilitys()[1]->innateabilityid(), 8);

    // A hire of an ability already held by the same owner overwrites it in place.
    pb::HireInnateAbilityInfo* stored = proxy_.getGeneralHireInnateAbility("g1", 7);
    const pb::HireInnateAbilityInfo again = hire("g1", 7, 99);
    EXPECT_EQ(proxy_.setHireInnateAbility(&again), stored);
    EXPECT_EQ(stored->starhiretime(), 99);
    EXPECT_EQ(proxy_.getGeneralHireInnateAbilitys("g1").size(), 1u);
    EXPECT_EQ(proxy_.setHireInnateAbility(nullptr), nullptr);

    proxy_.clearPlayerState();
    EXPECT_EQ(proxy_.getCharacterHireInnateAbility(8), nullptr);
    EXPECT_TRUE(proxy_.getGeneralHireInnateAbilitys("g1").empty());
}

TEST_F(CharacterProxyTest, OpeningAFormationFillsTheEditingState)
{
    proxy_.storeBattleFormationConfig(formation(1, 10002, {"a", "", "c", ""}));
    proxy_.setCurrentFormationId(1);
    EXPECT_EQ(current(), (std::vector<std::string>{"a", "c"}));  // no gap for the empty slot
    EXPECT_EQ(proxy_.getCurrentWarSoldierTemplateId(), 10002);

    // A missing formation shows formation 1 but keeps its own id.
    proxy_.setCurrentFormationId(2);
    EXPECT_EQ(proxy_.getCurrentFormationId(), 2);
    EXPECT_EQ(current(), (std::vector<std::string>{"a", "c"}));

    // Formation 0 has no fallback.
    proxy_.setCurrentFormationId(0);
    EXPECT_TRUE(current().empty());
    EXPECT_EQ(proxy_.getCurrentWarSoldierTemplateId(), 0);

    // A later record replaces the earlier one of its id.
    proxy_.storeBattleFormationConfig(formation(1, 10003, {"d"}));
    EXPECT_EQ(proxy_.getBattleFormationConfig(1)->warsoldiertemplateid(), 10003);
    proxy_.clearPlayerState();
    proxy_.setCurrentFormationId(3);
    EXPECT_TRUE(current().empty());
    EXPECT_EQ(proxy_.getCurrentFormationId(), 3);
}

TEST_F(CharacterProxyTest, WarGeneralsAreAddedOnceAndRemovedInOrder)
{
    proxy_.setCurrentFormationId(0);
    for (const char* id : {"a", "b", "a", "", "c", "d"}) {
        proxy_.addCurrentWarGeneral(id);
    }
    EXPECT_EQ(current(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(proxy_.isCurrentWarGeneral("c"));
    EXPECT_FALSE(proxy_.isCurrentWarGeneral("e"));
    proxy_.removeCurrentWarGeneral("b");
    proxy_.removeCurrentWarGeneral("e");
    EXPECT_EQ(current(), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(proxy_.getCurrentWarGeneralCount(), 3);
}

TEST_F(CharacterProxyTest, OpenSoldierKindsLeaveOutTheCurrentOne)
{
    const auto kind = [](int id, int level, int vip) {
        pb::SoldierTemplateDef def;
        def.set_templateid(id);
        def.set_needcharacterlevel(level);
        def.set_needviplevel(vip);
        return def;
    };
    kinds_ = {kind(1, 1, 0), kind(2, 10, 0), kind(3, 11, 0), kind(4, 5, 2), kind(5, 5, 3)};
    character_.set_level(10);
    character_.set_viplevel(2);
    proxy_.setCurrentWarSoldierTemplateId(2);
    EXPECT_EQ(proxy_.getCanJoinBattleSoldierCount(), 2);  // 1 and 4
    proxy_.setCurrentWarSoldierTemplateId(3);
    EXPECT_EQ(proxy_.getCanJoinBattleSoldierCount(), 3);  // 1, 2 and 4
    SoldierLookup::install(nullptr, nullptr);
    EXPECT_EQ(proxy_.getCanJoinBattleSoldierCount(), 0);
}

TEST_F(CharacterProxyTest, LeaderAttributesFollowLevelAndStar)
{
    EXPECT_EQ(proxy_.getCharacterTemplate(), nullptr);
    EXPECT_EQ(proxy_.getCharacterAttack(), 0);  // no template 1: logged

    pb::GeneralTemplateDef2 leader;
    leader.set_templateid(1);
    leader.set_attack(40);
    leader.set_strengthenattackinc(2.5f);
    leader.set_evade(7);
    leader.set_strengthenevadeinc(0.3f);
    GeneralData2::getInstance()->generalTemplateMap[1] = leader;

    character_.set_level(1);
    character_.set_starlevel(0);  // effect 0: the base alone
    EXPECT_EQ(proxy_.getCharacterAttack(), 40);
    character_.set_level(10);
    character_.set_starlevel(4);
    EXPECT_EQ(proxy_.getCharacterAttack(), 40 + 37);  // 40 + 25 x 1.5 = 77.5
    EXPECT_EQ(proxy_.getCharacterEvade(), 7 + 4);     // 7 + 3 x 1.5 = 11.5
    EXPECT_EQ(proxy_.getCharacterDefence(), 0);

    // The next star's gain: trunc(25 x 1.75) - trunc(25 x 1.5) = 43 - 37; nothing past star 5.
    EXPECT_DOUBLE_EQ(proxy_.getNextStarLevelIncValue(2.5), 6.0);
    character_.set_starlevel(5);
    EXPECT_DOUBLE_EQ(proxy_.getNextStarLevelIncValue(2.5), 0.0);
    EXPECT_FLOAT_EQ(CharacterProxy::getStarLevelEffect(3), 1.0f);  // no row: 100 %
}

}  // namespace
