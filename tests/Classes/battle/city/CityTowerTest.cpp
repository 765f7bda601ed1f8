#include "CityFixture.h"

#include "BattleTraces.h"
#include "MarkTemplates.h"
#include "battle/base/BulletManager.h"
#include "battle/base/LinkedList.h"
#include "battle/city/CityView.h"
#include "battle/player/BattleGeneral.h"
#include "battle/player/SkillState.h"
#include "battle/soldier/Soldier.h"
#include "pb/skill.pb.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

class CityTowerTest : public CityFixture {
protected:
    static constexpr int kTowerTemplate = 302;
    static constexpr int kBullet = 77;

    void SetUp() override
    {
        attack = 100;
        start(2, kOpen);
        pb::CityDef tower;
        tower.set_cityid(kTowerTemplate);
        tower.set_citytype(pb::CityDef::tower_single_attack);
        tower.set_maxsoldiers(50);
        tower.set_defsoldiers(20);
        tower.set_bulletid(kBullet);
        tower.set_attackradius(100);
        tower.set_fireinterval(1000);
        tower.set_attacktargetforce(8);
        tower.mutable_battleproperty()->set_attack(100);
        registry()->addCityDefInfo(tower);
        bullet.set_bulletid(kBullet);
        bullet.set_flyresource("arrow");
        bullet.set_flyspeed(10);
        bullet.set_harm(1);
        bullet.set_harmradius(30);
        bullet.set_towerharmmultiply(1);
        bullet.set_attacktarget(8);
        registry()->addBulletDefInfo(bullet);
        CCity* made = CCity::create(map, 4, kTowerTemplate);
        made->init(300, 250);
        map->addCity(made);
        made->addToWorld();
    }

    pb::BulletDef bullet;
};

// Blue's tower 100 points off red's road fires once a second (every 26th
// step: the interval runs out on the 25th addition, and the shot restarts
// it) at the first unit in range; each projectile takes 9 steps to fly and
// harms 1 + 2 (the tower's attack against no defence) to its target and
// the units within 30 points of the impact. Four volleys wipe the three
// units out.
TEST_F(CityTowerTest, ATowerFiresVolleysAtTheUnitsPassingInRange)
{
    city(1)->playerEnter(red, 0);
    city(4)->playerEnter(blue, 0);
    steps(30);
    order("red", 1, 3);
    const struct {
        int frame;
        int bullets;
        double soldiers;
        unsigned int units;
    } table[] = {{155, 0, 10, 3}, {156, 1, 10, 3}, {164, 1, 10, 3}, {165, 0, 7, 3}, {182, 1, 7, 3},
                 {188, 0, 4, 3},  {234, 1, 1, 3},  {241, 0, 0, 3},  {267, 0, 0, 0}};
    for (const auto& row : table) {
        steps(row.frame - static_cast<int>(clock()->getFrameCount()));
        EXPECT_EQ(CBulletManager::shareBulletManager()->getBullets()->size(), row.bullets) << row.frame;
        EXPECT_EQ(soldiersOnMap(), row.units) << row.frame;
        forEachContent<CSoldier>(map->getSoldiers(), [&row](CSoldier* unit) {
            EXPECT_EQ(unit->getCurSoldiers(), row.soldiers) << row.frame;
        });
    }
    EXPECT_EQ(blue->getKillArmyCount(), 3u);
}

// A target under the tower's muzzle makes a curve without a length: the
// projectile does not fly but hits in its first step.
TEST_F(CityTowerTest, AProjectileWithoutACurveHitsAtOnce)
{
    city(4)->playerEnter(blue, 0);
    auto* unit = new CSoldier(9, nullptr, map);
    unit->autorelease();
    unit->setOwner(red);
    unit->init(10, 23, 69, "", false);
    unit->setXPos(city(4)->getXPos());
    unit->setYPos(city(4)->getYPos());
    CBulletManager* bullets = CBulletManager::shareBulletManager();
    bullets->fire(kBullet, city(4), unit);
    ASSERT_EQ(bullets->getBullets()->size(), 1);
    bullets->syncUpdate(0);
    EXPECT_EQ(bullets->getBullets()->size(), 0);
    EXPECT_EQ(unit->getCurSoldiers(), 7);
}

