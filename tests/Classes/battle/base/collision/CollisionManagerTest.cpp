#include "battle/base/collision/CollisionManager.h"

#include "battle/base/LinkedList.h"
#include "battle/base/collision/CollisionEntity.h"
#include "battle/base/collision/CollisionGrid.h"
#include "battle/base/collision/CollisionUtils.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "cocoa/VLAutoreleasePool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// A body that reports its destruction.
class Body : public CCollisionEntity {
public:
    Body(double x, double y, double collision, double eye, bool* destroyed = nullptr) : destroyed(destroyed)
    {
        setXPos(x);
        setYPos(y);
        setCollisionRadius(collision);
        setEyeRadius(eye);
    }
    ~Body() override
    {
        if (destroyed) {
            *destroyed = true;
        }
    }
    bool* destroyed;
};

class CollisionManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        CSyncManager::sharedSyncManager()->init(nullptr);
        manager->init(1200, 720);
        CCollisionManager::setCurrent(manager);
    }
    void TearDown() override
    {
        for (Body* body : made) {
            body->release();
        }
        manager->release();
        CSyncManager::sharedSyncManager()->clear();
        vela::VLPoolManager::sharedPoolManager()->pop();
        EXPECT_EQ(CCollisionManager::current(), nullptr);
    }
    // A body in the world; the test keeps one reference.
    Body* body(double x, double y, double collision, double eye, bool* destroyed = nullptr)
    {
        Body* b = new Body(x, y, collision, eye, destroyed);
        made.push_back(b);
        b->addToWorld();
        return b;
    }
    void collisionStep()
    {
        for (int i = 0; i < 4; ++i) {
            manager->syncUpdate(1.0 / 24);
        }
    }
    CCollisionGrid* holder(CCollisionEntity* e)
    {
        for (unsigned int c = 0; c < manager->getColumns(); ++c) {
            for (unsigned int r = 0; r < manager->getRows(); ++r) {
                if (manager->getGrid(c, r)->hasEntity(e)) {
                    return manager->getGrid(c, r);
                }
            }
        }
        return nullptr;
    }

    CCollisionManager* manager = new CCollisionManager();
    std::vector<Body*> made;
};

TEST_F(CollisionManagerTest, GridSizes)
{
    struct Case {
        double width, height;
        bool accepted;
        unsigned int columns, rows;
    };
    const Case cases[] = {{1200, 720, true, 9, 6}, {1120, 700, true, 8, 5},      {140.5, 140, true, 1, 1},
                          {-10, 720, true, 0, 6},  {INFINITY, 720, false, 0, 0}, {1200, NAN, false, 0, 0},
                          {1e12, 720, false, 0, 0}};
    for (const Case& c : cases) {
        CCollisionManager sized;
        EXPECT_EQ(sized.init(c.width, c.height), c.accepted) << c.width;
        EXPECT_EQ(sized.getColumns(), c.columns) << c.width;
        EXPECT_EQ(sized.getRows(), c.rows) << c.height;
    }
}

TEST_F(CollisionManagerTest, ABodyKeepsItsCellWhileItsCircleOverlapsIt)
{
    Body* b = body(139, 70, 5, 10);
    EXPECT_EQ(holder(b), manager->getGrid(0, 0));
    b->setXPos(141);
    collisionStep();
    EXPECT_EQ(holder(b), manager->getGrid(0, 0));
    b->setXPos(142.5);
    for (int i = 0; i < 3; ++i) {
        manager->syncUpdate(0);
    }
    EXPECT_EQ(holder(b), manager->getGrid(0, 0)) << "three calls of four do nothing";
    manager->syncUpdate(0);
    EXPECT_EQ(holder(b), manager->getGrid(1, 0));

    Body* flat = body(300, 300, 5, 10);
    flat->setGridRadius(0);
    manager->delEntity(flat);
    manager->addEntity(flat);
    EXPECT_EQ(holder(flat), nullptr);
    EXPECT_TRUE(manager->isHasEntity(flat));
}

TEST_F(CollisionManagerTest, TheCadenceIsOneRunInFourAcrossTheCounterWrap)
{
    Body* b = body(100, 100, 5, 10);
    int runs = 0;
    for (int call = 1; call <= 1200; ++call) {
        b->getEyeEntitys()->clear();
        manager->syncUpdate(0);
        if (b->hasEyeEntity(b)) {
            ++runs;
            EXPECT_EQ(call % 4, 0) << call;
        }
    }
    EXPECT_EQ(runs, 300);
}

