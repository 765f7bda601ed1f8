// The bag: opened by the hall's bag button over the goods the local game server keeps, its tabs, cells and tips.
#include "view/bag/BagPanel2.h"

#include "BagStage.h"
#include "GoodsServerSession.h"
#include "PostRecorder.h"
#include "ServerReplies.h"

#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "base/BaseAutoExtendScrollView.h"
#include "base/BaseTabGroup.h"
#include "cocoa/VLArray.h"
#include "label_nodes/VLLabelTTF.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/DataManager.h"
#include "manager/LanguageManager.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "pb/goods.pb.h"
#include "pb/messageId.pb.h"
#include "service/net/NetConnection.h"
#include "tips/CommonAlert.h"
#include "tips/ExperienceGoodsUseView.h"
#include "tips/MaterialAcquisitionApproachView.h"
#include "view/bag/BagCell.h"
#include "view/hall/HallNotices.h"
#include "view/hall/Toolbar.h"
#include "view/workshop/GemBagCell.h"
#include "view/workshop/GemSyntheticPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vela::test {
namespace {

constexpr int kDrillManual = 200101;
constexpr int kAttackGem = 300101;
constexpr int kAttackGem2 = 300102;
constexpr int kDefenceGem = 300201;
constexpr int kVipBag = 401001;
constexpr int kDailySupply = 401002;
constexpr int kLevelBag = 401003;  // a gift of level 5
constexpr int kGeneralSoul = 502001;
constexpr int kSweepVoucher = 426001;
constexpr int kRose = 402201;
constexpr int kBrokenSpear = 401101;  // rubbish
constexpr int kMissingTemplate = 999999;

std::string countShown(BagCell* cell)
{
    ui::LabelAtlas* count = cell->countLabel();
    return count ? count->getStringValue() : "";
}

class BagPanel2Test : public ::testing::Test {
protected:
    BagPanel2* tapBagButton() { return openBag(stage); }
    void tapTab(BagPanel2* bag, int tag) { tapBagTab(stage, bag, tag); }

    ViewStage stage;
    LocalGameServer server{{"--debug-requests"}};
};

TEST_F(BagPanel2Test, TheBagButtonOpensTheFirstTabAndEachTabListsItsKindInItsOrder)
{
    ASSERT_TRUE(logInWithGoods(
        server, "bag-tabs",
        {{kDrillManual, 2}, {kAttackGem, 5}, {kDefenceGem, 1}, {kGeneralSoul, 1}, {kVipBag, 1}, {kDailySupply, 3}}));
    BagPanel2* bag = tapBagButton();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->currentTab(), 1);
    EXPECT_EQ(bag->cellCount(), BagPanel2::kFirstCells);
    EXPECT_EQ(GoodsData::getInstance()->getCharacterGoods(bagCellAt(bag, 0)->itemId())->templateid(), kDrillManual);
    EXPECT_EQ(countShown(bagCellAt(bag, 0)), "2");
    EXPECT_FALSE(bagCellAt(bag, 1)->isUsing());
    EXPECT_TRUE(bag->isRemindShown()) << "gift bags wait to be opened";

    struct Case {
        int tab;
        std::vector<int> templates;  // in display order
        bool remind;
    };
    // Gift bags first, then the higher quality, then the higher template id (the defence gem of the
    // same quality before the attack gem); tab 4 shows no dot.
    const Case cases[] = {
        {2, {kDefenceGem, kAttackGem}, true}, {4, {kVipBag, kDailySupply}, false}, {3, {kGeneralSoul}, true}};
    for (const Case& c : cases) {
        tapTab(bag, c.tab);
        ASSERT_EQ(bag->currentTab(), c.tab);
        for (unsigned i = 0; i < c.templates.size(); ++i) {
            const pb::CharacterGoodsItemDef* item =
                GoodsData::getInstance()->getCharacterGoods(bagCellAt(bag, i)->itemId());
            ASSERT_NE(item, nullptr) << c.tab << "/" << i;
            EXPECT_EQ(item->templateid(), c.templates[i]) << c.tab << "/" << i;
        }
        EXPECT_FALSE(bagCellAt(bag, c.templates.size())->isUsing()) << c.tab;
        EXPECT_EQ(bag->isRemindShown(), c.remind) << c.tab;
    }
    tapTab(bag, 4);
    EXPECT_TRUE(bagCellAt(bag, 0)->isRemindShown());
    EXPECT_EQ(countShown(bagCellAt(bag, 1)), "3");
    stage.step(kSettleFrames);
    stage.expectGolden("goldens/bag/bag_grid.png");
    NetConnection::getInstance()->close();
}