// A pit trap on red's road springs on the first unit in range, cools down
// for its interval (25 steps: 24 additions of 1/24 s stay below 1 s), is
// armed again in the step its cooling ends without springing in it, and
// springs again in the next.
TEST_F(CityTowerTest, APitTrapSpringsCoolsDownAndIsArmedAgain)
{
    struct Pictures : CityViews {
        struct View : CityView {
            explicit View(std::vector<int>& springs) : springs(springs) {}
            void switchTrigerAnim() override
            {
                springs.push_back(static_cast<int>(CSyncManager::sharedSyncManager()->getFrameCount()));
            }
            std::vector<int>& springs;
        };
        std::unique_ptr<CityView> createCityView(CCity&) override { return std::make_unique<View>(springs); }
        std::vector<int> springs;
    } pictures;
    CityViews::install(&pictures);
    pb::CityDef pit;
    pit.set_cityid(303);
    pit.set_citytype(pb::CityDef::tower_pitfall_no_cooldown);
    pit.set_maxsoldiers(50);
    pit.set_bulletid(kBullet);
    pit.set_attackradius(100);
    pit.set_fireinterval(1000);
    pit.set_attacktargetforce(8);
    registry()->addCityDefInfo(pit);
    CCity* trap = CCity::create(map, 5, 303);
    trap->init(300, 250);
    map->addCity(trap);
    trap->addToWorld();
    CityViews::install(nullptr);
    city(1)->playerEnter(red, 0);
    trap->playerEnter(blue, 0);
    steps(30);
    order("red", 1, 3);
    steps(300);
    ASSERT_GE(pictures.springs.size(), 3u);
    EXPECT_EQ(pictures.springs[1] - pictures.springs[0], 26);
    EXPECT_EQ(pictures.springs[2] - pictures.springs[1], 26);
    EXPECT_GT(blue->getCityKillEnemy() + blue->getKillArmyCount(), 0) << "its hits land";
}

// The battle's debug switches, put back as they were at the end.
class DebugFlagsTest : public CityTowerTest {
protected:
    void SetUp() override
    {
        CityTowerTest::SetUp();
        traces.emplace();
    }
    void TearDown() override
    {
        traces.reset();
        CityTowerTest::TearDown();
    }

    // Red from city 1 past blue's tower to its city 3; red from city 3
    // (queued for a frame) and blue from city 2 at once, so that their units
    // meet and fight; at last, without conscription, red from city 3 against
    // blue's city 2, cut down to 5 soldiers, which falls.
    void play()
    {
        city(1)->playerEnter(red, 0);
        city(3)->playerEnter(red, 0);
        city(2)->playerEnter(blue, 0);
        city(4)->playerEnter(blue, 0);
        steps(30);
        order("red", 1, 3);
        order("blue", 2, 3);
        auto* away = new CSoldierOptMsg();
        away->charId = "red";
        away->fromMapCityId = 3;
        away->toMapCityId = 2;
        clock()->dispatchFrameMessage(away, clock()->getFrameCount() + 1);
        steps(270);
        map->getSwitches().closeSoldierConscribe = true;
        city(2)->luaSetCityCurSoldiers(5);
        order("red", 3, 2);
        steps(300);
        ASSERT_EQ(city(2)->getOwner(), red);
    }

    std::optional<BattleTraces> traces;
    battle::BattleDebugFlag* const flags = battle::BattleDebugFlag::getInstance();
};