TEST_F(CollisionManagerTest, TouchingIsMutualAndEachSideLetsGoOnItsOwnCheck)
{
    Body* a = body(100, 100, 10, 40);
    Body* b = body(115, 100, 10, 40);
    collisionStep();
    EXPECT_TRUE(a->hasCollisionEntity(b));
    EXPECT_TRUE(b->hasCollisionEntity(a));
    EXPECT_TRUE(a->hasEyeEntity(a)) << "a body sees itself";
    b->setXPos(130);
    a->checkCollide();
    EXPECT_FALSE(a->hasCollisionEntity(b));
    EXPECT_TRUE(b->hasCollisionEntity(a)) << "until b's own check";
    b->checkCollide();
    EXPECT_FALSE(b->hasCollisionEntity(a));
}

TEST_F(CollisionManagerTest, WideSightSearchesTheFarRing)
{
    // Two columns apart, 155 points: the far test adds both eye radii. (The
    // body's own check then prunes with its eye radius against the other's
    // collision radius, so the far sight lasts until that check.)
    Body* far = body(285, 100, 5, 80);
    Body* wide = body(130, 100, 5, 80);
    Body* narrow = body(130, 110, 5, 70);
    Body* narrowFar = body(285, 110, 5, 70);
    manager->calculateCollisionWithGrids(wide);
    manager->calculateCollisionWithGrids(narrow);
    EXPECT_TRUE(wide->hasEyeEntity(far)) << "80 + 80 > 155";
    EXPECT_FALSE(narrow->hasEyeEntity(narrowFar)) << "70 does not search two cells away";
    wide->checkCollide();
    EXPECT_FALSE(wide->hasEyeEntity(far));
}

TEST_F(CollisionManagerTest, RemovalLeavesNoTraceEvenFromTheOldCellOrOffTheGrid)
{
    Body* a = body(139, 70, 10, 40);
    Body* b = body(130, 70, 10, 40);
    collisionStep();
    ASSERT_TRUE(b->hasCollisionEntity(a));
    a->setXPos(141);  // past the border, still held by cell (0, 0)
    a->removedFromWorld();
    EXPECT_EQ(holder(a), nullptr);
    EXPECT_FALSE(b->hasCollisionEntity(a));
    EXPECT_FALSE(b->hasEyeEntity(a));
    EXPECT_FALSE(manager->isHasEntity(a));

    Body* lost = body(1100, 600, 10, 40);
    Body* near = body(1100, 590, 10, 40);
    collisionStep();
    ASSERT_TRUE(near->hasEyeEntity(lost));
    lost->setXPos(1300);  // off the grid
    manager->delEntity(lost);
    EXPECT_FALSE(manager->isHasEntity(lost));
    EXPECT_FALSE(near->hasEyeEntity(lost));
    EXPECT_EQ(holder(lost), nullptr);

    // Touched by a body it cannot see: its collision list alone holds it.
    Body* blind = body(500, 300, 10, 1);
    Body* toucher = body(515, 300, 10, 40);
    collisionStep();
    ASSERT_TRUE(blind->hasCollisionEntity(toucher));
    ASSERT_FALSE(blind->hasEyeEntity(toucher));
    toucher->removedFromWorld();
    EXPECT_FALSE(blind->hasCollisionEntity(toucher));
}

TEST_F(CollisionManagerTest, BodiesFarOffOrWithoutAPositionJoinNoCellAndLeaveCleanly)
{
    Body* watcher = body(100, 100, 10, 80);
    Body* infinite = body(INFINITY, 100, 10, 80);
    Body* huge = body(1e300, 1e300, 10, 80);  // cell indices saturate, no wrap to column 0
    Body* lost = body(NAN, 100, 10, 80);
    collisionStep();
    for (Body* b : {infinite, huge, lost}) {
        EXPECT_TRUE(manager->isHasEntity(b));
        EXPECT_EQ(holder(b), nullptr);
        manager->calculateCollisionWithGrids(b);
        EXPECT_EQ(b->getEyeEntitys()->size(), 0);
        EXPECT_FALSE(watcher->hasEyeEntity(b));
        b->removedFromWorld();
        EXPECT_FALSE(manager->isHasEntity(b));
    }
    EXPECT_TRUE(watcher->hasEyeEntity(watcher));
}

