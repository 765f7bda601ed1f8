/*
 * Checks the data manager from file bytes up to player-facing checks. First come the JSON and XML
 * readers over stored files, then the registry that runs table loaders in a fixed order, then the
 * checks that compare the player's gold, money, action power and resets with a need and show a box
 * when they fall short. The fakes stand in for the player's record and the box presenter, so a
 * test sets numbers, calls a check, reads the last box and presses its button.
 */
#include "manager/DataManager.h"

#include "DataFiles.h"
#include "manager/LanguageManager.h"
#include "support/VLNotificationCenter.h"
#include "utils/JsonFields.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using vela::VLObject;
using vela::test::DataFiles;

namespace {

struct ReaderCase {
    const char* name;
    std::string bytes;
    bool parses;
};

TEST(DataManagerTest, JsonReaderRefusesEmptyNulLedAndBrokenFilesInBothStoredForms)
{
    // The NUL case passes its length, 14, because building from the bare literal would stop at the
    // first byte and merely repeat the empty case. The nested case has balanced brackets, so it is
    // refused for its depth of 200000 and not for its syntax.
    const std::vector<ReaderCase> cases = {
        {"table", R"({"Items": [{"TemplateId": 1}]})", true},
        {"nul first", std::string("\0{\"Items\": []}", 14), false},
        {"empty", "", false},
        {"broken", R"({"Items": [)", false},
        {"trailing text", R"({} x)", false},
        {"deeply nested", std::string(200000, '[') + std::string(200000, ']'), false},
    };
    for (bool scrambled : {true, false}) {
        DataFiles data(scrambled);
        for (const ReaderCase& c : cases) {
            data.ship(std::string("dbc/") + c.name + ".json", c.bytes);
            // The reader hands back a document the caller owns, or null on failure, hence the
            // smart pointer.
            std::unique_ptr<rapidjson::Document> document(
                DataManager::parseJsonDocument(std::string("dbc/") + c.name + ".json"));
            EXPECT_EQ(document != nullptr, c.parses) << c.name << " scrambled " << scrambled;
        }
        EXPECT_EQ(DataManager::parseJsonDocument("dbc/missing.json"), nullptr);
    }
}

TEST(DataManagerTest, XmlReaderReadsWithTheExplicitLength)
{
    for (bool scrambled : {true, false}) {
        DataFiles data(scrambled);
        data.ship("config/prize.xml", "<prizes><day n='1'> a &amp; b </day></prizes>");
        data.ship("config/empty.xml", "");
        data.ship("config/broken.xml", "<prizes><day>");
        // The text read below lives inside the document, so the document has to stay alive while
        // it is compared.
        std::unique_ptr<tinyxml2::XMLDocument> document(DataManager::parseXMLDocument("config/prize.xml"));
        ASSERT_NE(document, nullptr) << "scrambled " << scrambled;
        EXPECT_STREQ(document->RootElement()->FirstChildElement("day")->GetText(), " a & b ")
            << "entities processed, whitespace kept";
        EXPECT_EQ(DataManager::parseXMLDocument("config/empty.xml"), nullptr);
        EXPECT_EQ(DataManager::parseXMLDocument("config/broken.xml"), nullptr);
        EXPECT_EQ(DataManager::parseXMLDocument("config/missing.xml"), nullptr);
    }
}

// A table owner as the model plugs one in: rows of "Items" by "TemplateId".
struct Goods {
    int level = 0;
    float rate = 0;
    std::string name;
};

void readGoods(const std::string& path, std::map<int, Goods>& out)
{
    std::unique_ptr<rapidjson::Document> table(DataManager::parseJsonDocument(path));
    // A missing or broken table leaves the output as it was, so a loader can go on to its next
    // file.
    if (!table) {
        return;
    }
    const rapidjson::SizeType rows = JsonFields::arrayCount(*table, "Items");
    for (rapidjson::SizeType i = 0; i < rows; ++i) {
        const rapidjson::Value& row = *JsonFields::arrayElement(*table, "Items", i);
        Goods goods;
        goods.level = JsonFields::intValue(row, "Level", 0);
        goods.rate = JsonFields::floatValue(row, "Rate", 0.0f);
        goods.name = JsonFields::stringValue(row, "Name", "");
        // Plain assignment replaces the whole entry of a repeated id; nothing of the earlier row
        // is merged in.
        out[JsonFields::intValue(row, "TemplateId", 0)] = goods;
    }
}

TEST(DataManagerTest, LoadersRunInStepOrderOverTheTables)
{
    DataFiles data;
    data.ship("dbc/goods_template.json", R"({"Items": [
        {"TemplateId": 1, "Level": 3, "Rate": 0.5, "Name": "first"},
        {"TemplateId": 2, "Level": "high", "Rate": null, "Name": 7},
        {"TemplateId": 1, "Level": 4, "Name": "later"}]})");
    // This table parses but has no "Items", so it must add no rows.
    data.ship("dbc/rank_shop.json", R"({"Configs": []})");

    DataManager manager;
    EXPECT_TRUE(manager.templateLoaders().hasLoader(TemplateLoaderRegistry::SOCIAL));
    std::vector<std::string> calls;
    std::map<int, Goods> goods;
    // The battle loader is registered before the goods loader yet is expected to run after it: the
    // step decides the order, not the registration.
    manager.templateLoaders().setLoader(TemplateLoaderRegistry::BATTLE_CONFIG,
                                        [&](const std::string& prefix) { calls.push_back("battle " + prefix); });
    manager.templateLoaders().setLoader(TemplateLoaderRegistry::GOODS, [&](const std::string& prefix) {
        calls.push_back("goods " + prefix);
        readGoods(prefix + "goods_template.json", goods);
        readGoods(prefix + "rank_shop.json", goods);
        readGoods(prefix + "missing.json", goods);
    });
    manager.templateLoaders().setLoader(TemplateLoaderRegistry::SKILLS,
                                        [&](const std::string& prefix) { calls.push_back("skills " + prefix); });
    // Setting null withdraws the loader just set, so "skills" never appears among the calls.
    manager.templateLoaders().setLoader(TemplateLoaderRegistry::SKILLS, nullptr);
    manager.parseAllTemplateData();

    EXPECT_EQ(calls, (std::vector<std::string>{"goods dbc/", "battle dbc/"}));
    ASSERT_EQ(goods.size(), 2u);
    EXPECT_EQ(goods[1].level, 4) << "the later row of an id is kept";
    EXPECT_EQ(goods[1].name, "later");
    // The first row of id 1 had a rate of 0.5; reading 0 shows that the later row replaced it
    // whole.
    EXPECT_FLOAT_EQ(goods[1].rate, 0.0f) << "absent column";
    EXPECT_EQ(goods[2].level, 0) << "wrong type reads the default";
    EXPECT_EQ(goods[2].name, "");
}