// Each trace switch, on alone, writes its own lines and none of another's;
// at the switches' initial values nothing is traced at all, and no switch
// changes the battle.
TEST_F(DebugFlagsTest, EachTraceSwitchTracesItsLinesAndNoneChangesTheBattle)
{
    const struct {
        bool battle::BattleDebugFlag::*flag;
        std::vector<const char*> tags;
    } switches[] = {
        {&battle::BattleDebugFlag::m_bLogSync,
         {"syncUpdate", "registerProcessor=>1", "city-set-soldiers", "set_owner_null"}},
        {&battle::BattleDebugFlag::m_bLogArrive, {"soldier-arrive"}},
        {&battle::BattleDebugFlag::m_bLogBulletFire, {"fire"}},
        {&battle::BattleDebugFlag::m_bLogBullet, {"bullet-init", "bullet-sync", "bullet-hit"}},
        {&battle::BattleDebugFlag::m_bDebugNet, {"dispatchFrameMessage", "city-sendtroop", "city-soldier-count"}},
        {&battle::BattleDebugFlag::m_bLogAttack, {"arrive_state_exec=>1"}},
        {&battle::BattleDebugFlag::m_bLogSoldierState,
         {"march_state_enter", "battle_state_enter", "battle_state_exit", "arrive_state_enter", "death_state_enter",
          "death_state_exec=>1"}},
    };
    play();
    EXPECT_EQ(BattleTraces::all(), std::vector<std::string>{});
    const uint64_t untraced = clock()->stateHash();

    for (const auto& on : switches) {
        SCOPED_TRACE(on.tags.front());
        TearDown();
        SetUp();
        flags->*on.flag = true;
        flags->m_bQuietDispatch = false;
        play();
        for (const auto& row : switches) {
            for (const char* tag : row.tags) {
                if (&row == &on) {
                    EXPECT_GT(BattleTraces::of(tag), 0u) << tag;
                } else {
                    EXPECT_EQ(BattleTraces::of(tag), 0u) << tag << " traced under another switch";
                }
            }
        }
        EXPECT_EQ(clock()->stateHash(), untraced);
    }

    // Each queued message is traced once, but under the quiet switch.
    const size_t traced = BattleTraces::of("dispatchFrameMessage");
    flags->m_bDebugNet = true;
    flags->m_bQuietDispatch = false;
    clock()->dispatchFrameMessage(new CSoldierOptMsg(), clock()->getFrameCount() + 1);
    EXPECT_EQ(BattleTraces::of("dispatchFrameMessage"), traced + 1);
    flags->m_bQuietDispatch = true;
    clock()->dispatchFrameMessage(new CSoldierOptMsg(), clock()->getFrameCount() + 1);
    EXPECT_EQ(BattleTraces::of("dispatchFrameMessage"), traced + 1) << "the quiet switch keeps it out";
}

// With no projectiles the tower still picks its targets, but what it fires
// makes no projectile and harms no one.
TEST_F(DebugFlagsTest, WithoutProjectilesATowerHarmsNoOne)
{
    flags->m_bNoBullets = true;
    flags->m_bLogBulletFire = true;
    city(1)->playerEnter(red, 0);
    city(4)->playerEnter(blue, 0);
    steps(30);
    order("red", 1, 3);
    for (int step = 0; step < 210; ++step) {
        steps(1);
        ASSERT_EQ(CBulletManager::shareBulletManager()->getBullets()->size(), 0) << clock()->getFrameCount();
    }
    EXPECT_GT(BattleTraces::of("fire"), 0u) << "it fired";
    EXPECT_EQ(soldiersOnMap(), 3u);
    forEachContent<CSoldier>(map->getSoldiers(), [](CSoldier* unit) { EXPECT_EQ(unit->getCurSoldiers(), 10); });
    EXPECT_EQ(blue->getKillArmyCount(), 0u);
}

}  // namespace

namespace {

class CityProjectileTest : public CityTowerTest {
protected:
    // A red unit standing `distance` points right of blue's tower.
    CSoldier* target(double distance, double soldiers = 10)
    {
        auto* unit = new CSoldier(++serial, nullptr, map);
        unit->autorelease();
        unit->setOwner(red);
        unit->init(soldiers, 23, 69, "", false);
        unit->setXPos(city(4)->getXPos() + distance);
        unit->setYPos(city(4)->getYPos());
        return unit;
    }

    // Fires row `bulletId` at `unit` and keeps the projectile after its hit.
    CSyncBullet* fire(int bulletId, CSoldier* unit)
    {
        CBulletManager* bullets = CBulletManager::shareBulletManager();
        bullets->fire(bulletId, city(4), unit);
        CSyncBullet* fired = nullptr;
        forEachContent<CSyncBullet>(bullets->getBullets(), [&fired](CSyncBullet* bullet) { fired = bullet; });
        if (fired != nullptr) {
            fired->retain();
            kept.push_back(fired);
        }
        return fired;
    }

    void TearDown() override
    {
        for (CSyncBullet* bullet : kept) {
            bullet->release();
        }
        CityTowerTest::TearDown();
    }