TEST_F(CollisionManagerTest, ABodyIsInItsOwnListsAsItsRadiiSay)
{
    Body* solid = body(100, 100, 10, 0);
    Body* ghost = body(400, 100, 0, 40);  // sees, touches nothing
    collisionStep();
    EXPECT_TRUE(solid->hasEyeEntity(solid));
    EXPECT_TRUE(solid->hasCollisionEntity(solid));
    EXPECT_EQ(solid->getCollisionList()->size(), 1);
    EXPECT_TRUE(ghost->hasEyeEntity(ghost));
    EXPECT_FALSE(ghost->hasCollisionEntity(ghost));
}

// What a body sees, by a walk of the cells as they are: the 3 x 3 cells
// around its centre's (own first, then clockwise from the one above) with
// the others' bodies, then for wide sight the ring two out with their
// sight, each cell in the order its bodies joined it.
std::vector<CCollisionEntity*> seenByWalkingCells(const CCollisionManager& world, CCollisionEntity* viewer)
{
    static const int near[9][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    static const int far[16][2] = {{2, 0},  {2, 1},   {2, 2},   {1, 2},   {0, 2},  {-1, 2}, {-2, 2}, {-2, 1},
                                   {-2, 0}, {-2, -1}, {-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2}, {2, -1}};
    std::vector<CCollisionEntity*> seen;
    const double x = viewer->getXPos();
    const double y = viewer->getYPos();
    const double eye = viewer->getEyeRadius();
    // Cells left of or above the grid count as its first.
    const long long column = std::max(0LL, static_cast<long long>(x / CCollisionManager::kCellSize));
    const long long row = std::max(0LL, static_cast<long long>(y / CCollisionManager::kCellSize));
    auto walk = [&](const int(*offsets)[2], int count, bool wide) {
        for (int i = 0; i < count; ++i) {
            const long long r = row + offsets[i][0];
            const long long c = column + offsets[i][1];
            if (r < 0 || c < 0 || c >= world.getColumns() || r >= world.getRows()) {
                continue;
            }
            forEachContent<CCollisionEntity>(world.getGrid(c, r)->getEntitys(), [&](CCollisionEntity* other) {
                const bool sees = wide
                                      ? CollisionUtils::isCircle2CircleCollision(other->getXPos(), other->getYPos(),
                                                                                 other->getEyeRadius(), x, y, eye)
                                      : CollisionUtils::isCircle2CircleCollision(
                                            x, y, eye, other->getXPos(), other->getYPos(), other->getCollisionRadius());
                if (sees) {
                    seen.push_back(other);
                }
            });
        }
    };
    walk(near, 9, false);
    if (eye > 70) {
        walk(far, 16, true);
    }
    return seen;
}

std::vector<CCollisionEntity*> eyeListOf(CCollisionEntity* body)
{
    std::vector<CCollisionEntity*> seen;
    forEachContent<CCollisionEntity>(body->getEyeEntitys(), [&](CCollisionEntity* other) { seen.push_back(other); });
    return seen;
}

std::vector<CCollisionEntity*> collisionListOf(CCollisionEntity* body)
{
    std::vector<CCollisionEntity*> touched;
    forEachContent<CCollisionEntity>(body->getCollisionList(),
                                     [&](CCollisionEntity* other) { touched.push_back(other); });
    return touched;
}

bool touches(CCollisionEntity* a, CCollisionEntity* b)
{
    return CollisionUtils::isCircle2CircleCollision(a->getXPos(), a->getYPos(), a->getCollisionRadius(), b->getXPos(),
                                                    b->getYPos(), b->getCollisionRadius());
}

// A crowd that moves between checks: each check keeps what stays in sight
// in its order, appends what begins to touch in the order of the eye list
// after what it touched already, lets go of what parted, and is appended to
// the list of each body it begins to touch.
TEST_F(CollisionManagerTest, AChecksListsKeepTheOrderOfItsEyeList)
{
    std::mt19937 draws(3);
    std::uniform_real_distribution<double> spot(300, 420);
    std::uniform_real_distribution<double> step(-25, 25);
    for (int i = 0; i < 60; ++i) {
        body(spot(draws), spot(draws), i % 3 == 0 ? 5 : 23, 69);
    }
    collisionStep();
    for (int round = 0; round < 5; ++round) {
        for (Body* b : made) {
            b->setPosition(CVector2D(b->getXPos() + step(draws), b->getYPos() + step(draws)));
        }
        for (Body* b : made) {
            std::vector<CCollisionEntity*> eyes;
            std::vector<CCollisionEntity*> touched = collisionListOf(b);
            std::vector<CCollisionEntity*> joined;  // bodies b begins to touch
            for (CCollisionEntity* other : eyeListOf(b)) {
                if (!CollisionUtils::isCircle2CircleCollision(b->getXPos(), b->getYPos(), b->getEyeRadius(),
                                                              other->getXPos(), other->getYPos(),
                                                              other->getCollisionRadius())) {
                    continue;
                }
                eyes.push_back(other);
                if (touches(b, other) && std::find(touched.begin(), touched.end(), other) == touched.end()) {
                    touched.push_back(other);
                    joined.push_back(other);
                }
            }
            touched.erase(std::remove_if(touched.begin(), touched.end(),
                                         [&](CCollisionEntity* other) { return !touches(b, other); }),
                          touched.end());
            std::vector<std::vector<CCollisionEntity*>> othersAfter;
            for (CCollisionEntity* other : joined) {
                std::vector<CCollisionEntity*> theirs = collisionListOf(other);
                if (std::find(theirs.begin(), theirs.end(), b) == theirs.end()) {
                    theirs.push_back(b);
                }
                othersAfter.push_back(theirs);
            }
            b->checkCollide();
            ASSERT_EQ(eyeListOf(b), eyes) << "round " << round;
            ASSERT_EQ(collisionListOf(b), touched) << "round " << round;
            for (size_t i = 0; i < joined.size(); ++i) {
                ASSERT_EQ(collisionListOf(joined[i]), othersAfter[i]) << "round " << round;
            }
        }
    }
}

// Crowds, big bodies, wide sight, bodies held by a cell they have left and
// bodies off the grid: each eye list holds what a walk of the cells finds,
// in its order, after bodies moved without a refresh and after each refresh.
TEST_F(CollisionManagerTest, EyeListsMatchAWalkOfTheCellsInItsOrder)
{
    std::mt19937 draws(5);
    std::uniform_real_distribution<double> along(-60, 1260);
    std::uniform_real_distribution<double> across(-60, 780);
    std::uniform_real_distribution<double> step(-45, 45);
    const double radii[][2] = {{23, 69}, {23, 69}, {23, 69}, {5, 20}, {30, 100}, {120, 300}, {0, 75}, {40, 0}};
    for (int i = 0; i < 600; ++i) {
        const auto& r = radii[i % 8];
        // A third of them crowd one spot across a cell corner.
        const bool crowd = i % 3 == 0;
        body(crowd ? 420 + step(draws) : along(draws), crowd ? 280 + step(draws) : across(draws), r[0], r[1]);
    }
    for (int round = 0; round < 6; ++round) {
        for (Body* b : made) {
            b->setPosition(CVector2D(b->getXPos() + step(draws), b->getYPos() + step(draws)));
        }
        for (Body* b : made) {
            b->getEyeEntitys()->clear();
            manager->calculateCollisionWithGrids(b);
            ASSERT_EQ(eyeListOf(b), seenByWalkingCells(*manager, b)) << "round " << round;
        }
        collisionStep();
    }
}

// A refresh keeps what an eye list holds and appends only the new
// sightings, in the walk's order: what the list held is never taken twice
// nor mistaken for another body, be it a big body, one off the grid or one
// of another world.
TEST_F(CollisionManagerTest, ARefreshAppendsOnlyNewSightingsToWhatTheEyeListHolds)
{
    std::mt19937 draws(11);
    std::uniform_real_distribution<double> along(-60, 1260);
    std::uniform_real_distribution<double> step(-45, 45);
    const double radii[][2] = {{23, 69}, {23, 69}, {5, 20}, {30, 100}, {120, 300}, {0, 75}};
    for (int i = 0; i < 300; ++i) {
        const auto& r = radii[i % 6];
        body(i % 2 == 0 ? 420 + step(draws) : along(draws), i % 2 == 0 ? 280 + step(draws) : along(draws) * 0.6, r[0],
             r[1]);
    }
    // Another world's bodies, indexed there, sit in this world's eye lists.
    CCollisionManager* other = new CCollisionManager();
    other->init(1200, 720);
    std::vector<Body*> strangers;
    for (int i = 0; i < 20; ++i) {
        strangers.push_back(new Body(420 + i, 280, 23, 69));
        other->addEntity(strangers.back());
    }
    other->calculateCollisionWithGrids(strangers.front());
    for (int round = 0; round < 4; ++round) {
        for (Body* b : made) {
            b->setPosition(CVector2D(b->getXPos() + step(draws), b->getYPos() + step(draws)));
            b->addEyeEntity(strangers[round]);
        }
        for (Body* b : made) {
            std::vector<CCollisionEntity*> expected = eyeListOf(b);
            for (CCollisionEntity* seen : seenByWalkingCells(*manager, b)) {
                if (std::find(expected.begin(), expected.end(), seen) == expected.end()) {
                    expected.push_back(seen);
                }
            }
            manager->calculateCollisionWithGrids(b);
            ASSERT_EQ(eyeListOf(b), expected) << "round " << round;
        }
    }
    for (Body* b : made) {
        b->emptyLists();
    }
    other->release();
    for (Body* stranger : strangers) {
        stranger->release();
    }
}

// A cell's refresh of a body (its search and its check in one) leaves
// every body's lists, and their orders, as the search and then the check
// do: crowds of several radii, wide sight, bodies that see or touch
// nothing, bodies off the grid and bodies held by a cell they have left.
TEST_F(CollisionManagerTest, ARefreshOfABodyIsItsSearchThenItsCheck)
{
    std::mt19937 draws(7);
    std::uniform_real_distribution<double> along(-60, 1260);
    std::uniform_real_distribution<double> step(-30, 30);
    const double radii[][2] = {{23, 69}, {23, 69}, {5, 20}, {30, 100}, {120, 300}, {0, 75}, {40, 0}};
    CCollisionManager* twinWorld = new CCollisionManager();
    twinWorld->init(1200, 720);
    std::vector<Body*> twins;
    for (int i = 0; i < 200; ++i) {
        const auto& r = radii[i % 7];
        const double x = i % 2 == 0 ? 420 + step(draws) : along(draws);
        const double y = i % 2 == 0 ? 280 + step(draws) : along(draws) * 0.6;
        body(x, y, r[0], r[1]);
        twins.push_back(new Body(x, y, r[0], r[1]));
        twinWorld->addEntity(twins.back());
    }
    const auto twinsOf = [&](const std::vector<CCollisionEntity*>& list) {
        std::vector<CCollisionEntity*> mapped;
        for (CCollisionEntity* e : list) {
            mapped.push_back(twins[static_cast<size_t>(std::find(made.begin(), made.end(), e) - made.begin())]);
        }
        return mapped;
    };
    for (int round = 0; round < 4; ++round) {
        for (size_t i = 0; i < made.size(); ++i) {
            const CVector2D to(made[i]->getXPos() + step(draws), made[i]->getYPos() + step(draws));
            made[i]->setPosition(to);
            twins[i]->setPosition(to);
        }
        for (size_t i = 0; i < made.size(); ++i) {
            manager->calculateCollisionWithGrids(made[i]);
            made[i]->checkCollide();
            twinWorld->refreshBody(twins[i]);
        }
        for (size_t i = 0; i < made.size(); ++i) {
            ASSERT_EQ(eyeListOf(twins[i]), twinsOf(eyeListOf(made[i]))) << "round " << round << " body " << i;
            ASSERT_EQ(collisionListOf(twins[i]), twinsOf(collisionListOf(made[i])))
                << "round " << round << " body " << i;
        }
    }
    twinWorld->release();
    for (Body* twin : twins) {
        twin->release();
    }
}

TEST_F(CollisionManagerTest, ClearFreesBodiesThatSeeEachOther)
{
    bool aGone = false;
    bool bGone = false;
    body(100, 100, 10, 40, &aGone);
    body(110, 100, 10, 40, &bGone);
    collisionStep();
    CSyncManager::sharedSyncManager()->clear();
    manager->clear();
    for (Body* b : made) {
        b->release();
    }
    made.clear();
    EXPECT_TRUE(aGone);
    EXPECT_TRUE(bGone);
    CCollisionManager::setCurrent(nullptr);
}

}  // namespace