// The player's record and the alert boxes, as the model and the tips
// manager will provide them.
class FakePlayer : public PlayerWealth {
public:
    int gold() const override { return goldAmount; }
    int money() const override { return moneyAmount; }
    int actionPower() const override { return actionPowerAmount; }
    int exchangeActionPowerTimes() const override { return bought; }
    int vipLevel() const override { return vipRank; }
    int buyActionPowerTimesPerDay() const override { return allowed; }
    // Returns -1 when the section has no battle record, which is different from a record with 0
    // resets.
    int pveTodayResetTimes(int chapter, int section) const override
    {
        const auto found = resetCounts.find({chapter, section});
        return found == resetCounts.end() ? -1 : found->second;
    }
    // Only counts the request. The purchase count and the money stay as the test set them.
    void sendExchangeSinewReq() override { ++requests; }

    int goldAmount = 0, moneyAmount = 0, actionPowerAmount = 0, bought = 0, vipRank = 0, allowed = 0, requests = 0;
    std::map<std::pair<int, int>, int> resetCounts;
};

struct Box {
    std::string text;
    VLObject* owner;
    ConfirmBoxAnswer answer;
};

class RecordingPresenter : public ConfirmBoxPresenter {
public:
    // Records the box instead of showing it, and gives back no node.
    vela::VLNode* showAlertBox(const std::string& text, VLObject* owner, ConfirmBoxAnswer answer) override
    {
        boxes.push_back({text, owner, std::move(answer)});
        return nullptr;
    }
    // Presses a button of the last box.
    void answer(ConfirmBoxResultType result)
    {
        // The box is copied first because its handler may show another box. That would grow the
        // vector and could move or destroy the very function being run.
        const Box box = boxes.back();
        box.answer(result);
    }
    std::vector<Box> boxes;
};

