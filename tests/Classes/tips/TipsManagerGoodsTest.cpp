/*
 * Checks the pop-up TipsManager shows for an item in the bag, where the first type of its goods
 * decides what the buttons do. Each test puts an item on show by its id, finds the pop-up layer
 * among the scene's children and presses a button or reads its state. Goods data is shared and is
 * destroyed after each test.
 */
#include "tips/TipsManager.h"

#include "GoodsFixtures.h"
#include "ViewStage.h"

#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/data/GoodsData.h"
#include "pb/goods.pb.h"
#include "tips/PopupTips2.h"
#include "tips/TipsNotices.h"

#include <gtest/gtest.h>

#include <vector>

namespace vela::test {
namespace {

// One number serves as second type, template id and part of the item id, so the gem is template
// 3001 in item "item3001".
constexpr int kGemType = 3001;
constexpr int kGiftBagType = 4010;

class TipsManagerGoodsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (auto [type, first] :
             {std::pair{kGemType, pb::FirstType::GEM}, std::pair{kGiftBagType, pb::FirstType::EXPERIENCE}}) {
            addSecondType(type, first);
            addGoodsTemplate(type, type);
            addBagItem("item" + std::to_string(type), type, 2);
        }
    }
    void TearDown() override { GoodsData::destroyInstance(); }

    // The goods pop-up on the scene, or null.
    PopupTips2Layer* shown() const
    {
        for (VLObject* child : *stage.scene()->getChildren()) {
            if (auto* layer = dynamic_cast<PopupTips2Layer*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }
    // Looks for the layer after one step and returns null if the item brought up none.
    PopupTips2Layer* showItem(int type)
    {
        TipsManager::showHandleableItemTips(GoodsData::getInstance()->getCharacterGoods("item" + std::to_string(type)));
        stage.step();
        return shown();
    }

    ViewStage stage;
};

TEST_F(TipsManagerGoodsTest, AGemSynthesizesItsTemplateAndAnItemGoneByTheAnswerIsLeftAlone)
{
    std::vector<int> asked;
    VLNotificationSubscription synthesis =
        TipsNotices::kShowGemSyntheticPanel.observe([&asked](int templateId) { asked.push_back(templateId); });
    PopupTips2Layer* layer = showItem(kGemType);
    ASSERT_NE(layer, nullptr);
    stage.tap(layer->getPopup()->button("button_right"));
    // The notice carries the template id, 3001, and not the item id.
    EXPECT_EQ(asked, std::vector<int>{kGemType});
    stage.step();
    EXPECT_EQ(shown(), nullptr);

    layer = showItem(kGemType);
    GoodsData::getInstance()->updateGoodsCountInfo("item3001", 0, 0);  // removed while the pop-up is up
    // The pop-up may close when its item goes or may stay up; both are accepted. If it is still
    // there, its button is pressed, and in either case no second notice may be posted.
    if (shown()) {
        stage.tap(layer->getPopup()->button("button_right"));
    }
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(TipsManagerGoodsTest, AGiftBagCannotBeSoldAndUnknownGoodsShowNothing)
{
    PopupTips2Layer* layer = showItem(kGiftBagType);
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->getPopup()->button("button_left")->isTouchEnabled());
    // Closed first, because shown() would otherwise find this layer in the last check.
    layer->onHideView();
    stage.step();
    pb::CharacterGoodsItemDef stranger;
    stranger.set_itemid("x");
    // SetUp registers no template 999, so the item exists but its goods are unknown.
    stranger.set_templateid(999);
    TipsManager::showHandleableItemTips(&stranger);
    TipsManager::showHandleableItemTips(static_cast<const pb::CharacterGoodsItemDef*>(nullptr));
    EXPECT_EQ(shown(), nullptr);
}

}  // namespace
}  // namespace vela::test
