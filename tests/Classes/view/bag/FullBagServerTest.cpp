// A bag that cannot take what a request would give, against the local game
// server: a purchase in the mall, a card draw in the card shop, a card
// split and a gem synthesis from the bag's tips, each reached by the
// player's taps from the hall. The server refuses each one and keeps the
// bag, the gold and the money as they were; the client says so (the draw,
// whose refusal its screen shows by nothing, is ready to draw again). The
// quality step's prize is refused alike (tests/tools/equipment_test.py).
#include "BagStage.h"
#include "GoodsServerSession.h"

#include "label_nodes/VLLabelTTF.h"
#include "layers_scenes_transitions_nodes/VLTransition.h"
#include "manager/LanguageManager.h"
#include "model/SocialNotices.h"
#include "model/data/GoodsData.h"
#include "model/data/RookieGuideData.h"
#include "model/proxy/DrawCardProxy.h"
#include "model/proxy/PVEProxy.h"
#include "model/proxy/PaymentProxy.h"
#include "model/proxy/RookieGuideProxy.h"
#include "scene/Hall/HallScene.h"
#include "service/net/NetConnection.h"
#include "tips/CommonAlert.h"
#include "view/mall/CardBoxCoverView.h"
#include "view/mall/CardBoxView.h"
#include "view/mall/CardShopPanel.h"
#include "view/mall/DrawCardEffectView.h"
#include "view/mall/GeneralCardSplitView.h"
#include "view/mall/GoodsCell.h"
#include "view/mall/GoodsCellPanel.h"
#include "view/mall/MallPanel.h"
#include "view/mall/MallRoutes.h"
#include "view/mall/PaymentPanel.h"
#include "view/workshop/GemBagCell.h"
#include "view/workshop/GemSyntheticPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace vela::test {
namespace {
// Apart from the names of the other bag tests, which a unity build compiles with these.
namespace full_bag {

constexpr int kMostOfOne = 999999;
constexpr int kDailySupply = 401002;
constexpr int kManual = 200101;
constexpr int kAttackGem = 300101;
constexpr int kAttackGem2 = 300102;
constexpr int kDefenceGem = 300201;
constexpr int kCard = 501001;
constexpr int kSoul = 502001;
constexpr int kGemsTab = 2;
constexpr int kCardsTab = 3;

// What the server keeps of the player: the bag by template, the gold and the money.
using Holdings = std::tuple<std::map<int, int>, int, int>;

class FullBagServerTest;

struct FullBagCase {
    const char* name;
    std::vector<std::pair<int, int>> goods;  // given before the login's bag is read
    int replyId;
    // The taps that send the request; false when a screen on the way did not open.
    bool (FullBagServerTest::*act)();
    const char* alertKey;  // null: no alert
};

class FullBagServerTest : public ::testing::TestWithParam<FullBagCase> {
public:
    bool buyInTheMall()
    {
        PaymentProxy::getInstance()->sendBatchRequest();
        auto* mall = dynamic_cast<MallPanel*>(
            tapHall("button_mall", [this] { return stage.mediator().keptView(MallRoutes::kMallPanel.name); }));
        auto* page = mall ? dynamic_cast<GoodsCellPanel*>(mall->currentPage()) : nullptr;
        VLArray* cells = page ? page->grid()->getAllNodes() : nullptr;
        for (unsigned i = 0; cells && i < cells->count(); ++i) {
            auto* cell = dynamic_cast<GoodsCell*>(cells->objectAtIndex(i));
            if (cell && cell->getGoodsInfo() && cell->getGoodsInfo()->templateid() == kDailySupply) {
                stage.tap(ViewStage::widget(cell, "button"));
                stage.step(10);
                auto* dialog = topView<PaymentPanel>();
                if (!dialog) {
                    return false;
                }
                stage.tap(ViewStage::widget(dialog, "button_confirm"));
                return true;
            }
        }
        return false;
    }