class Observer : public VLObject {
public:
    explicit Observer(std::vector<std::string> names)
    {
        for (const std::string& name : names) {
            vela::VLNotificationCenter::sharedNotificationCenter()->addObserver(
                this, VL_CALLFUNCO_SELECTOR(Observer::seen), name.c_str(), nullptr);
        }
    }
    // The centre is shared and outlives this object, so the registrations are removed before the
    // pointer goes stale.
    ~Observer() override { vela::VLNotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
    // The notification's object pointer carries a plain number here, so it is turned back into an
    // integer and never dereferenced.
    void seen(VLObject* object) { objects.push_back(reinterpret_cast<intptr_t>(object)); }
    std::vector<intptr_t> objects;
};

class WealthCheckTest : public ::testing::Test {
protected:
    WealthCheckTest()
    {
        // Language texts are static state, so they are cleared before loading and again in the
        // destructor, to keep tests from seeing each other's entries.
        LanguageManager::clearForTesting();
        data.ship("Language/English.json", R"({"dictionary": [
            {"key": "GOLD_NOT_ENOUGH_CONFIRM_BOX_TEXT", "value": "gold short"},
            {"key": "MONEY_NOT_ENOUGH_CONFIRM_BOX_TEXT", "value": "money short"},
            {"key": "MONEY", "value": "ingots"},
            {"key": "BUY_SINEW_1", "value": "%d %s for %d, %d left"},
            {"key": "VIP_LIMIT_TIPS", "value": "vip limit"},
            {"key": "BUY_RANK_SPORTS_TIMES_COUNT_LIMIT_PRE", "value": "top vip"},
            {"key": "VIP_REMOTE_LEVEL_TIPS", "value": "reach vip %d"},
            {"key": "PVE_RESET_VIP1", "value": "r1"}, {"key": "PVE_RESET_VIP2", "value": "r2"},
            {"key": "PVE_RESET_VIP3", "value": "r3"}]})");
        LanguageManager::loadLanguagePackage(3);
        PlayerWealth::install(&player);  // withdrawn when the fixture goes
        ConfirmBoxPresenter::install(&presenter);
    }
    ~WealthCheckTest() override { LanguageManager::clearForTesting(); }

    DataFiles data;
    FakePlayer player;
    RecordingPresenter presenter;
    DataManager manager;
};

TEST_F(WealthCheckTest, GoldAndMoneyShortfallsOfferTheMallTab)
{
    Observer mall({"ShowMallPanel"});
    player.goldAmount = 100;
    player.moneyAmount = 50;
    // Having exactly the amount is enough, and a need of zero or less passes whatever the player
    // holds.
    EXPECT_TRUE(manager.validateWealthInfoByGold(100, false));
    EXPECT_TRUE(manager.validateWealthInfoByMoney(50, true));
    EXPECT_TRUE(manager.validateWealthInfoByGold(0, false));
    EXPECT_TRUE(manager.validateWealthInfoByMoney(-3, false));
    EXPECT_TRUE(presenter.boxes.empty());

    for (bool flag : {false, true}) {
        EXPECT_FALSE(manager.validateWealthInfoByGold(101, flag));
        EXPECT_EQ(presenter.boxes.back().text, "gold short");
        // Cancel and then confirm are pressed on the same gold box. Only the confirm may post, so
        // each pass of the loop adds one 1 for gold and one 4 for money.
        presenter.answer(CONFIRM_BOX_CANCEL);
        presenter.answer(CONFIRM_BOX_CONFIRM);
        EXPECT_FALSE(manager.validateWealthInfoByMoney(51, flag));
        EXPECT_EQ(presenter.boxes.back().text, "money short");
        presenter.answer(CONFIRM_BOX_CONFIRM);
    }
    EXPECT_EQ(mall.objects, (std::vector<intptr_t>{1, 4, 1, 4})) << "the tab number itself, on confirm only";
}

