/*
 * Builds item tips from the three sources they accept, a goods template, a bag item and an
 * equipment record, and checks the texts, the cell and the buttons each one gets. The fixture
 * fills the shared goods data first, because the tips look up templates there when they are
 * created. Cases about closing or tapping put the tips in a two-button pop-up, then change the
 * data or tap a button and check that the pop-up leaves the scene.
 */
#include "tips/ItemTips2.h"

#include "GoodsFixtures.h"
#include "PostRecorder.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseItemCell.h"
#include "base/QualityFrame.h"
#include "cocoa/VLKeepAlive.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "pb/equip.pb.h"
#include "pb/goods.pb.h"
#include "tips/PopupTips2.h"
#include "tips/RoleFashionBag.h"
#include "tips/TipsManager.h"
#include "tips/TipsNotices.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace vela::test {
namespace {

// Second-type ids for these tests; the chip type is registered only by the case that uses it.
constexpr int kHatType = 1001;
constexpr int kMaterialType = 2001;
constexpr int kChipType = 3001;

class ItemTips2Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        addSecondType(kHatType, pb::FirstType::FASHION);
        addSecondType(kMaterialType, pb::FirstType::OTHER);
        addGoodsTemplate(11, kHatType);
        // Templates 12 and 13 differ only in how long they are valid, so a different output count
        // can come from that alone.
        addGoodsTemplate(12, kMaterialType, 125, pb::VALID_DAYS_LIMIT_PERMANENT);
        addGoodsTemplate(13, kMaterialType, 125, pb::VALID_DAYS_SEVEN_DAYS);
    }
    void TearDown() override
    {
        // The goods and player data are singletons, so what one case adds would otherwise still be
        // there in the next.
        GoodsData::destroyInstance();
        PlayerInfoData::getInstance()->clearPlayerState();
    }

    static std::string text(ItemTips2* tips, const char* name)
    {
        return static_cast<ui::Label*>(tips->part(name))->getStringValue();
    }
    // The tips in a two-button pop-up, as the bag shows it.
    PopupTips2Layer* popUp(ItemTips2* tips)
    {
        // Half the panel's size is set as the position before the pop-up takes the tips.
        tips->setPosition(VLPoint(tips->getPanel()->getSize().width / 2, tips->getPanel()->getSize().height / 2));
        PopupTips2Layer* layer =
            TipsManager::showHandleableTips("ui/common/text_img/text_sell.png", "ui/common/text_img/text_use.png", tips,
                                            nullptr, nullptr, false, false);
        stage.step();
        return layer;
    }

    ViewStage stage;
};

TEST_F(ItemTips2Test, TheOutputCountIsATenthOfThePriceOnlyForPermanentGoods)
{
    struct Case {
        int templateId;
        // 125 / 10 is cut down to 12 for the permanent goods; the seven-day goods of the same
        // price show 1.
        const char* shown;
    } cases[] = {{12, "12"}, {13, "1"}};
    for (const Case& c : cases) {
        ItemTips2* tips = ItemTips2::create(GoodsData::getInstance()->getGoodsTemplate(c.templateId));
        ASSERT_NE(tips, nullptr);
        EXPECT_EQ(text(tips, "output_item_count"), c.shown) << c.templateId;
        EXPECT_EQ(text(tips, "goods_description"), fixtureGoodsDescription(c.templateId));
    }
}