TEST_F(BagPanel2Test, AGiftBagsTipsUseItOnTheServerAndTheBagShowsWhatItGave)
{
    ASSERT_TRUE(logInWithGoods(server, "bag-gift", {{kDailySupply, 1}}));
    const int gold = PlayerInfoData::getInstance()->getCharDef().gold();
    BagPanel2* bag = tapBagButton();
    ASSERT_NE(bag, nullptr);
    tapTab(bag, 4);
    BagCell* gift = bagCellAt(bag, 0);
    ui::Widget* use = bagTipsButton(stage, bag, 0, "button_right");
    ASSERT_NE(use, nullptr);
    EXPECT_FLOAT_EQ(gift->getScale(), 1.2f);
    ui::Widget* sell = bag->shownTips()->button("button_left");
    EXPECT_FALSE(sell->isTouchEnabled()) << "a gift bag is not sold";
    stage.tap(use);
    EXPECT_TRUE(pumpUntil([&] { return !bagCellAt(bag, 0)->isUsing(); })) << "the gift is gone from the bag";
    EXPECT_EQ(bag->shownTips(), nullptr) << "its tips went with it";
    EXPECT_FLOAT_EQ(gift->getScale(), 1.0f);
    tapTab(bag, 2);
    const pb::CharacterGoodsItemDef* gems = GoodsData::getInstance()->getCharacterGoods(bagCellAt(bag, 0)->itemId());
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->templateid(), kAttackGem);
    EXPECT_EQ(gems->count(), 2);
    EXPECT_EQ(serverGold(), gold + 200);
    NetConnection::getInstance()->close();
}

// A present's tips lead to its sources, a pop-up drawn over the bag.
TEST_F(BagPanel2Test, APresentsTipsOpenItsSourcesOverTheBag)
{
    ASSERT_TRUE(logInWithGoods(server, "bag-sources", {{kRose, 1}}));
    BagPanel2* bag = tapBagButton();
    ASSERT_NE(bag, nullptr);
    tapTab(bag, 4);
    ui::Widget* sources = bagTipsButton(stage, bag, 0, "button_right");
    ASSERT_NE(sources, nullptr);
    stage.tap(sources);
    stage.step(kSettleFrames);
    auto* view = topView<MaterialAcquisitionApproachView>();
    ASSERT_NE(view, nullptr);
    EXPECT_GT(view->getZOrder(), bag->getZOrder());
    stage.expectGolden("goldens/bag/sources_over_bag.png");
    NetConnection::getInstance()->close();
}

// Rubbish is among the other goods: listed on the last tab, offered for sale.
TEST_F(BagPanel2Test, RubbishIsListedWithTheOtherGoodsForSale)
{
    ASSERT_TRUE(logInWithGoods(server, "bag-rubbish", {{kBrokenSpear, 3}}));
    BagPanel2* bag = tapBagButton();
    ASSERT_NE(bag, nullptr);
    tapTab(bag, 4);
    const pb::CharacterGoodsItemDef* item = GoodsData::getInstance()->getCharacterGoods(bagCellAt(bag, 0)->itemId());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->templateid(), kBrokenSpear);
    ui::Widget* sell = bagTipsButton(stage, bag, 0, "button_left");
    ASSERT_NE(sell, nullptr);
    EXPECT_TRUE(sell->isTouchEnabled());
    NetConnection::getInstance()->close();
}

