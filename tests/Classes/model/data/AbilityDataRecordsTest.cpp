/*
 * Exercises the power records that AbilityData keeps for generals and for the character, together
 * with the lists and line-up totals drawn from them. Each case fills small tables, calls a refresh
 * or a getter, and compares the result with a total that can be worked out by hand. A built record
 * stays as it is until a refresh, so a case that edits a template has to refresh before it looks
 * again. Two observers record what a refresh announces: the notifications posted and the pop-up
 * lines.
 */
#include "model/data/AbilityData.h"

#include "PlayerFixture.h"
#include "cocoa/VLAutoreleasePool.h"
#include "cocoa/VLString.h"
#include "model/PopupNotices.h"
#include "model/data/GeneralData2.h"
#include "model/data/ModelLookups.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SkillData.h"
#include "model/proxy/CharacterProxy.h"
#include "pb/common.pb.h"
#include "support/VLNotificationCenter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using vela::test::formation;
using vela::test::playerGeneral;

// The attack rate is in ten-thousandths of the line-up's summed attack: 1000 on a sum of 550 adds
// 55. The other rates stay unset, so attack alone feeds a soldier's power here, and a need of 0
// keeps nobody out.
pb::SoldierTemplateDef soldier(int id, int attackRate, int needLevel = 0, int needVip = 0)
{
    pb::SoldierTemplateDef def;
    def.set_templateid(id);
    def.set_attack(attackRate);
    def.set_needcharacterlevel(needLevel);
    def.set_needviplevel(needVip);
    return def;
}

// Records the posts of the power notifications with their general id.
struct PowerPosts : vela::VLObject {
    PowerPosts()
    {
        for (const char* name :
             {"UpdateAbilityPower", "UpdateCommonAbilityPower", "UpdateSportsAbilityPower", "UpdateMaxAbilityPower"}) {
            center()->addObserver(this, VL_CALLFUNCO_SELECTOR(PowerPosts::onPost), name, nullptr);
            names.push_back(name);
        }
    }
    // Cases create this object on the stack, so its registrations must go with it; a later post
    // would otherwise reach a destroyed observer.
    ~PowerPosts() override { center()->removeAllObservers(this); }
    static vela::VLNotificationCenter* center() { return vela::VLNotificationCenter::sharedNotificationCenter(); }
    void onPost(vela::VLObject* object)
    {
        // The cast gives null both for a post without an object and for an object of another
        // class; the character's empty id stays distinct from these.
        auto* id = dynamic_cast<vela::VLString*>(object);
        events.push_back(id ? std::string("id '") + id->getCString() + "'" : "no object");
    }
    std::vector<const char*> names;
    std::vector<std::string> events;
};

// The soldier table of the test, by template id.
struct SoldierTable : ModelLookups {
    const pb::SoldierTemplateDef* soldierTemplate(int id) const override
    {
        const auto found = soldiers.find(id);
        return found == soldiers.end() ? nullptr : &found->second;
    }
    // The map hands the kinds out by ascending id. The best-soldier case counts on this: of two
    // equally strong kinds, 4 and 5, the one listed first wins.
    std::vector<const pb::SoldierTemplateDef*> soldierKinds() const override
    {
        std::vector<const pb::SoldierTemplateDef*> kinds;
        for (const auto& [id, kind] : soldiers) {
            kinds.push_back(&kind);
        }
        return kinds;
    }
    std::map<int, pb::SoldierTemplateDef> soldiers;
};

// Keeps the last pop-up's lines.
struct PopUpViews {
    std::vector<int> popCodes;
    std::vector<int> popAmounts;
    // Declared after the vectors so that it is destroyed before them and its callback never writes
    // to dead members. The callback captures this, so the object must not be copied or moved.
    vela::VLNotificationSubscription shown =
        PopupNotices::kShowPopAttributeText.observe([this](const PopupNotices::AttributeChanges* changes) {
            popCodes = changes->codes;
            popAmounts = changes->amounts;
        });
};

// Generals whose power is their template's attack alone (every other
// attribute 0, no growth), so that each total is the attack in the table.
class AbilityRecordsTest : public testing::Test {
protected:
    // The data objects are singletons that outlive a case, so what an earlier one stored is
    // emptied first. Clearing has to come before the new template row goes in, or it would wipe
    // that out too.
    void SetUp() override
    {
        abilityData.clearPlayerState();
        generals.clearPlayerState();
        generals.generalTemplateMap.clear();
        generals.fateConfigMap.clear();
        generals.aideConfigMap.clear();
        generals.starLevelConfigMap.clear();
        CharacterProxy::getInstance()->clearPlayerState();
        PlayerInfoData::getInstance()->clearPlayerState();
        SkillData::getInstance()->skills.clear();
        SkillData::getInstance()->innateAbilities.clear();
        addTemplate(1, 50);
        ModelLookups::install(&table);
    }
    void TearDown() override { vela::VLPoolManager::sharedPoolManager()->pop(); }