    bool drawInTheCardShop()
    {
        bool passes = false;
        Watcher passRecords(messageNotice(pb::PVE_PASS_RECORDS), [&](VLObject*) { passes = true; });
        DrawCardProxy::getInstance()->clearPlayerState();
        DrawCardProxy::getInstance()->sendBatchRequest();
        PVEProxy::getInstance()->init();
        // The passed section opens the shop once the server has stored the module it activates; the guide's
        // reply then fades to a first scene of its own.
        if (!stage.stepUntil([] { return RookieGuideProxy::getInstance()->isGuideInfoReceived(); })) {
            return false;
        }
        stage.step(2);
        if (!stage.stepUntil(
                [&] { return passes && RookieGuideData::getInstance()->isModuleActived("CardShopPanel"); })) {
            return false;
        }
        auto* shop = dynamic_cast<CardShopPanel*>(tapHall("button_card_shop", [] { return topView<CardShopPanel>(); }));
        if (!shop || shop->soldierBox()->countdownSeconds() > 0) {
            return false;  // the one-draw is to be free: nothing but the bag can refuse it
        }
        stage.tap(shop->soldierBox()->cover()->button());
        stage.stepSeconds(CardBoxCoverView::kSlideSeconds + 0.1f);
        stage.tap(ViewStage::widget(shop->soldierBox(), "button_one"));
        return true;
    }

    bool splitFromTheTips()
    {
        BagPanel2* bag = openBag(stage);
        if (!bag) {
            return false;
        }
        tapBagTab(stage, bag, kCardsTab);
        ui::Widget* split = bagTipsButton(stage, bag, cellOf(bag, kCard), "button_left");
        if (!split) {
            return false;
        }
        stage.tap(split);
        stage.step(kSettleFrames);
        auto* view = topView<GeneralCardSplitView>();
        if (!view) {
            return false;
        }
        stage.tap(ViewStage::widget(view, "button_confirm"));
        return true;
    }

    bool synthesiseFromTheTips()
    {
        BagPanel2* bag = openBag(stage);
        if (!bag) {
            return false;
        }
        tapBagTab(stage, bag, kGemsTab);
        ui::Widget* synthesise = bagTipsButton(stage, bag, cellOf(bag, kAttackGem), "button_right");
        if (!synthesise) {
            return false;
        }
        stage.tap(synthesise);
        stage.step(kSettleFrames);
        auto* panel = topView<GemSyntheticPanel>();
        GemBagCell* gem = panel ? panel->listCellOf(kAttackGem) : nullptr;
        if (!gem) {
            return false;
        }
        stage.tap(ViewStage::widget(gem, "bg"));
        stage.step();
        stage.tap(ViewStage::widget(panel, "button_synthetic"));
        return true;
    }

protected:
    void TearDown() override { NetConnection::getInstance()->close(); }

    // The hall, a tap on its button, and the view the tap opened (null when none).
    VLNode* tapHall(const char* button, const std::function<VLNode*()>& opened)
    {
        // A scene the login's replies fade to comes before the hall.
        if (!stage.stepUntil(
                [] { return !dynamic_cast<VLTransitionScene*>(VLDirector::sharedDirector()->getRunningScene()); })) {
            return nullptr;
        }
        if (!topView<HallScene>()) {
            VLDirector::sharedDirector()->replaceScene(HallScene::scene());
        }
        stage.stepSeconds(0.6f);  // entered, past the entry's touch block
        auto* hall = topView<HallScene>();
        if (!hall) {
            return nullptr;
        }
        // The hall's wait for the replies of its own requests, which this player's hall does not need.
        SocialNotices::kShowHallAsynchronousBlockView.post(false);
        stage.tap(ViewStage::widget(hall, button));
        stage.step(15);
        VLNode* view = opened();
        return view && view->getParent() ? view : nullptr;
    }