// An experience goods' use opens the feeding of generals over the bag.
TEST_F(BagPanel2Test, AnExperienceGoodsUseOpensTheFeedingOverTheBag)
{
    ASSERT_TRUE(logInWithGoods(server, "bag-feed", {{kDrillManual, 3}}));
    BagPanel2* bag = tapBagButton();
    ASSERT_NE(bag, nullptr);
    ui::Widget* use = bagTipsButton(stage, bag, 0, "button_right");
    ASSERT_NE(use, nullptr);
    ASSERT_TRUE(use->isTouchEnabled());
    stage.tap(use);
    stage.step(kSettleFrames);
    auto* view = topView<ExperienceGoodsUseView>();
    ASSERT_NE(view, nullptr);
    EXPECT_GT(view->getZOrder(), bag->getZOrder());
    NetConnection::getInstance()->close();
}

// The tapped gem stays the one drawn larger when the server's answer to a synthesis puts the gem it made
// first in the grid and moves the others on.
TEST_F(BagPanel2Test, TheTappedGoodsStaysSelectedWhenAReplyReordersTheGrid)
{
    ASSERT_TRUE(logInWithGoods(server, "bag-reorder", {{kAttackGem, 5}, {kDefenceGem, 1}}));
    BagPanel2* bag = tapBagButton();
    ASSERT_NE(bag, nullptr);
    tapTab(bag, 2);
    const std::string attackGems = bagCellAt(bag, 1)->itemId();
    ui::Widget* synthesise = bagTipsButton(stage, bag, 1, "button_right");
    ASSERT_NE(synthesise, nullptr);
    ASSERT_EQ(bag->selectedCell(), bagCellAt(bag, 1));
    stage.tap(synthesise);
    stage.step(kSettleFrames);
    GemSyntheticPanel* panel = topView<GemSyntheticPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->listCellOf(kAttackGem), nullptr);
    stage.tap(ViewStage::widget(panel->listCellOf(kAttackGem), "bg"));
    stage.step();
    stage.tap(ViewStage::widget(panel, "button_synthetic"));
    stage.step();
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return !panel->isBusy(); }));

    // The gem made, of the higher quality, comes first: the defence gem moves to the tapped gem's place.
    const pb::CharacterGoodsItemDef* made = GoodsData::getInstance()->getCharacterGoods(bagCellAt(bag, 0)->itemId());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->templateid(), kAttackGem2);
    ASSERT_NE(bag->selectedCell(), nullptr);
    EXPECT_EQ(bag->selectedCell()->itemId(), attackGems);
    EXPECT_EQ(bagCellAt(bag, 2)->itemId(), attackGems);
    EXPECT_FLOAT_EQ(bagCellAt(bag, 1)->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(bagCellAt(bag, 2)->getScale(), 1.2f);
    NetConnection::getInstance()->close();
}

