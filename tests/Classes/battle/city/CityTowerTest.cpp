#include "CityFixture.h"

#include "battle/base/BulletManager.h"
#include "battle/base/LinkedList.h"
#include "battle/city/CityView.h"
#include "battle/soldier/Soldier.h"

#include <memory>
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

}  // namespace
