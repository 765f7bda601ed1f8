// The gift bags of the shipped goods table against the local game server: a
// player holding one of each opens every one with the bag's USE request, and
// the bag's red point, lit while one is held, goes out once none is left.
#include "../SeamFakes.h"
#include "DataFiles.h"
#include "FramePump.h"
#include "GameServerSession.h"
#include "LocalGameServer.h"
#include "TestPaths.h"
#include "manager/DataManager.h"
#include "model/ModelTables.h"
#include "model/data/GoodsData.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/GoodsProxy.h"
#include "service/net/NetConnection.h"
#include "utils/FileIOUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vela::test {
namespace {

// A level past every level bag's; the bags a VIP level opens are the mall's test's, which recharges for it.
constexpr const char* kPastEveryLevelBag = "60";

class GiftBagServerTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        NetConnection::getInstance()->close();
        GoodsData::getInstance()->clearPlayerState();
    }
    static bool give(int templateId)
    {
        pb::msg_debugCreateGoods goods;
        goods.set_templateid(templateId);
        goods.set_count(1);
        return ask(pb::DEBUG_CREATE_GOODS, &goods, pb::DEBUG_CREATE_GOODS);
    }
    static bool held(int templateId)
    {
        return !GoodsData::getInstance()->getCharacterGoodsByTemplateId(templateId, true).empty();
    }

    DataFiles files{false};
    std::vector<std::string> events;
    RecordedViews views{events};
};

TEST_F(GiftBagServerTest, EveryShippedGiftBagOpensOnceHeldAndTheRedPointGoesOutWithTheLast)
{
    LocalGameServer server({"--debug-requests", "--new-character-level", kPastEveryLevelBag});
    ASSERT_TRUE(server.started());
    const int port = gamePort(server.httpPort());
    ASSERT_GT(port, 0);
    ASSERT_TRUE(logInNewPlayer(port, "gift_bags", "Gilda"));
    // The shipped tables, as the server reads them.
    files.files.utils->setResourceRoot(sourceDir() + "/res");
    FileIOUtil::m_bFileIsSecret = false;  // the login took the stand-in configuration's switch
    DataManager tables;
    registerModelTableLoaders(tables.templateLoaders());
    tables.parseAllTemplateData();
    GoodsProxy::getInstance();

    std::vector<int> bags;
    for (const pb::GoodsTemplateDef* goods : GoodsData::getInstance()->getGoodsTemplatesBySecondType(pb::GIFT_BAG)) {
        if (GoodsData::getInstance()->getGoodsTemplatePropertyValue("VipLevel", goods) == 0) {
            bags.push_back(goods->templateid());
        }
    }
    // The goods the game pays that were once bags of nothing are among them.
    for (int paid : {411002, 413101, 413106}) {
        EXPECT_NE(std::find(bags.begin(), bags.end(), paid), bags.end()) << paid;
    }
    for (int bag : bags) {
        ASSERT_TRUE(give(bag)) << bag;
    }
    ASSERT_TRUE(ask(pb::CHARACTER_GOODS_ITEMS, nullptr, pb::CHARACTER_GOODS_ITEMS));
    EXPECT_TRUE(AlertProxy::getInstance()->isShowBagBtnRedPoint());

    for (int bag : bags) {
        ASSERT_TRUE(held(bag)) << bag;
        GoodsProxy::getInstance()->sendUseGoodsReq(
            GoodsData::getInstance()->getCharacterGoodsByTemplateId(bag, true).front()->itemid());
        EXPECT_TRUE(pumpUntil([&] { return !held(bag); })) << bag << " did not open";
    }
    EXPECT_FALSE(AlertProxy::getInstance()->isShowBagBtnRedPoint());
}

}  // namespace
}  // namespace vela::test