// A gift whose content list holds values of the wrong types is not sent to the server; the same gift with
// a list that checks out is.
TEST_F(BagPanel2Test, AGiftWhoseContentsAreOfTheWrongTypesIsNotSent)
{
    ASSERT_TRUE(logInWithGoods(server, "bag-bad-gift", {{kDailySupply, 1}}));
    pb::GoodsTemplateDef* gift = GoodsData::getInstance()->getGoodsTemplate(kDailySupply);
    ASSERT_NE(gift, nullptr);
    const pb::GoodsTemplateDef shipped = *gift;
    int useReplies = 0;
    const std::string replyName = messageNotice(pb::USE_ITEM);
    Watcher replies(replyName.c_str(), [&](VLObject*) { ++useReplies; });
    BagPanel2* bag = tapBagButton();
    ASSERT_NE(bag, nullptr);
    tapTab(bag, 4);
    constexpr int kListed = 2;
    constexpr int kDrawn = 5;
    const std::pair<int, const char*> refused[] = {
        {kListed, R"([{"templateId": "300101", "count": 2}])"},
        {kListed, R"([{"templateId": 300101}])"},
        {kListed, R"([{"gold": 2.5}])"},
        {kListed, R"([7, {"money": 1}])"},
        {kListed, R"({"gold": 200})"},
        {kListed, R"([{"gold": 200})"},
        {kDrawn, R"([{"N": "1", "prize": [{"gold": 200}]}])"},
        {kDrawn, R"([{"N": 1, "prize": {"gold": 200}}])"},
        {kDrawn, R"([])"},
    };
    for (const auto& [type, data] : refused) {
        gift->set_property1(type);
        gift->set_data(data);
        ui::Widget* use = bagTipsButton(stage, bag, 0, "button_right");
        ASSERT_NE(use, nullptr) << data;
        stage.tap(use);
        stage.step(kSettleFrames);
    }
    // The server answers a use in well under a second on loopback.
    const bool sentNone = stage.stepInRealTimeUntil([&] { return useReplies > 0; }, std::chrono::milliseconds(1500));
    gift->set_property1(kListed);
    gift->set_data(R"([{"gold": 200}])");
    stage.tap(bagTipsButton(stage, bag, 0, "button_right"));
    const bool sentGood = stage.stepInRealTimeUntil([&] { return useReplies > 0; });
    *gift = shipped;
    EXPECT_FALSE(sentNone) << "no use request for a list of the wrong types";
    EXPECT_TRUE(sentGood);
    NetConnection::getInstance()->close();
}

// A gift that asks a higher level than the player's: its use says so and sends nothing (the answer to a
// later request, which the server sends in order, comes with no use answered before it).
TEST_F(BagPanel2Test, AGiftAboveThePlayersLevelSaysSoAndIsNotSent)
{
    ASSERT_TRUE(logInWithGoods(server, "bag-level-gift", {{kLevelBag, 1}}));
    ASSERT_LT(PlayerInfoData::getInstance()->getCharDef().level(), 5);
    int useReplies = 0;
    const std::string replyName = messageNotice(pb::USE_ITEM);
    Watcher replies(replyName.c_str(), [&](VLObject*) { ++useReplies; });
    BagPanel2* bag = tapBagButton();
    ASSERT_NE(bag, nullptr);
    tapTab(bag, 4);
    ui::Widget* use = bagTipsButton(stage, bag, 0, "button_right");
    ASSERT_NE(use, nullptr);
    stage.tap(use);
    CommonAlert* alert = nullptr;
    ASSERT_TRUE(stage.stepUntil([&] { return (alert = topView<CommonAlert>()) != nullptr; }));
    EXPECT_EQ(alert->label()->getString(), LanguageManager::translate("LACK_CHARACTER_LEVEL"));
    pb::msg_playerInfo info;
    ASSERT_TRUE(askFor(pb::GET_PLAYER_INFO, nullptr, info));
    EXPECT_EQ(useReplies, 0);
    EXPECT_TRUE(bagCellAt(bag, 0)->isUsing()) << "the gift stays in the bag";
    NetConnection::getInstance()->close();
}

// A drag up the grid by `rise` points, a move a frame, from a point on it.
void dragGrid(ViewStage& stage, BagPanel2* bag, float rise)
{
    const VLPoint centre = ViewStage::centreOf(bag->grid());
    const VLPoint from(centre.x, centre.y - rise / 2);
    stage.press(from);
    stage.step();
    constexpr int kMoves = 10;
    for (int i = 1; i <= kMoves; ++i) {
        stage.drag(VLPoint(from.x, from.y + rise * static_cast<float>(i) / kMoves));
        stage.step();
    }
    stage.release(VLPoint(from.x, from.y + rise));
    stage.step();
}

