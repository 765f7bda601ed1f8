#include "actions/VLActionGrid.h"

#include "GridEffectTest.h"

#include "actions/VLActionComposite.h"
#include "actions/VLActionGrid3D.h"
#include "actions/VLActionTiledGrid.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <typeinfo>

namespace vela::test {
namespace {

using VLActionGridTest = GridEffectTest;

TEST_F(VLActionGridTest, StartingInstallsAnActiveGridOfTheActionsSize)
{
    VLWaves3D* waves = VLWaves3D::create(1, VLSize(4, 3), 1, 10);
    run(waves, 0);
    ASSERT_NE(mesh(), nullptr);
    EXPECT_TRUE(mesh()->isActive());
    EXPECT_EQ(mesh()->getGridSize().width, 4);
    EXPECT_EQ(mesh()->getGridSize().height, 3);
    // The distortion stays after the end until the grid is stopped.
    run(waves, 4);
    EXPECT_TRUE(waves->isDone());
    EXPECT_TRUE(mesh()->isActive());
    VLStopGrid* stop = VLStopGrid::create();
    run(static_cast<VLStopGrid*>(stop->copy()->autorelease()), 0);  // copies stop grids too
    EXPECT_FALSE(mesh()->isActive());
    // Played backwards through time reversal.
    EXPECT_NE(dynamic_cast<VLReverseTime*>(waves->reverse()), nullptr);
    EXPECT_EQ(VLGridAction::create(1, VLSize(2, 2))->getGrid(), nullptr);
    // Grid sizes count whole tiles.
    EXPECT_EQ(VLWaves3D::create(1, VLSize(2.5f, 2), 1, 10), nullptr);
    EXPECT_EQ(VLWaves3D::create(1, VLSize(2, -1), 1, 10), nullptr);
}

struct ReuseCase {
    const char* name;
    int reuse;  // times given to VLReuseGrid, 0 for none
    bool stopFirst;
    std::function<VLGridAction*()> second;
    bool kept;
};

// A first 4 x 4 waves effect, then the second action: the grid is kept only
// when marked for reuse, active, of the same kind and size.
TEST_F(VLActionGridTest, AGridIsReusedOnlyWhenItFitsTheNextEffect)
{
    const ReuseCase cases[] = {
        {"marked, same size", 1, false, [] { return VLLiquid::create(1, VLSize(4, 4), 1, 10); }, true},
        {"not marked", 0, false, [] { return VLLiquid::create(1, VLSize(4, 4), 1, 10); }, false},
        {"other size", 1, false, [] { return VLLiquid::create(1, VLSize(8, 2), 1, 10); }, false},
        {"inactive", 1, true, [] { return VLLiquid::create(1, VLSize(4, 4), 1, 10); }, false},
        {"tiles of the same size", 1, false, [] { return VLWavesTiles3D::create(1, VLSize(4, 4), 1, 10); }, false},
    };
    for (const ReuseCase& c : cases) {
        SCOPED_TRACE(c.name);
        picture->setGrid(nullptr);
        run(VLWaves3D::create(1, VLSize(4, 4), 1, 10), 1);
        VLGrid3D* first = mesh();
        ASSERT_NE(first, nullptr);
        first->retain();
        const float waved = first->vertex(VLPoint(2, 2)).z;
        if (c.stopFirst) {
            run(VLStopGrid::create(), 0);
        }
        run(VLReuseGrid::create(c.reuse), 0);
        VLGridAction* second = c.second();
        run(second, 0);
        VLGridBase* now = picture->getGrid();
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now == first, c.kept);
        EXPECT_TRUE(now->isActive());
        EXPECT_EQ(now->getGridSize().width, second->getGridSize().width);
        EXPECT_EQ(now->getGridSize().height, second->getGridSize().height);
        if (c.kept) {
            // The waved shape is the new rest shape, and the mark is used up.
            EXPECT_FLOAT_EQ(first->originalVertex(VLPoint(2, 2)).z, waved);
            EXPECT_EQ(first->getReuseGrid(), 0);
        } else {
            EXPECT_FALSE(first->isActive());
        }
        first->release();
    }
}

TEST_F(VLActionGridTest, ReuseMarksAddUpOnActiveGridsOnly)
{
    run(VLReuseGrid::create(2), 0);  // no grid yet: nothing happens
    run(VLShaky3D::create(1, VLSize(2, 2), 1, false), 0);
    run(VLReuseGrid::create(2), 0);
    run(static_cast<VLReuseGrid*>(VLReuseGrid::create(1)->copy()->autorelease()), 0);
    EXPECT_EQ(mesh()->getReuseGrid(), 3);
    mesh()->setActive(false);
    run(VLReuseGrid::create(5), 0);
    EXPECT_EQ(mesh()->getReuseGrid(), 3);
}

struct AmplitudeCase {
    const char* name;
    std::function<VLActionInterval*(VLActionInterval*)> wrap;
    float rates[5];  // at t = 0, 0.25, 0.5, 0.75, 1
};

TEST_F(VLActionGridTest, AmplitudeWrappersFadeTheInnerEffect)
{
    const AmplitudeCase cases[] = {
        {"accel", [](VLActionInterval* a) { return VLAccelAmplitude::create(a, 1); }, {0, 0.25f, 0.5f, 0.75f, 1}},
        {"deccel", [](VLActionInterval* a) { return VLDeccelAmplitude::create(a, 1); }, {1, 0.75f, 0.5f, 0.25f, 0}},
        {"accel-deccel",
         [](VLActionInterval* a) { return VLAccelDeccelAmplitude::create(a, 1); },
         {0, 0.5f, 1, 0.5f, 0}},
    };
    for (const AmplitudeCase& c : cases) {
        SCOPED_TRACE(c.name);
        VLWaves3D* waves = VLWaves3D::create(1, VLSize(4, 4), 1, 10);
        VLActionInterval* wrapper = c.wrap(waves);
        wrapper->startWithTarget(picture);
        for (int k = 0; k <= 4; ++k) {
            wrapper->step(k == 0 ? 0 : 0.25f);
            EXPECT_FLOAT_EQ(waves->getAmplitudeRate(), c.rates[k]) << "step " << k;
        }
        // The inner effect drew with the faded amplitude.
        EXPECT_NEAR(waves->vertex(VLPoint(1, 2)).z, 2.377026f * c.rates[4], 1e-3);
        // Reversed: the same wrapper around the effect played backwards.
        VLActionInterval* back = wrapper->reverse();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(typeid(*back), typeid(*wrapper));
        picture->setGrid(nullptr);
    }
    // The rate is a power.
    VLAccelAmplitude* squared = VLAccelAmplitude::create(VLWaves3D::create(1, VLSize(2, 2), 1, 10), 1);
    squared->setRate(2);
    squared->startWithTarget(picture);
    squared->update(0.5f);
    EXPECT_FLOAT_EQ(squared->getInnerAction()->getAmplitudeRate(), 0.25f);
    EXPECT_EQ(VLDeccelAmplitude::create(nullptr, 1), nullptr);
}

TEST(VLShakeOffsetTest, StaysTwoSidedInsideTheRangeAndNoRangeIsNoShake)
{
    for (int range : {-3, 0, 1, 5, INT_MAX}) {
        SCOPED_TRACE(range);
        const long long bound = std::max(0, std::min(range, RAND_MAX / 2));
        bool below = false;
        bool above = false;
        for (int i = 0; i < 200; ++i) {
            const int offset = vlShakeOffset(range);
            EXPECT_GE(offset, -bound);
            EXPECT_LE(offset, std::max(0LL, bound - 1));
            below = below || offset < 0;
            above = above || offset > 0;
        }
        EXPECT_EQ(below, bound > 0);
        EXPECT_EQ(above, bound > 1);
    }
}

}  // namespace
}  // namespace vela::test