TEST_F(ItemTips2Test, TheCountFollowsTheGoodsAndRemovingTheItemClosesTheWholeLayer)
{
    pb::CharacterGoodsItemDef* item = addBagItem("i1", 12, 5);
    ItemTips2* tips = ItemTips2::create(item);
    ASSERT_NE(tips, nullptr);
    PopupTips2Layer* layer = popUp(tips);
    stage.expectGolden("goldens/tips/item_tips_goods.png");
    BaseItemCell* cell = tips->getItemCell();
    ASSERT_NE(cell, nullptr);
    // For a bag item the cell is a child of the holder, unlike a template's cell, which takes the
    // holder as its background.
    EXPECT_EQ(cell->getParent(), tips->part("item_cell"));
    EXPECT_EQ(cell->getItemInfo(), item);
    EXPECT_TRUE(cell->getQualityFrame()->isVisible());
    EXPECT_EQ(text(tips, "count"), "5");
    // The arguments 5 and 2 leave a count of 3; the label is read only after the notice has been
    // posted.
    GoodsData::getInstance()->updateGoodsCountInfo("i1", 5, 2);
    ManagerNotices::kUpdatePlayerGoodsInfo.post();
    EXPECT_EQ(text(tips, "count"), "3");

    // Closing the pop-up could free the tips and their cell, and the cell is still read below, so
    // the tips are kept alive to the end of the case.
    VLKeepAlive kept(tips);
    GoodsData::getInstance()->updateGoodsCountInfo("i1", 0, 0);  // posts the removal, then erases
    EXPECT_EQ(layer->getParent(), nullptr) << "the pop-up went with its tips";
    EXPECT_EQ(cell->getItemInfo(), nullptr) << "no cell keeps the erased item";
}

TEST_F(ItemTips2Test, MissingTemplatesAreSkipped)
{
    // Template 99 is never added, so the bag item exists but its lookup finds nothing.
    EXPECT_EQ(ItemTips2::create(addBagItem("lost", 99, 1)), nullptr) << "an item of no known template shows nothing";

    // A chip whose split yields goods of no known template still shows the count.
    addSecondType(kChipType, pb::FirstType::GENERAL_CHIP);
    addGoodsTemplate(14, kChipType);
    GoodsData::getInstance()->getGoodsTemplate(14)->set_quality(pb::QUALITY_BLUE);
    ItemTips2* chip = ItemTips2::create(addBagItem("chip", 14, 3));
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(text(chip, "output_item_count"), "X2");
    EXPECT_EQ(text(chip, "count"), "3");

    // An inlaid gem of no known template counts as no gem; a known one shows its last non-zero attribute.
    addGoodsTemplate(15, kMaterialType);
    // Two attributes are set on the gem to show which one wins: the socket shows the hit rate's
    // +5, not the attack's 10.
    GoodsData::getInstance()->getGoodsTemplate(15)->set_attack(10);
    GoodsData::getInstance()->getGoodsTemplate(15)->set_hitrate(5);
    addBagItem("gem", 15, 1);
    // This gem is in the bag, but its template 98 is never added.
    addBagItem("lost gem", 98, 1);
    pb::CharacterEquipDef piece;
    piece.set_strengthenlevel(0);
    piece.set_quality(0);
    // Position 2 is left out, so an empty socket and one with an unknown gem can be compared: both
    // must show the same text.
    for (const auto& [pos, itemId] : {std::pair{1, "gem"}, std::pair{3, "lost gem"}}) {
        pb::CharacterEquipDef::InlayGem* gem = piece.add_inlaygemlist();
        gem->set_pos(pos);
        gem->set_itemid(itemId);
    }
    ItemTips2* worn = ItemTips2::create(&piece);
    ASSERT_NE(worn, nullptr);
    // Each socket part keeps its text in a child label, so the part itself can't be read with the
    // fixture's text helper.
    auto socket = [worn](const char* name) {
        return std::string(static_cast<ui::Label*>(worn->part(name)->getChildByName("text"))->getStringValue());
    };
    EXPECT_EQ(socket("gem_attribute_1"), LanguageManager::translate("ATTRIBUTE_HIT") + "  +5");
    EXPECT_EQ(socket("gem_attribute_2"), LanguageManager::translate("NOT_ENCHASE_GEM"));
    EXPECT_EQ(socket("gem_attribute_3"), LanguageManager::translate("NOT_ENCHASE_GEM"));
}