    // The index of the bag's cell showing the template (0 when none does).
    static unsigned cellOf(BagPanel2* bag, int templateId)
    {
        for (unsigned i = 0; i < static_cast<unsigned>(bag->grid()->getNodeTotalCount()); ++i) {
            BagCell* cell = bagCellAt(bag, i);
            const pb::CharacterGoodsItemDef* item =
                cell ? GoodsData::getInstance()->getCharacterGoods(cell->itemId()) : nullptr;
            if (item && item->templateid() == templateId) {
                return i;
            }
        }
        return 0;
    }

    static Holdings serverHoldings()
    {
        pb::msg_characterGoodsItems bag;
        pb::msg_playerInfo info;
        std::map<int, int> counts;
        if (askFor(pb::CHARACTER_GOODS_ITEMS, nullptr, bag) && askFor(pb::GET_PLAYER_INFO, nullptr, info)) {
            for (const pb::CharacterGoodsItemDef& item : bag.items()) {
                counts[item.templateid()] += item.count();
            }
        }
        return {counts, info.char_().gold(), info.char_().money()};
    }

    // The text of the alert the running scene shows, once one shows; empty when none comes.
    std::string alertShown()
    {
        CommonAlert* alert = nullptr;
        stage.stepUntil([&] { return (alert = topView<CommonAlert>()) != nullptr; });
        return alert ? alert->label()->getString() : "";
    }

    ViewStage stage;
    LocalGameServer server{{"--debug-requests", "--new-character-passes", "1", "--new-character-past-guides"}};
};

TEST_P(FullBagServerTest, TheServerRefusesChangingNothingAndTheClientSaysSo)
{
    const FullBagCase& each = GetParam();
    std::initializer_list<std::pair<int, int>> none{};
    ASSERT_TRUE(logInWithGoods(server, each.name, none));
    for (const auto& [templateId, count] : each.goods) {
        ASSERT_TRUE(giveGoods({{templateId, count}}));
    }
    ASSERT_TRUE(ask(pb::CHARACTER_GOODS_ITEMS, nullptr, pb::CHARACTER_GOODS_ITEMS));
    const Holdings before = serverHoldings();
    ASSERT_FALSE(std::get<0>(before).empty());

    int replies = 0;
    Watcher refused(messageNotice(each.replyId), [&](VLObject*) { ++replies; });
    ASSERT_TRUE((this->*each.act)());
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return replies == 1; })) << "the server's answer";
    if (each.alertKey) {
        EXPECT_EQ(alertShown(), LanguageManager::translate(each.alertKey));
    }
    EXPECT_EQ(serverHoldings(), before) << "nothing given, nothing taken, nothing charged";
    if (!each.alertKey) {
        stage.step(kSettleFrames);
        EXPECT_EQ(topView<DrawCardEffectView>(), nullptr) << "no cards shown";
        EXPECT_TRUE(DrawCardProxy::getInstance()->canDraw) << "ready to draw again";
    }
}

// The template that would overflow is held to the most of one already.
const FullBagCase kCases[] = {
    {"purchase", {{kDailySupply, kMostOfOne}}, pb::BUY_GOODS, &FullBagServerTest::buyInTheMall, "BAG_FULL"},
    {"draw",
     {{kManual, kMostOfOne}, {kAttackGem, kMostOfOne}, {kDefenceGem, kMostOfOne}, {kSoul, kMostOfOne}},
     pb::DRAW_CARD,
     &FullBagServerTest::drawInTheCardShop,
     nullptr},
    {"split",
     {{kCard, 1}, {kSoul, kMostOfOne}},
     pb::SELL_ITEM,
     &FullBagServerTest::splitFromTheTips,
     "SELL_FASHION_BAG_FULL"},
    {"synthesis",
     {{kAttackGem, 4}, {kAttackGem2, kMostOfOne}},
     pb::COMPOSE_GEM,
     &FullBagServerTest::synthesiseFromTheTips,
     "COMPOSE_GEM_FAILED"},
};

INSTANTIATE_TEST_SUITE_P(Requests, FullBagServerTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FullBagCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace full_bag
}  // namespace
}  // namespace vela::test