    pb::GeneralTemplateDef2& addTemplate(int id, int attack)
    {
        pb::GeneralTemplateDef2& general = generals.generalTemplateMap[id];
        general.set_templateid(id);
        general.set_attack(attack);
        return general;
    }
    // A general of template 1000 + n with the given attack.
    void addGeneral(const std::string& id, int n, int attack, const std::vector<std::string>& aides = {})
    {
        addTemplate(1000 + n, attack);
        ASSERT_TRUE(generals.addCharacterGeneral(playerGeneral(id, 1000 + n, 1, 0, aides)));
    }
    // Builds the record on first use. The id must name a stored general with a template, since the
    // getter returns null for others.
    float total(const std::string& id) { return abilityData.getGeneralPowerDef(id)->total; }
    pb::CharacterGeneralDef2* general(const std::string& id) { return generals.getCharacterGeneral(id); }

    AbilityData& abilityData = *AbilityData::getInstance();
    GeneralData2& generals = *GeneralData2::getInstance();
    // Bound when the fixture is constructed, before SetUp clears the player, so the cases rely on
    // clearPlayerState resetting this message in place rather than replacing it.
    pb::CharDef& charDef = *PlayerInfoData::getInstance()->mutableCharDef();
    SoldierTable table;  // the table and the views are withdrawn when destroyed
    std::map<int, pb::SoldierTemplateDef>& soldierRows = table.soldiers;
    PopUpViews views;
};

TEST_F(AbilityRecordsTest, AGeneralsRecordAddsSkillAndInnateThenAidesThenFates)
{
    pb::SkillDef skill;
    skill.set_skillid(8);
    skill.set_fightingcapacity(50);
    SkillData::getInstance()->skills[8] = skill;
    pb::InnateAbilityDef innate;
    innate.set_innateabilityid(21);
    innate.set_starlevel(0);
    innate.set_fightingpower(10);
    SkillData::getInstance()->innateAbilities[21] = innate;
    addGeneral("g", 1, 100);
    generals.generalTemplateMap[1001].set_innateability1id(21);
    general("g")->set_skillid(8);
    // With the empty list in its fifth place the fate takes effect at once. Its 20 is a
    // percentage, which lifts the attack from 100 to 120.
    generals.fateConfigMap[1] = {1, "", "", 1001, {}, pb::ATTACK, 20};

    // attack 100 x 1.2 with the fate; total 120 + 50 + 10.
    const FightingPowerDef* record = abilityData.getGeneralPowerDef("g");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->generalId, "g");
    EXPECT_FLOAT_EQ(record->attack, 120);
    EXPECT_FLOAT_EQ(record->total, 180);
    EXPECT_EQ(abilityData.getGeneralPower("g"), 180);
    // A stored record is returned as it stands; a rebuild starts its attributes afresh.
    general("g")->set_skillid(0);
    EXPECT_EQ(abilityData.getGeneralPowerDef("g"), record);
    EXPECT_FLOAT_EQ(record->total, 180);
    // The refresh writes into the same object, so holders of the pointer see the new values:
    // attack 120 and innate 10 make 130, with the skill's 50 gone.
    EXPECT_EQ(abilityData.setGeneralFightPowerDef("g", FIGHTING_REFRESH_ALL), record);
    EXPECT_FLOAT_EQ(record->total, 130);

    EXPECT_EQ(abilityData.getGeneralPowerDef("nobody"), nullptr);
    EXPECT_EQ(abilityData.getGeneralPower("nobody"), 0);
    // The general itself is accepted without a template; only its power record cannot be built.
    ASSERT_TRUE(generals.addCharacterGeneral(playerGeneral("t", 1999)));  // no template
    EXPECT_EQ(abilityData.getGeneralPowerDef("t"), nullptr);
    EXPECT_EQ(abilityData.getGeneralPowerDef(""), abilityData.getCharacterFightingPowerDef());
}