    unsigned int serial = 100;
    std::vector<CSyncBullet*> kept;
};

// Whether a projectile flies is its row's: with a flight resource (no
// picture is loaded in the logic) it flies its steps and hits in the step
// after the last; without one it lands at its first step point in its
// first step. A curve of no length (a target at the muzzle) or over 10000
// points is not flown: it hits in its first step without moving.
TEST_F(CityProjectileTest, AProjectileFliesByItsRowAndItsCurve)
{
    city(4)->playerEnter(blue, 0);
    bullet.set_bulletid(kBullet + 1);
    bullet.set_flyresource("");
    registry()->addBulletDefInfo(bullet);
    const struct {
        const char* name;
        int bulletId;
        double distance;
        bool flies;
    } cases[] = {
        {"a row with a flight resource", kBullet, 80, true},
        {"a row without", kBullet + 1, 80, false},
        {"a target at the muzzle", kBullet, 0, false},
        {"a curve too long", kBullet, 12000, false},
    };
    CVector2D firstPoint;
    for (const auto& row : cases) {
        CSoldier* unit = target(row.distance);
        CSyncBullet* flying = fire(row.bulletId, unit);
        ASSERT_NE(flying, nullptr) << row.name;
        unsigned int stepsToHit = 0;
        CVector2D first;
        while (!flying->isHit() && stepsToHit < 100) {
            CBulletManager::shareBulletManager()->syncUpdate(0);
            if (++stepsToHit == 1) {
                first = flying->getPosition();
            }
        }
        EXPECT_EQ(unit->getCurSoldiers(), 7) << row.name;
        EXPECT_EQ(CBulletManager::shareBulletManager()->getBullets()->size(), 0) << row.name;
        if (row.flies) {
            EXPECT_GT(flying->getTotalSteps(), 1u) << row.name;
            EXPECT_EQ(stepsToHit, flying->getTotalSteps() + 1) << row.name;
            firstPoint = first;
        } else if (row.bulletId == kBullet + 1) {
            EXPECT_EQ(stepsToHit, 1u) << row.name;
            EXPECT_EQ(flying->getPosition().x, firstPoint.x) << row.name;
            EXPECT_EQ(flying->getPosition().y, firstPoint.y) << row.name;
        } else {
            EXPECT_EQ(stepsToHit, 1u) << row.name;
            EXPECT_EQ(flying->getPosition().x, 0) << row.name;
            EXPECT_EQ(flying->getPosition().y, 0) << row.name;
            EXPECT_TRUE(std::isnan(flying->getCurveLength()) || flying->getCurveLength() > 10000) << row.name;
        }
    }
}

// Which towers fire at a red unit standing in their range: every tower
// type (the pit-fall tower 11 among them) unless the unit carries a state
// the row names as immunity, or a stationed general has made the city both
// a store and a windmill. Each case stands apart from the others.
TEST_F(CityProjectileTest, TowersSpareImmuneUnitsAndCitiesAGeneralTurnedToStoreAndWindmill)
{
    MarkTemplates marks;
    BattleTemplates::install(&marks);
    bullet.set_bulletid(kBullet + 1);
    bullet.set_flyresource("");
    registry()->addBulletDefInfo(bullet);
    const ConscribeGeneralCityDef store;
    const SynthesizeGeneralCityDef windmill;
    const struct {
        const char* name;
        pb::CityDef::CityType type;
        bool immune;
        bool storeAndWindmill;
        bool storeOnly;
        double left;
    } cases[] = {
        {"a single-attack tower", pb::CityDef::tower_single_attack, false, false, false, 7},
        {"a pit-fall tower", pb::CityDef::tower_pitfall, false, false, false, 7},
        {"an immune unit", pb::CityDef::tower_single_attack, true, false, false, 10},
        {"a store and windmill", pb::CityDef::tower_single_attack, false, true, false, 10},
        {"a store alone", pb::CityDef::tower_single_attack, false, false, true, 7},
    };
    std::vector<CSoldier*> units;
    std::vector<CBattleGeneral*> generals;
    unsigned int id = 10;
    for (const auto& row : cases) {
        pb::CityDef def = *registry()->getCityDefInfo(kTowerTemplate);
        def.set_cityid(static_cast<int>(id));
        def.set_citytype(row.type);
        def.set_bulletid(kBullet + 1);
        def.set_iscanentergeneral(true);
        def.add_attacktargetnothavestateid(0);
        def.add_attacktargetnothavestateid(55);
        registry()->addCityDefInfo(def);
        CCity* tower = CCity::create(map, id, id);
        tower->init(100 + 220 * (id - 10), 50);
        map->addCity(tower);
        tower->addToWorld();
        tower->playerEnter(blue, 0);
        if (row.storeAndWindmill || row.storeOnly) {
            pb::BattlePlayerGeneralDef info;
            info.set_generalid("g" + std::to_string(id));
            auto* general = new CBattleGeneral(info);
            general->setOwner(blue);
            generals.push_back(general);
            tower->generalEnter(general, true);
            tower->setConscribeGeneralCityInfo(&store);
            tower->setSynthesizeGeneralCityInfo(row.storeAndWindmill ? &windmill : nullptr);
        }
        CSoldier* unit = target(0);
        unit->setXPos(tower->getXPos() + 50);
        unit->setYPos(tower->getYPos());
        if (row.immune) {
            unit->addSkillState(55, 0.0, nullptr);
        }
        unit->addToWorld();
        unit->setSoldierActive(true);
        units.push_back(unit);
        ++id;
    }
    steps(30);
    for (size_t i = 0; i < units.size(); ++i) {
        EXPECT_EQ(units[i]->getCurSoldiers(), cases[i].left) << cases[i].name;
    }
    for (unsigned int city = 10; city < id; ++city) {
        map->getCity(city)->generalLeave();
    }
    for (CBattleGeneral* general : generals) {
        general->release();
    }
    BattleTemplates::install(nullptr);
}

// The curve parameter of an arc length comes from a bounded Newton
// iteration: at every step of a flight it settles on the root within the
// bound; asked for a length far beyond the curve, where it would crawl
// towards a root at t of 1e15 for long, or for no length at all, it ends.
TEST_F(CityProjectileTest, TheArcLengthInversionIsBoundedAndExact)
{
    city(4)->playerEnter(blue, 0);
    CSyncBullet* flying = fire(kBullet, target(300));
    ASSERT_NE(flying, nullptr);
    CBulletManager::shareBulletManager()->syncUpdate(0);
    const double length = flying->getCurveLength();
    const unsigned int total = flying->getTotalSteps();
    ASSERT_GT(total, 10u);
    for (unsigned int step = 1; step <= total; ++step) {
        const double t0 = static_cast<double>(step) / total;
        EXPECT_NEAR(flying->L(flying->invertL(t0, t0 * length)), t0 * length, 1e-6) << step;
    }
    const double far = flying->invertL(0.5, 1e30);
    EXPECT_TRUE(std::isfinite(far));
    EXPECT_GT(far, 1);
    EXPECT_TRUE(std::isnan(flying->invertL(0.5, std::nan(""))));
}

// A hit's harm is raised by the tower's projectile bonus, then by its rate;
// a survivor takes the row's state, a unit killed takes none and counts as
// a kill of the tower's owner.
TEST_F(CityProjectileTest, AHitIsRaisedByTheTowersStatesAndMarksTheSurvivors)
{
    city(4)->playerEnter(blue, 0);
    bullet.set_bulletid(kBullet + 2);
    bullet.set_flyresource("");
    bullet.set_attachstateid(55);
    registry()->addBulletDefInfo(bullet);
    MarkTemplates marks;
    BattleTemplates::install(&marks);
    const struct {
        const char* name;
        double soldiers;
        double bonus;
        double rate;
        double left;
        bool marked;
        unsigned int kills;
    } cases[] = {
        {"plain", 10, 0, 0, 7, true, 0},
        {"bonus and rate", 10, 2, 50, 10 - (3 + 2) * 1.5, true, 0},
        {"lethal", 2, 0, 0, 0, false, 1},
    };
    for (const auto& row : cases) {
        auto* boost = new CSkillState();
        boost->setAttachBulletHarm(row.bonus);
        boost->setAttachBulletHarmRate(row.rate);
        city(4)->addSkill(boost);
        CSoldier* unit = target(80, row.soldiers);
        ASSERT_NE(fire(kBullet + 2, unit), nullptr) << row.name;
        CBulletManager::shareBulletManager()->syncUpdate(0);
        EXPECT_DOUBLE_EQ(unit->getCurSoldiers(), row.left) << row.name;
        EXPECT_EQ(unit->isHasSkillState(55), row.marked) << row.name;
        EXPECT_EQ(blue->getKillArmyCount(), row.kills) << row.name;
        city(4)->removeSkill(0);
    }
    BattleTemplates::install(nullptr);
}

}  // namespace