// The ids of the goods the grid's cells show; each shown cell's count checked against its item's.
std::set<std::string> shownItems(BagPanel2* bag)
{
    std::set<std::string> shown;
    VLArray* cells = bag->grid()->getAllNodes();
    for (unsigned i = 0; i < cells->count(); ++i) {
        auto* cell = static_cast<BagCell*>(cells->objectAtIndex(i));
        if (!cell->isUsing()) {
            continue;
        }
        const pb::CharacterGoodsItemDef* item = GoodsData::getInstance()->getCharacterGoods(cell->itemId());
        EXPECT_NE(item, nullptr) << cell->itemId();
        if (item) {
            EXPECT_EQ(countShown(cell), std::to_string(item->count())) << cell->itemId();
        }
        shown.insert(cell->itemId());
    }
    return shown;
}

// A bag of 100 goods as the goods list the server sends after a login gives it (the local server keeps one
// item a template, fewer than a screen's cells), dragged to its end by touches: the grid keeps the cells of a
// screen and a row, each shows its item's count and every goods is shown on the way; the last cell pressed
// is the one drawn larger wherever its row is reused.
TEST(BagPanel2GridTest, ABagOf100GoodsScrollsToItsEndOnTheCellsOfAScreenAndARow)
{
    ViewStage stage;
    DataManager::sharedDataManager()->parseAllTemplateData();
    GoodsProxy::getInstance();
    pb::msg_characterGoodsItems list;
    constexpr int kGoods = 100;
    for (int i = 0; i < kGoods; ++i) {
        pb::CharacterGoodsItemDef* item = list.add_items();
        item->set_itemid("many-" + std::to_string(i));
        item->set_templateid(i % 2 == 0 ? kDrillManual : kSweepVoucher);
        item->set_count(2 + i % 9);
        item->set_isbind(0);
    }
    deliverReply(pb::CHARACTER_GOODS_ITEMS, list);
    BagPanel2* bag = openBag(stage);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->cellCount(), 102);
    BaseAutoExtendScrollView* grid = bag->grid();
    std::set<std::string> seen = shownItems(bag);
    const auto atEnd = [&] {
        return grid->getNodeTotalCount() >= bag->cellCount() && grid->getInnerContainer()->getPosition().y >= -0.5f;
    };
    for (int drags = 0; drags < 100 && !atEnd(); ++drags) {
        dragGrid(stage, bag, 300);
        const std::set<std::string> now = shownItems(bag);
        seen.insert(now.begin(), now.end());
    }
    stage.step(kSettleFrames);
    ASSERT_TRUE(atEnd());
    EXPECT_EQ(grid->getAllNodes()->count(), 30u);
    EXPECT_EQ(seen.size(), static_cast<size_t>(kGoods));
    ASSERT_NE(grid->itemAt(kGoods - 1), nullptr);
    EXPECT_TRUE(static_cast<BagCell*>(grid->itemAt(kGoods - 1))->isUsing());
    EXPECT_FALSE(static_cast<BagCell*>(grid->itemAt(kGoods))->isUsing());
    EXPECT_EQ(grid->itemAt(0), nullptr) << "the first row's cells went to the rows scrolled to";

    // A tap on a goods in the last row: its cell grows and its tips come; no reused cell keeps the growth.
    BagCell* last = static_cast<BagCell*>(grid->itemAt(kGoods - 1));
    const std::string lastId = last->itemId();
    ASSERT_NE(bagTipsButton(stage, bag, kGoods - 1, "button_right"), nullptr);
    EXPECT_EQ(bag->selectedCell(), last);
    for (int drags = 0; drags < 3; ++drags) {
        dragGrid(stage, bag, -300);
    }
    stage.step(kSettleFrames);
    VLArray* cells = grid->getAllNodes();
    for (unsigned i = 0; i < cells->count(); ++i) {
        auto* cell = static_cast<BagCell*>(cells->objectAtIndex(i));
        EXPECT_FLOAT_EQ(cell->getScale(), cell == bag->selectedCell() ? 1.2f : 1.0f) << cell->itemId();
    }
    EXPECT_EQ(grid->getAllNodes()->count(), 30u);
}

