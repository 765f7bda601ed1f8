#include "BattleStage.h"

#include "battle/BattlePresentation.h"
#include "battle/base/sync_processor/SoldierOptMsg.h"
#include "battle/city/CityDataDef.h"
#include "battle/city/CityView.h"
#include "battle/layer/CountDownTimeView.h"
#include "battle/layer/MapView.h"
#include "battle/layer/operate/OperateLayer.h"
#include "battle/soldier/SoldierView.h"

#include <cstdint>
#include <vector>

namespace {

class BattlePresentationHashTest : public BattleStage {
protected:
    static constexpr unsigned int kSteps = 400;

    // The state hash of every logic step of a relayed match in which both
    // sides march on the middle city and fight for it, red's home city
    // turning into a windmill while they march. Shown, the battle is drawn
    // on the stage at an uneven display rate; bare, the layer runs off the
    // stage without its touch input or the fog. The HUD stays on the logic
    // clock in both: the layer is not built without it, and the clock counts
    // it among the processors whose state it hashes.
    std::vector<uint64_t> play(bool shown)
    {
        registry()->setRandomSeed(3, 5);
        map.set_hascloud(shown);
        EXPECT_TRUE(start(pb::MATCH_SPORTS, shown));
        if (!shown) {
            battle->getOperateLayer()->finish();
        }
        std::vector<uint64_t> hashes;
        clock()->setStepListener([this, &hashes](unsigned int frame, uint64_t hash) {
            hashes.push_back(hash);
            if (frame == 120) {
                city(1)->changeSynthesizeCity(&windmill);
            }
            if (frame == 80 || frame == 200) {
                for (const char* side : {"red", "blue"}) {
                    auto* order = new CSoldierOptMsg();
                    order->charId = side;
                    order->fromMapCityId = side[0] == 'r' ? 1 : 3;
                    order->toMapCityId = 2;
                    clock()->dispatchFrameMessage(order, frame + 2);
                }
            }
        });
        runSteps(shown);
        dropBattle();
        return hashes;
    }

    // Display frames until kSteps logic steps ran, the server time ticked as
    // needed: bare, 1/30 s frames handed to the layer; shown, the director's
    // frames of 1/60 and 1/20 s by turns, which run none, one or two steps.
    void runSteps(bool shown)
    {
        for (int frame = 0; frame < 10000 && clock()->getFrameCount() < kSteps && !battle->getIsOver(); ++frame) {
            const int64_t micros = !shown ? vela::test::ViewStage::kFrameMicros : frame % 2 == 0 ? 16667 : 50000;
            const double seconds = static_cast<double>(micros) * 1e-6;
            while (clock()->getLogicElapseTime() + seconds > clock()->getServerTime()) {
                clock()->onServerTick();
            }
            if (shown) {
                stage.stepMicros(micros);
            } else {
                battle->update(static_cast<float>(seconds));
            }
        }
    }

    SynthesizeGeneralCityDef windmill;
};

// The logic computes the same battle, step by step, whether the battle is
// drawn on the stage with the view's pictures installed (cities, soldiers,
// the HUD, the touch input with its city menu, the dense fog and the story
// talk over them, the own master city's entry, the morale glow of a
// windmill's owner) at a display rate that is not the logic's, or runs
// with nothing shown and the logic's empty presentation.
TEST_F(BattlePresentationHashTest, TheLogicStateIsTheSameWithAndWithoutPictures)
{
    drawWhole();
    BattlePresentation* screen = &BattlePresentation::current();
    CityViews* cities = &CityViews::current();
    SoldierViews* soldiers = &SoldierViews::current();
    BattlePresentation::install(nullptr);
    CityViews::install(nullptr);
    SoldierViews::install(nullptr);
    const std::vector<uint64_t> bare = play(false);
    BattlePresentation::install(screen);
    CityViews::install(cities);
    SoldierViews::install(soldiers);

    std::vector<uint64_t> shown = play(true);
    ASSERT_EQ(bare.size(), kSteps);
    // A display frame of 1/20 s may run a step past the last.
    ASSERT_GE(shown.size(), kSteps);
    shown.resize(kSteps);
    EXPECT_EQ(shown, bare);
}

// A small battle map at a fixed frame: the background filling the width,
// the count-down at the top right, the HUD over the map, a script's number
// and picture on the map.
TEST_F(BattlePresentationHashTest, TheBattleMapAtAFixedFrame)
{
    ASSERT_TRUE(start(pb::STORY));
    battle->getTimeDownView()->setTime(95);
    battle->getMapView()->addDynamicNum(300, 500, 42, "ui/battle_time_view/number.png", 2, 7);
    battle->getMapView()->addPicResource(800, 300, "ui/battle_time_view/timeover_pic.png", 1, 8);
    stage.step(10);
    stage.expectGolden("goldens/battle/battle_map.png");
}

}  // namespace