TEST_F(AbilityRecordsTest, AnAidesRefreshRebuildsItsHostAndCountsOnce)
{
    GeneralAideConfig slots;
    slots.generalId = 1001;
    // An aide of template 1002 passes 10 percent of its 1000 to a host of template 1001, which
    // rises from 100 to 200.
    slots.slots[0] = {10, pb::ATTACK, 1002, 10};
    generals.aideConfigMap[1001] = slots;
    addGeneral("h", 1, 100, {"a"});
    addGeneral("a", 2, 1000);

    // The aide's refresh builds its host too; a host first built that way has no equipment part.
    abilityData.refreshGeneralFightingAndAide("a", FIGHTING_REFRESH_EXCEPT_EQUIP);
    EXPECT_FLOAT_EQ(total("h"), 100 + 1000 * 0.1f);
    EXPECT_EQ(abilityData.getGeneralPowerDef("h")->equipPowerDef, nullptr);
    EXPECT_EQ(abilityData.getGeneralPowerDef("a")->equipPowerDef, nullptr);

    // The aide grows: its refresh rebuilds the host as well.
    generals.generalTemplateMap[1002].set_attack(2000);
    abilityData.refreshGeneralFightingAndAide("a", FIGHTING_REFRESH_ALL);
    EXPECT_FLOAT_EQ(total("h"), 300);
    EXPECT_NE(abilityData.getGeneralPowerDef("a")->equipPowerDef, nullptr);

    // The host first, its aide built on the way: the bonus still counts once.
    abilityData.clearPlayerState();
    // After the clear the host's record is built on demand. A bonus counted twice would give 500
    // instead of 100 + 200.
    EXPECT_FLOAT_EQ(total("h"), 300);
    EXPECT_FLOAT_EQ(total("a"), 2000);
}

TEST_F(AbilityRecordsTest, TheCharactersRecordPostsAndPopsItsRise)
{
    PowerPosts posts;
    charDef.set_level(3);
    GeneralAideConfig slots;
    slots.generalId = 1;
    // Index 1 is the second slot, which is why the aide goes into adjutant2ids. The slot names the
    // attribute the host receives: the aide has 40 attack and no defence, yet the character gains
    // 20 defence.
    slots.slots[1] = {50, pb::DEFENCE, 1003, 50};
    generals.aideConfigMap[1] = slots;
    addGeneral("a", 3, 40);
    charDef.set_adjutant2ids("a");

    abilityData.refreshCharacterPowerDef(false, FIGHTING_REFRESH_ALL);
    const FightingPowerDef& record = *abilityData.getCharacterFightingPowerDef();
    EXPECT_FLOAT_EQ(record.attack, 50);
    EXPECT_FLOAT_EQ(record.defence, 20);  // half the aide's 40
    // 50 attack in full and 20 defence divided by 5 make 54.
    EXPECT_FLOAT_EQ(record.total, 54);
    EXPECT_TRUE(views.popCodes.empty());

    generals.generalTemplateMap[1].set_attack(60);
    abilityData.refreshCharacterPowerDef(true, FIGHTING_REFRESH_EXCEPT_EQUIP);
    // Code -1 is the line of the total, which went from 54 to 64. The defence is still 20, so it
    // gets no line.
    EXPECT_EQ(views.popCodes, (std::vector<int>{pb::ATTACK, -1}));
    EXPECT_EQ(views.popAmounts, (std::vector<int>{10, 10}));
    EXPECT_EQ(posts.events, (std::vector<std::string>{"id ''", "id ''"}));
}