// Goods whose template the table lacks come last, whatever else the list holds, so that the order stays
// strict and the sort well defined.
TEST(BagPanel2GridTest, GoodsWithoutATemplateComeLastInAStrictOrder)
{
    ViewStage stage;
    DataManager::sharedDataManager()->parseAllTemplateData();
    const int templates[] = {kMissingTemplate, kAttackGem,   kVipBag,      kMissingTemplate,
                             kDefenceGem,      kDailySupply, kGeneralSoul, kMissingTemplate};
    std::vector<pb::CharacterGoodsItemDef> items;
    for (int templateId : templates) {
        pb::CharacterGoodsItemDef item;
        item.set_itemid("s" + std::to_string(items.size()));
        item.set_templateid(templateId);
        items.push_back(item);
    }
    const auto before = [](const pb::CharacterGoodsItemDef& a, const pb::CharacterGoodsItemDef& b) {
        return BagPanel2::sortBagItems(&a, &b);
    };
    const auto same = [&](const pb::CharacterGoodsItemDef& a, const pb::CharacterGoodsItemDef& b) {
        return !before(a, b) && !before(b, a);
    };
    for (const auto& a : items) {
        EXPECT_FALSE(before(a, a));
        for (const auto& b : items) {
            for (const auto& c : items) {
                if (before(a, b) && before(b, c)) {
                    EXPECT_TRUE(before(a, c)) << a.itemid() << b.itemid() << c.itemid();
                }
                if (same(a, b) && same(b, c)) {
                    EXPECT_TRUE(same(a, c)) << a.itemid() << " " << b.itemid() << " " << c.itemid();
                }
            }
        }
    }
    std::sort(items.begin(), items.end(), before);
    std::vector<int> sorted;
    for (const auto& item : items) {
        sorted.push_back(item.templateid());
    }
    EXPECT_EQ(sorted, (std::vector<int>{kVipBag, kDailySupply, kGeneralSoul, kDefenceGem, kAttackGem, kMissingTemplate,
                                        kMissingTemplate, kMissingTemplate}));
}

// The cell's count shows the pieces not in use, no number for one, and leaves
// the cell as it was for an item all in use.
TEST(BagCellTest, ShowsThePiecesNotInUseAndADotOnGiftBags)
{
    ViewStage stage;
    DataManager::sharedDataManager()->parseAllTemplateData();
    BagCell* cell = BagCell::create("ui/common/grid/goods_cell.png", -20, 24);
    ASSERT_NE(cell, nullptr);
    struct Case {
        int templateId, count, useCount;
        const char* shown;
        bool dot;
    };
    const Case cases[] = {{kAttackGem, 5, 2, "3", false},
                          {kAttackGem, 3, 2, "", false},
                          {kDailySupply, 4, 4, "", false},  // all in use: the cell keeps the last
                          {kDailySupply, 4, 0, "4", true}};
    std::string lastId;
    for (const Case& c : cases) {
        pb::CharacterGoodsItemDef item;
        item.set_itemid("g" + std::to_string(c.templateId) + "_" + std::to_string(c.useCount));
        item.set_templateid(c.templateId);
        item.set_count(c.count);
        item.set_isbind(0);
        item.set_usecount(c.useCount);
        cell->clearCell();
        cell->setItemInfo(&item);
        EXPECT_EQ(countShown(cell), c.shown) << c.count << "/" << c.useCount;
        EXPECT_EQ(cell->isRemindShown(), c.dot) << c.count << "/" << c.useCount;
        EXPECT_EQ(cell->isUsing(), c.count != c.useCount);
    }
    cell->clearCell();
    EXPECT_FALSE(cell->isRemindShown());
}

}  // namespace
}  // namespace vela::test
