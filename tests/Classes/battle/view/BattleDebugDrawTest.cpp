#include "battle/view/BattleDebugDraw.h"

#include "battle/BattleDataManager.h"
#include "battle/base/collision/CollisionEntity.h"
#include "battle/base/collision/CollisionManager.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/map/MapLayer.h"
#include "battle/utils/algorithm/PathFinder.h"

#include "WindowDrawTest.h"
#include "cocoa/VLAutoreleasePool.h"
#include "pb/battle.pb.h"

#include <functional>

namespace {

using Pixel = vela::test::GLTestContext::Pixel;

// The overlays drawn over a 32 x 32 window whose points are pixels.
class BattleDebugDrawTest : public vela::test::WindowDrawTest {
protected:
    void TearDown() override
    {
        vela::VLPoolManager::sharedPoolManager()->pop();
        WindowDrawTest::TearDown();
    }

    // Whether a pixel within one of (x, y) matches: lines fall on either
    // side of a pixel edge.
    bool near(int x, int y, const std::function<bool(const Pixel&)>& match) const
    {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (match(pixel(x + dx, y + dy))) {
                    return true;
                }
            }
        }
        return false;
    }
    static bool dark(const Pixel& p) { return p.r < 40 && p.g < 40 && p.b < 40; }
    static bool blue(const Pixel& p) { return p.b > 200 && p.r < 40 && p.g < 40; }
    static bool green(const Pixel& p) { return p.g > 200 && p.r < 40 && p.b < 40; }
};

TEST_F(BattleDebugDrawTest, BlockedPathCellsAreRingedInOrange)
{
    // 4 x 4 cells of 10 points, columns from their top row down: (1, 1) is blocked.
    pb::MapDef map;
    map.set_mapwidth(40);
    map.set_mapheight(40);
    map.set_mapblockdata("0,0,0,0,0,0,1,0");
    PathFinder paths;
    paths.init(map);
    ASSERT_TRUE(paths.isBlocked(1, 1));
    battle::drawBlockedCells(paths);
    auto orange = [](const Pixel& p) { return p.r > 200 && p.g > 90 && p.g < 150 && p.b < 60; };
    EXPECT_TRUE(near(20, 15, orange));
    EXPECT_TRUE(near(15, 20, orange));
    EXPECT_TRUE(dark(pixel(15, 15)));    // a ring, not a disc
    EXPECT_FALSE(near(30, 25, orange));  // where the open cell (2, 2) would be ringed
}

// One cell of the world holds a body at (16, 16) whose collision radius is 6
// and eye radius 12; the clock draws its bodies alone.
TEST_F(BattleDebugDrawTest, TheWorldShowsItsCellsAndBodiesTheClockItsBodies)
{
    CSyncManager* clock = CSyncManager::sharedSyncManager();
    clock->init(nullptr);
    auto* world = new CCollisionManager();
    ASSERT_TRUE(world->init(100, 100));
    CCollisionManager::setCurrent(world);
    auto* body = new CCollisionEntity();
    body->setPosition(CVector2D(16, 16));
    body->setCollisionRadius(6);
    body->setEyeRadius(12);
    body->addToWorld();

    battle::drawCollisionWorld(*world);
    auto red = [](const Pixel& p) { return p.r > 200 && p.g < 40 && p.b < 40; };
    EXPECT_TRUE(red(pixel(16, 16)));  // the occupied cell is filled
    EXPECT_TRUE(near(22, 16, blue));
    EXPECT_TRUE(near(28, 16, green));
    EXPECT_TRUE(near(0, 5, [](const Pixel& p) { return p.r > 100 && p.g > 100 && p.b > 100; }));  // its outline

    glClear(GL_COLOR_BUFFER_BIT);
    battle::drawClock(*clock);
    EXPECT_TRUE(near(22, 16, blue));
    EXPECT_TRUE(near(28, 16, green));
    EXPECT_TRUE(dark(pixel(16, 16)) && dark(pixel(0, 5)));

    body->removedFromWorld();
    body->release();
    world->release();
    clock->clear();
}

// A city at (16, 16) that fires 12 points far: its range in the tower's
// green is an ellipse as wide as its sight's circle and half as tall.
TEST_F(BattleDebugDrawTest, ACityDrawsItsRangeAsAFlatEllipseOverItsBody)
{
    pb::CityDef def;
    def.set_cityid(77);
    def.set_citytype(pb::CityDef::common_small_sized);
    def.set_attackradius(12);
    CBattleDataManager::sharedBattleDataManager()->addCityDefInfo(def);
    pb::MapDef mapDef;
    mapDef.set_mapwidth(100);
    mapDef.set_mapheight(100);
    CMapLayer* map = CMapLayer::create(2, mapDef);
    map->retain();
    CCity* city = CCity::create(map, 1, 77);
    ASSERT_NE(city, nullptr);
    city->setPosition(CVector2D(16, 16));

    battle::drawCity(*city);
    auto range = [](const Pixel& p) { return p.g > 200 && p.r > 30 && p.r < 90 && p.b > 80 && p.b < 140; };
    EXPECT_TRUE(near(16, 22, range));
    EXPECT_TRUE(near(16, 10, range));
    EXPECT_TRUE(near(4, 16, range));
    EXPECT_TRUE(near(28, 16, range));
    EXPECT_FALSE(near(16, 28, range));
    EXPECT_TRUE(near(16, 28, green)) << "the sight's circle";
    map->finish();
    map->release();
}

}  // namespace