TEST_F(AbilityRecordsTest, TheMaxListKeepsTheFourStrongest)
{
    PowerPosts posts;
    addGeneral("a", 1, 300);
    addGeneral("b", 2, 100);
    addGeneral("c", 3, 200);
    // Fills the list from the stored generals, strongest first: 300, 200, 100. With fewer than
    // four generals it is simply shorter.
    abilityData.updateMaxGeneralPowerList();
    EXPECT_EQ(abilityData.m_maxPowerList, (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(posts.events, (std::vector<std::string>{"no object"}));

    addGeneral("d", 4, 250);
    abilityData.updateGeneralAbility("d", false, FIGHTING_REFRESH_ALL);
    EXPECT_EQ(abilityData.m_maxPowerList, (std::vector<std::string>{"a", "d", "c", "b"}));
    EXPECT_EQ(posts.events.back(), "id 'd'");

    // A fifth general replaces the weakest only when strictly stronger.
    addGeneral("e", 5, 100);
    abilityData.updateGeneralAbility("e", false, FIGHTING_REFRESH_ALL);
    EXPECT_EQ(abilityData.m_maxPowerList, (std::vector<std::string>{"a", "d", "c", "b"}));
    // At 400 the general beats the 100 of the weakest entry, pushes it out and is sorted to the
    // front.
    generals.generalTemplateMap[1005].set_attack(400);
    abilityData.updateGeneralAbility("e", false, FIGHTING_REFRESH_ALL);
    EXPECT_EQ(abilityData.m_maxPowerList, (std::vector<std::string>{"e", "a", "d", "c"}));
    EXPECT_TRUE(abilityData.isInMaxGeneralList("e"));
    EXPECT_FALSE(abilityData.isInMaxGeneralList("b"));
    EXPECT_FALSE(abilityData.isInMaxGeneralList(""));

    // The character's refresh does not enter the list.
    abilityData.updateGeneralAbility("", false, FIGHTING_REFRESH_ALL);
    EXPECT_EQ(abilityData.m_maxPowerList.size(), 4u);
}

TEST_F(AbilityRecordsTest, FormationListsAndTheLineUpTotals)
{
    PowerPosts posts;
    addGeneral("a", 1, 300);
    addGeneral("b", 2, 100);
    addGeneral("c", 3, 200);
    // The character's record is built up front, and its posts are cleared below so that the next
    // checks see the list updates alone.
    abilityData.refreshCharacterPowerDef(false, FIGHTING_REFRESH_ALL);  // total 50
    soldierRows = {{10001, soldier(10001, 1000)}};
    posts.events.clear();

    // Without formations: no lists, no posts; the totals are the character's alone.
    abilityData.updateCommonGeneralPowerList();
    abilityData.updateSportsGeneralPowerList();
    EXPECT_TRUE(posts.events.empty());
    EXPECT_EQ(abilityData.getCommonFightPower(), 50);
    EXPECT_EQ(abilityData.getSportsFightPower(), 50);

    CharacterProxy::getInstance()->storeBattleFormationConfig(formation(1, 10001, {"a", "", "c", ""}));
    abilityData.updateAllGeneralPowerlist();
    EXPECT_EQ(abilityData.m_commonPowerList, (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(abilityData.m_sportsPowerList.empty());
    EXPECT_EQ(posts.events, (std::vector<std::string>{"no object", "no object"}));  // common, max
    // 50 + 300 + 200, and 10 % of the summed attack 550 for the soldier.
    EXPECT_EQ(abilityData.getCommonFightPower(), 550 + 55);
    EXPECT_FLOAT_EQ(abilityData.getGeneralListBasePowerDef(FIGHTING_POWER_COMMON)->attack, 550);
    // While there is no formation 2 the sports total falls back to formation 1, although the
    // sports list itself stays empty.
    EXPECT_EQ(abilityData.getSportsFightPower(), 605);  // no formation 2

    CharacterProxy::getInstance()->storeBattleFormationConfig(formation(2, 0, {"b"}));
    abilityData.updateSportsGeneralPowerList();
    EXPECT_EQ(abilityData.getSportsFightPower(), 150);
    EXPECT_FLOAT_EQ(abilityData.getSoldierPower(0, FIGHTING_POWER_SPORTS), 0);
    EXPECT_FLOAT_EQ(abilityData.getSoldierPower(999, FIGHTING_POWER_SPORTS), 0);

    // Any chosen set: an empty id is the character, counted once more.
    const FightingPowerDef chosen = abilityData.byGeneralsGetFightPower({"a", "", "ghost"}, 10001);
    // The character counts by itself and again for the empty id, 50 each; the unknown ghost adds
    // nothing.
    EXPECT_FLOAT_EQ(chosen.attack, 300 + 50 + 50);
    EXPECT_FLOAT_EQ(chosen.total, 400 + 40);
    // The result is a sum that belongs to no single general, hence the empty id and the absent
    // equipment part.
    EXPECT_TRUE(chosen.generalId.empty());
    EXPECT_EQ(chosen.equipPowerDef, nullptr);
    EXPECT_FLOAT_EQ(abilityData.byGeneralsGetFightPower({"b"}, 0).total, 150);
}

TEST_F(AbilityRecordsTest, TheBestSoldierIsOneThePlayerMayField)
{
    addGeneral("a", 1, 950);
    abilityData.refreshCharacterPowerDef(false, FIGHTING_REFRESH_ALL);
    abilityData.updateMaxGeneralPowerList();
    charDef.set_level(10);
    charDef.set_viplevel(2);
    // At level 10 and VIP 2, kinds 2 and 3 are out. Kind 4 needs exactly 10 and 2 and passes, so
    // the limits are inclusive; its 1500 beats the 1000 of kind 1.
    soldierRows = {{1, soldier(1, 1000)},
                   {2, soldier(2, 2000, 0, 3)},   // VIP 3 needed
                   {3, soldier(3, 3000, 11, 0)},  // a level above the character's
                   {4, soldier(4, 1500, 10, 2)},
                   {5, soldier(5, 1500, 0, 0)}};  // no better than 4: the first best stays
    // The number returned is the template id of the best kind, not its power.
    EXPECT_FLOAT_EQ(abilityData.getMaxSoldierFighting(), 4);
    EXPECT_EQ(abilityData.getMaxFightPower(), 1000 + 150);
    charDef.set_viplevel(3);
    EXPECT_FLOAT_EQ(abilityData.getMaxSoldierFighting(), 2);
    soldierRows.clear();
    EXPECT_FLOAT_EQ(abilityData.getMaxSoldierFighting(), 0);
    EXPECT_EQ(abilityData.getMaxFightPower(), 1000);
}

}  // namespace