TEST_F(ItemTips2Test, ATemplatesCellWrapsTheHolderAndOutlivesTheFrameItWasMadeIn)
{
    pb::GoodsTemplateDef* goods = GoodsData::getInstance()->getGoodsTemplate(12);
    goods->set_quality(pb::QUALITY_PURPLE);
    ItemTips2* tips = ItemTips2::create(goods);
    ASSERT_NE(tips, nullptr);
    popUp(tips);  // drains the frame's autorelease pool: the wrapping cell is held by the tips alone
    BaseItemCell* cell = tips->getItemCell();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getBackground(), tips->part("item_cell"));
    EXPECT_EQ(cell->getTemplateInfo(), goods);
    QualityFrame* frame = cell->getQualityFrame();
    EXPECT_EQ(frame->getParent(), tips->part("item_cell"));
    EXPECT_EQ(frame->getZOrder(), INT_MAX) << "the frame covers the holder's own picture";
    stage.expectGolden("goldens/tips/item_tips_template.png");
}

TEST_F(ItemTips2Test, AFashionPieceShowsItsWorkshopButtonsOnlyWhenWornAndStrengthenOpensPageZeroFirst)
{
    pb::CharacterGoodsItemDef* hat = addBagItem("hat1", 11, 1);
    // Nothing is worn yet, so the same hat gives disabled buttons here and enabled ones once the
    // avatar names its id.
    ItemTips2* loose = ItemTips2::create(hat);
    ASSERT_NE(loose, nullptr);
    EXPECT_FALSE(loose->part("button_strengthen")->isEnabled());
    EXPECT_FALSE(loose->part("button_enchase")->isEnabled());

    // Being worn is decided by the avatar's hat holding this item id, so it is set before the
    // second tips are created.
    PlayerInfoData::getInstance()->mutableAvatarInfo()->set_hat("hat1");
    ItemTips2* worn = ItemTips2::create(hat);
    EXPECT_TRUE(worn->part("button_strengthen")->isEnabled());
    EXPECT_TRUE(worn->part("button_enchase")->isEnabled());
    PopupTips2Layer* layer = popUp(worn);
    PostRecorder posts({"ShowEquipUpgradePanel", "HIDE_TIPS_LAYER"});
    int page = -1;
    std::string itemId;
    // The subscription is held in a local so that it lasts through the tap, and the handler copies
    // the fields so that nothing depends on the record afterwards.
    VLNotificationSubscription read = TipsNotices::kShowEquipUpgradePanel.observe([&](const SwitchEquip* record) {
        page = record->page;
        itemId = record->goodsItemId;
    });
    stage.tap(worn->part("button_strengthen"));
    // The order counts: the request for the panel goes out first and the hiding of the tips
    // follows, which also takes the pop-up off its parent.
    EXPECT_EQ(posts.names(), (std::vector<std::string>{"ShowEquipUpgradePanel", "HIDE_TIPS_LAYER"}));
    EXPECT_EQ(page, kStrengthenTag);
    EXPECT_EQ(itemId, "hat1");
    EXPECT_EQ(layer->getParent(), nullptr);
}

// A fashion piece and an equipment record sit in the piece's cell (its frame and gem holes), not a goods cell.
TEST_F(ItemTips2Test, AFashionPieceAndAnEquipmentRecordShowThePiecesCell)
{
    ItemTips2* hat = ItemTips2::create(addBagItem("hat1", 11, 1));
    ASSERT_NE(hat, nullptr);
    // The two kinds of cell exclude each other here: a fashion piece has no goods cell, and its
    // own cell sits in the same holder.
    EXPECT_EQ(hat->getItemCell(), nullptr);
    RoleFashionBag* cell = hat->getFashionCell();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getParent(), hat->part("item_cell"));
    EXPECT_EQ(cell->itemId(), "hat1");
    EXPECT_EQ(cell->templateId(), 11);

    // Added before the record's tips are created, since equipid 16 is looked up as a goods
    // template.
    addGoodsTemplate(16, kHatType);
    pb::CharacterEquipDef piece;
    piece.set_equipid(16);  // a piece of the leader's (no general): shown by its goods template
    piece.set_strengthenlevel(0);
    piece.set_quality(2);
    ItemTips2* record = ItemTips2::create(&piece);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->getFashionCell(), nullptr);
    EXPECT_EQ(record->getFashionCell()->getParent(), record->part("item_cell"));
    // The record has no bag item, so the cell's template id comes from its equipid.
    EXPECT_EQ(record->getFashionCell()->templateId(), 16);
}

}  // namespace
}  // namespace vela::test
