/*
 * Drops gold, money, rank experience and goods into an effect and follows it from the icon counts
 * to its removal from the scene. Amounts are added first and playEffect starts the fall; half a
 * second after the landing the icons are picked up, then the captions run and the effect leaves
 * its parent. The timed cases retain the effect so they can look at it after that.
 */
#include "tips/ItemDropEffect.h"

#include "ViewStage.h"

#include "layers_scenes_transitions_nodes/VLScene.h"
#include "pb/goods.pb.h"

#include <gtest/gtest.h>

#include <climits>

namespace vela::test {
namespace {

constexpr const char* kIcon = "ui/common/ico/exp.png";

class ItemDropEffectTest : public ::testing::Test {
protected:
    ItemDropEffect* effect()
    {
        ItemDropEffect* made = ItemDropEffect::create(INT_MIN);
        stage.scene()->addChild(made, INT_MAX);
        return made;
    }
    // Frames until every icon has landed; the seconds it took.
    float untilLanded(ItemDropEffect* drop)
    {
        // Counts a step as 1/30 s and gives up at 3 s, so an effect that never lands fails the
        // time checks instead of looping forever.
        float seconds = 0;
        while (!drop->hasLanded() && seconds < 3) {
            stage.step();
            seconds += 1.0f / 30;
        }
        return seconds;
    }

    ViewStage stage;
};

TEST_F(ItemDropEffectTest, IconCountsFollowTheAmountsAndRankExperienceHasNoCaption)
{
    // The expected counts fit one icon per 200 gold, rounded to the nearest and capped at ten: 300
    // is 1.5, so 2. Below 100 there is no icon, yet the caption is still added.
    struct Gold {
        int amount;
        unsigned int icons;
    } golds[] = {{99, 0}, {100, 1}, {300, 2}, {2000, 10}, {5000, 10}};
    for (const Gold& g : golds) {
        ItemDropEffect* drop = effect();
        drop->dropGold(g.amount);
        EXPECT_EQ(drop->currencyIconCount(), g.icons) << g.amount;
        EXPECT_EQ(drop->captionCount(), 1u);
    }
    // More goods can mean fewer icons: five get one each, six get only 2, and eight get 3 where
    // ten get 2.
    struct Goods {
        int count;
        int icons;
    } goods[] = {{5, 5}, {6, 2}, {8, 3}, {10, 2}, {0, 0}};
    for (const Goods& g : goods) {
        EXPECT_EQ(ItemDropEffect::goodsIconsFor(g.count), g.icons) << g.count;
    }
    ItemDropEffect* drop = effect();
    drop->dropRankSportsExp(12345);
    EXPECT_GE(drop->currencyIconCount(), 1u);
    EXPECT_LE(drop->currencyIconCount(), 10u);
    EXPECT_EQ(drop->captionCount(), 0u);
    // Added to the same effect, so the caption count going from 0 to 1 is due to the goods alone.
    drop->dropGoods("Jade", kIcon, 8, pb::QUALITY_BLUE);
    EXPECT_EQ(drop->goodsIconCount(), 3u);
    EXPECT_EQ(drop->captionCount(), 1u);
    EXPECT_EQ(ItemDropEffect::qualityColor(pb::QUALITY_BLUE).b, 255);
    EXPECT_EQ(ItemDropEffect::qualityColor(9).g, 255) << "white outside the qualities";
}

TEST_F(ItemDropEffectTest, IconsLandThenFlyOffAndTheEffectGoesTwoPointFourSecondsAfterThePickUpOfThreeCaptions)
{
    const TouchEventLog& below = stage.recordTouchesBelow(0);
    ItemDropEffect* drop = effect();
    drop->dropGold(400);
    drop->dropMoney(10);
    drop->dropGoods("Jade", kIcon, 3, pb::QUALITY_PURPLE);
    drop->retain();
    drop->playEffect(VLPoint(640, 360), 240);
    drop->playPickUpEffect();  // before the landing: nothing
    EXPECT_GT(drop->currencyIconCount(), 0u);
    stage.tap(VLPoint(640, 300));
    EXPECT_FALSE(below.events.empty()) << "the effect claims no touch";

    const float fall = untilLanded(drop);
    EXPECT_GT(fall, 0.8f);
    EXPECT_LT(fall, 1.15f);
    stage.stepSeconds(0.5f);
    EXPECT_EQ(drop->currencyIconCount(), 0u) << "picked up half a second after the landing";
    EXPECT_EQ(drop->captionCount(), 0u);
    // The expected life after the pick-up fits 0.4 s for each of the three captions plus 1.2 s,
    // 2.4 s in all; the checks at 2.3 s and 2.5 s lie on either side of it.
    stage.stepSeconds(2.3f);
    EXPECT_EQ(drop->getParent(), stage.scene());
    stage.stepSeconds(0.2f);
    EXPECT_EQ(drop->getParent(), nullptr);
    drop->release();
}

TEST_F(ItemDropEffectTest, WithNoIconTheCaptionsStillRunAndTheEffectStillGoes)
{
    ItemDropEffect* drop = effect();
    drop->dropGold(50);
    ASSERT_EQ(drop->currencyIconCount(), 0u);
    drop->retain();
    drop->playEffect(VLPoint(640, 360), 240);
    // With nothing to fall the effect counts as landed at once, so the half second before the
    // pick-up starts here. One caption then needs 0.4 + 1.2 s, and 0.1 s is margin.
    EXPECT_TRUE(drop->hasLanded());
    stage.stepSeconds(0.5f + 0.4f + 1.2f + 0.1f);
    EXPECT_EQ(drop->getParent(), nullptr);
    drop->release();
}

}  // namespace
}  // namespace vela::test