TEST_F(WealthCheckTest, ActionPowerShortfallOffersAPurchaseOrTheVipView)
{
    Observer vipView({"ShowVIPView"});
    player.actionPowerAmount = 10;
    EXPECT_TRUE(manager.validateActionPower(10));

    // With 8 purchases allowed and 2 made, the box must say 6 left.
    player.allowed = 8;
    player.bought = 2;  // the next is the third purchase: 50
    EXPECT_FALSE(manager.validateActionPower(11));
    EXPECT_EQ(presenter.boxes.back().text, "50 ingots for 60, 6 left");

    // Confirming with too little money shows the money box and buys nothing.
    player.moneyAmount = 49;
    presenter.answer(CONFIRM_BOX_CONFIRM);
    EXPECT_EQ(presenter.boxes.back().text, "money short");
    EXPECT_EQ(player.requests, 0);
    player.moneyAmount = 50;
    // Takes the money box off the end, so that the purchase box is the last one again and can be
    // answered a second time.
    presenter.boxes.pop_back();
    presenter.answer(CONFIRM_BOX_CONFIRM);
    EXPECT_EQ(player.requests, 1);

    // All 8 purchases of the day are now used, so the VIP level picks the text. Level 0 gets the
    // general limit text, level 15 the top text without a handler, and level 7 is told to reach
    // the next level, 8.
    player.bought = 8;
    const std::vector<std::pair<int, std::string>> limits = {{0, "vip limit"}, {15, "top vip"}, {7, "reach vip 8"}};
    for (const auto& [vip, text] : limits) {
        player.vipRank = vip;
        EXPECT_FALSE(manager.validateActionPower(11));
        EXPECT_EQ(presenter.boxes.back().text, text);
        EXPECT_EQ(!presenter.boxes.back().answer, vip == 15) << "the top VIP box has no handler";
    }
    // The last box is the one for VIP 7, and confirming it asks for the VIP view once.
    presenter.answer(CONFIRM_BOX_CONFIRM);
    EXPECT_EQ(vipView.objects.size(), 1u);
}

// The argument is the number of the purchase about to be made, counted from 1, so a player with 2
// bought pays the price of purchase 3. The pairs sit on both sides of each step: 2 to 3, 4 to 5
// and 6 to 7.
TEST(PlayerWealthTest, SinewPriceRisesWithThePurchasesOfTheDay)
{
    const std::vector<std::pair<int, int>> prices = {{0, 25},  {1, 25},  {2, 25},  {3, 50},  {4, 50},
                                                     {5, 100}, {6, 100}, {7, 150}, {20, 150}};
    for (const auto& [purchase, price] : prices) {
        EXPECT_EQ(PlayerWealth::exchangeSinewPrice(purchase), price) << purchase;
    }
}

TEST_F(WealthCheckTest, PveResetDependsOnTodaysResetsAndVip)
{
    struct Case {
        int resets;  // -1: no battle record
        int vip;
        int result;
        const char* box;
    };
    // Results seen here: 0 lets the reset go on, 1 means the VIP level is too low, 2 that the
    // resets are used up, and 3 that there is no battle record. The VIP pairs straddle the limits:
    // after one reset level 4 is refused and 5 passes, after two 9 is refused and 10 passes. After
    // three, even level 15 is refused.
    const std::vector<Case> cases = {
        {-1, 0, 3, nullptr}, {0, 0, 0, nullptr}, {1, 4, 1, "r1"}, {1, 5, 0, nullptr}, {2, 9, 1, "r2"},
        {2, 10, 0, nullptr}, {3, 15, 2, "r3"},   {3, 0, 2, "r3"}, {4, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        player.resetCounts.clear();
        // For -1 the map stays empty, which makes the fake report that there is no record.
        if (c.resets >= 0) {
            player.resetCounts[{2, 5}] = c.resets;
        }
        player.vipRank = c.vip;
        // Quiet mode must give the same result and differ only in showing no box.
        for (bool quiet : {true, false}) {
            presenter.boxes.clear();
            EXPECT_EQ(manager.validatePveReset({2, 5}, quiet), c.result) << c.resets << "/" << c.vip;
            const bool boxed = c.box != nullptr && !quiet;
            // This has to be an assertion that stops the test, since the first box is read right
            // after it.
            ASSERT_EQ(presenter.boxes.size(), boxed ? 1u : 0u) << c.resets << "/" << c.vip;
            if (boxed) {
                EXPECT_EQ(presenter.boxes[0].text, c.box);
                EXPECT_EQ(!presenter.boxes[0].answer, c.result == 2) << "used up: no answer";
            }
        }
    }
}

}  // namespace
