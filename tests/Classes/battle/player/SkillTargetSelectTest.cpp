// Target selection and condition checks on the small battle: red holds
// city 1, blue city 3, city 2 is neutral; units stand on the map.
#include "SkillFixture.h"
#include "battle/player/SkillCondCheck.h"
#include "battle/player/SkillTargetSelect.h"
#include "cocoa/VLArray.h"

namespace {

class SkillTargetSelectTest : public SkillFixture {
protected:
    void SetUp() override
    {
        SkillFixture::SetUp();
        city(1)->playerEnter(red, 50);
        city(3)->playerEnter(blue, 50);
        green = side("green", 1);
    }

    // The units a target text selects for a skill of city 1 triggered by
    // `source`: the primary list, then the secondary list.
    std::vector<vela::VLObject*> select(const char* text, CSkillOwner* holder, CSkillOwner* source = nullptr)
    {
        std::vector<std::unique_ptr<SkillTarget>> targets;
        parseTargetInfoList(text, targets);
        auto* skill = new CSkill();
        skill->autorelease();
        skill->onAdded(holder);
        vela::VLArray* primary = vela::VLArray::create();
        vela::VLArray* secondary = vela::VLArray::create();
        CSkillTargetSelect::selectTarget(targets[0].get(), skill, primary, secondary, source);
        lastSecondary = secondary->count();
        std::vector<vela::VLObject*> units(primary->begin(), primary->end());
        units.insert(units.end(), secondary->begin(), secondary->end());
        return units;
    }

    CBattlePlayer* green = nullptr;
    unsigned int lastSecondary = 0;
};

}  // namespace

TEST_F(SkillTargetSelectTest, ForceBitsCompareCharactersAndTeams)
{
    struct Case {
        CBattlePlayer* other;
        unsigned int force;
        bool accepted;
    } cases[] = {
        {nullptr, 1, true}, {nullptr, 14, false}, {nullptr, 0, false}, {red, 2, true},
        {red, 12, false},   {green, 4, true},     {green, 8, false},   {blue, 8, true},
        {blue, 6, false},   {blue, 14, true},     {red, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.force);
        EXPECT_EQ(CSkillTargetSelect::isTargetForce(red, c.other, c.force), c.accepted);
    }
    // The new player's story: only its character's units and neutral ones.
    map->getSwitches().newHandlerStory = true;
    EXPECT_FALSE(CSkillTargetSelect::isTargetForce(red, red, 2));
    EXPECT_TRUE(CSkillTargetSelect::isTargetForce(red, nullptr, 1));
}

TEST_F(SkillTargetSelectTest, GroupsSelectTheirUnits)
{
    CSoldier* near = unit(blue, 10, 110, 110);
    CSoldier* far = unit(blue, 10, 900, 600);
    CSoldier* own = unit(red, 10, 120, 120);
    const double x = city(1)->getXPos();
    const double y = city(1)->getYPos();
    near->setXPos(x + 30);
    near->setYPos(y);
    own->setXPos(x - 20);
    own->setYPos(y);
    struct Case {
        const char* text;
        std::vector<vela::VLObject*> units;
        unsigned int secondary;
    } cases[] = {
        // The whole map: soldiers in their order, then cities in map order.
        {"0, ,3 8", {near, far, city(3)}, 0},
        {"0, ,2 1", {city(2)}, 0},
        {"0, ,3 2", {own, city(1)}, 0},
        // The owner's city, then units of enemies within 100 of it.
        {"1,range 100,1 8", {city(1), near}, 1},
        {"1,range 100,1 8 0", {near}, 1},
        // By distance: the nearest enemy unit, then the next.
        {"1,distance 2,1 8", {city(1), near, far}, 2},
        // No first target: no second selection either.
        {"16,range 5000,1 8", {}, 0},
        {"0,range 5000,1 8", {}, 0},
        // A negative radius reads as more than four thousand million.
        {"1,range -1,1 8", {city(1), near, far}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(select(c.text, city(1)), c.units);
        EXPECT_EQ(lastSecondary, c.secondary);
    }
    // The trigger source's soldier and its city.
    EXPECT_EQ(select("16", city(1), near), std::vector<vela::VLObject*>{near});
    EXPECT_EQ(select("8", city(3), city(1)), std::vector<vela::VLObject*>{city(1)});
}

// Surplus units go by draws of call id 10, the primary list first.
TEST_F(SkillTargetSelectTest, TheTotalLimitEmptiesThePrimaryListFirst)
{
    for (int i = 0; i < 2; ++i) {
        CSoldier* made = unit(blue, 10);
        made->setXPos(city(1)->getXPos() + 10);
        made->setYPos(city(1)->getYPos());
    }
    registry()->setRandomSeed(1, 2);
    std::vector<vela::VLObject*> units = select("3,range 200,1 8 1 2", city(1));
    EXPECT_EQ(units.size(), 2u);
    EXPECT_EQ(lastSecondary, 2u);
    // One draw for the one first target removed.
    const double next = registry()->randomNumber(5);
    registry()->setRandomSeed(1, 2);
    registry()->randomUint(10, 1);
    EXPECT_EQ(registry()->randomNumber(5), next);
}

TEST_F(SkillTargetSelectTest, ConditionsTestUnits)
{
    CSoldier* troop = unit(blue, 49.5);
    troop->setMaxSoldiers(200);
    city(1)->setCurSoldiers(50, false);
    tables.state(90, 3000);
    troop->addSkillState(90, 0, nullptr);
    struct Case {
        const char* cond;
        CSkillOwner* unit;
        bool passes;
    } cases[] = {
        {"rate 100", nullptr, true},
        {"rate", city(1), false},
        {"less_soldiers 50", city(1), false},
        {"less_soldiers 50", troop, true},
        {"less_soldiers 10 0", troop, false},
        {"less_soldiers 0 30", troop, true},
        {"less_soldiers 10 30", troop, true},
        {"greater_soldiers 40", troop, true},
        {"greater_soldiers 0 30", troop, false},
        {"less_soldiers 60", nullptr, false},
        {"nostate 90", troop, false},
        {"nostate 91", troop, true},
        {"nostate 0", troop, false},
        {"nostate x", troop, false},
        {"need_city_type 1", city(1), false},
        {"need_city_type 4", city(1), false},
        {"need_city_type 1", troop, false},
        {"anything 1", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cond);
        std::unique_ptr<SkillCond> cond = parseCond(c.cond);
        EXPECT_EQ(CSkillCondCheck::checkSkillCond(cond.get(), nullptr, c.unit), c.passes);
    }
    // Only a chance draws: once per call with a parameter.
    registry()->setRandomSeed(5, 6);
    std::unique_ptr<SkillCond> rate = parseCond("rate 50");
    std::unique_ptr<SkillCond> other = parseCond("nostate 91");
    CSkillCondCheck::checkSkillCond(rate.get(), nullptr, troop);
    CSkillCondCheck::checkSkillCond(other.get(), nullptr, troop);
    const double next = registry()->randomNumber(4);
    registry()->setRandomSeed(5, 6);
    registry()->randomNumber(4);
    EXPECT_EQ(registry()->randomNumber(4), next);
}
