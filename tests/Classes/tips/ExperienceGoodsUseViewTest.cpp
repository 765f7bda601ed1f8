#include "tips/ExperienceGoodsUseView.h"

#include "../model/data/PlayerFixture.h"
#include "GamePeer.h"
#include "GoodsFixtures.h"
#include "ServerReplies.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "base/BaseAutoExtendScrollView.h"
#include "label_nodes/VLLabelTTF.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"
#include "model/data/CharacterData.h"
#include "model/data/GeneralData2.h"
#include "model/data/PlayerInfoData.h"
#include "pb/general.pb.h"
#include "pb/messageId.pb.h"
#include "service/net/NetConnection.h"
#include "tips/CommonAlert.h"
#include "tips/ExperienceGoodsUseItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

constexpr int kExperienceType = 3001;
constexpr int kSmallGoods = 31;  // 50 experience each
constexpr int kLargeGoods = 32;  // 80 experience each
constexpr int kNeedPerLevel = 100;
constexpr int kCharacterLevel = 10;

void addExperienceGoods(int templateId, int experience)
{
    addGoodsTemplate(templateId, kExperienceType);
    GoodsData::getInstance()->getGoodsTemplate(templateId)->set_property1(experience);
}

// The texts of the transient alerts on the scene.
std::vector<std::string> alertsOn(VLScene* scene)
{
    std::vector<std::string> texts;
    VLArray* children = scene->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (auto* alert = dynamic_cast<CommonAlert*>(children->objectAtIndex(i))) {
            texts.push_back(alert->label()->getString());
        }
    }
    return texts;
}

class ExperienceGoodsUseViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pb::GoodsSecondType second;
        second.set_secondtypeid(kExperienceType);
        second.set_firsttypeid(pb::FirstType::EXPERIENCE);
        second.set_typeformat("<AddExp>tp1</AddExp>");
        GoodsData::getInstance()->setGoodsSecondType(second);
        addExperienceGoods(kSmallGoods, 50);
        addExperienceGoods(kLargeGoods, 80);
        GeneralData2* generals = GeneralData2::getInstance();
        for (int level = 1; level <= ExperienceGoodsUseView::kTopLevel; ++level) {
            generals->levelNeedExpMap[level] = kNeedPerLevel;
        }
        for (int id : {1, 2}) {
            pb::GeneralTemplateDef2& type = generals->generalTemplateMap[id];
            type.set_templateid(id);
            type.set_name("hero " + std::to_string(id));
            type.set_resource("hero" + std::to_string(id));
            type.set_type(id);
            type.set_quality(id == 1 ? 3 : 1);
        }
        PlayerInfoData::getInstance()->mutableCharDef()->set_level(kCharacterLevel);
        for (const pb::CharacterGeneralDef2& general :
             {playerGeneral("a", 1, 5, 3), playerGeneral("b", 2, 60, 1), playerGeneral("c", 2, 9)}) {
            generals->addCharacterGeneral(general);
        }
        ASSERT_TRUE(peer.started());
        ASSERT_TRUE(connectTo(peer));
    }
    void TearDown() override
    {
        NetConnection::getInstance()->close();
        GoodsData::destroyInstance();
        GeneralData2::getInstance()->clearPlayerState();
        GeneralData2::getInstance()->generalTemplateMap.clear();
        GeneralData2::getInstance()->levelNeedExpMap.clear();
        PlayerInfoData::getInstance()->clearPlayerState();
    }

    ExperienceGoodsUseView* show(ExperienceGoodsUseView* view)
    {
        EXPECT_NE(view, nullptr);
        stage.scene()->addChild(view, ViewDepths::kPopup.zOrder);
        stage.step();
        return view;
    }
    static ExperienceGoodsUseItem* card(ExperienceGoodsUseView* view, const std::string& generalId)
    {
        VLArray* cards = view->getList()->getAllNodes();
        for (unsigned int i = 0; i < cards->count(); ++i) {
            auto* item = dynamic_cast<ExperienceGoodsUseItem*>(cards->objectAtIndex(i));
            if (item && item->getGeneralId() == generalId) {
                return item;
            }
        }
        ADD_FAILURE() << "no card of " << generalId;
        return nullptr;
    }
    static pb::CharacterGeneralDef2& general(const std::string& id)
    {
        return *GeneralData2::getInstance()->getCharacterGeneral(id);
    }
    // The use requests the server has received, as "<general> <template> <count>".
    std::vector<std::string> sentUses()
    {
        NetConnection::getInstance()->sendMessage(pb::SYNC_TIME);  // marks the end of what went before
        // The blank ends the id: "envelope 7" would also count the uses (76).
        peer.awaitLines("envelope " + std::to_string(pb::SYNC_TIME) + " ", ++marks);
        std::vector<std::string> uses;
        for (const std::string& line : peer.lines("envelope " + std::to_string(pb::UPGRADE_GENERAL) + " ")) {
            const std::string hex = line.substr(line.find("body=") + 5);
            std::string bytes;
            for (size_t i = 0; i + 1 < hex.size(); i += 2) {
                bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
            }
            pb::msg_upgradeGeneralReq request;
            EXPECT_TRUE(request.ParseFromString(bytes)) << line;
            uses.push_back(request.generalid() + " " + std::to_string(request.templateid()) + " " +
                           std::to_string(request.count()));
        }
        return uses;
    }

    ViewStage stage;
    GamePeer peer{R"({"replies": {}})"};
    size_t marks = 0;
};

// A tap uses one level's worth, or what is owned when that is less; a
// general at the top level or no goods at all sends nothing and says why.
TEST_F(ExperienceGoodsUseViewTest, ATapUsesOneLevelsWorthOrWhatIsOwned)
{
    struct Case {
        const char* generalId;
        int owned;
        const char* alert;  // nullptr: none
        const char* sent;   // nullptr: nothing
    } cases[] = {
        {"a", 5, nullptr, "a 31 2"},                    // 100 needed, 50 each
        {"a", 1, nullptr, "a 31 1"},                    // fewer owned than needed
        {"b", 5, "GENERAL_ARRIVE_TOP_LEVEL", nullptr},  // level 60
        {"a", 0, "NOT_ENOUGH_PROP", nullptr},           // none owned
    };
    for (const Case& c : cases) {
        GoodsData::getInstance()->clearPlayerState();
        if (c.owned > 0) {
            addBagItem("e", kSmallGoods, c.owned);
        }
        general("a").set_level(5);
        general("a").set_curexp(0);
        const size_t before = sentUses().size();
        ExperienceGoodsUseView* view = show(ExperienceGoodsUseView::create(kSmallGoods));
        stage.tap(card(view, c.generalId));
        stage.step();
        const std::vector<std::string> alerts = alertsOn(stage.scene());
        if (c.alert) {
            EXPECT_NE(std::find(alerts.begin(), alerts.end(), LanguageManager::translate(c.alert)), alerts.end())
                << c.generalId << " " << c.owned;
        }
        const std::vector<std::string> uses = sentUses();
        ASSERT_EQ(uses.size(), before + (c.sent ? 1 : 0)) << c.generalId << " " << c.owned;
        if (c.sent) {
            EXPECT_EQ(uses.back(), c.sent);
        }
        view->close();
        stage.step();
    }
}

// The goods of a tap fill the level the general is in: the next level's
// need, less what he has.
TEST_F(ExperienceGoodsUseViewTest, ATapFillsTheNextLevelsNeed)
{
    GeneralData2::getInstance()->levelNeedExpMap[6] = 4 * kNeedPerLevel;
    addBagItem("e", kSmallGoods, 20);
    for (const auto& [experience, sent] : {std::pair{150, "a 31 5"}, std::pair{0, "a 31 8"}}) {
        general("a").set_level(5);
        general("a").set_curexp(experience);
        ExperienceGoodsUseView* view = show(ExperienceGoodsUseView::create(kSmallGoods));
        stage.tap(card(view, "a"));
        stage.step();
        EXPECT_EQ(sentUses().back(), sent) << experience;
        view->close();
        stage.step();
    }
}

// Holding a card levels the general ahead of the server every 0.3 s until
// the character's level holds it one short of the next (bar at 99, the
// alert every 3 s); the release sends what was used, and a refusal puts
// the general back where the server had it.
TEST_F(ExperienceGoodsUseViewTest, AHoldStopsAtTheCharactersLevelAndARefusalPutsTheGeneralBack)
{
    addBagItem("e", kSmallGoods, 40);
    ExperienceGoodsUseView* view = show(ExperienceGoodsUseView::create(kSmallGoods));
    ExperienceGoodsUseItem* held = card(view, "c");  // level 9 of 10
    stage.press(ViewStage::centreOf(held));
    stage.stepSeconds(0.5f + 0.3f * 3);
    EXPECT_EQ(general("c").level(), kCharacterLevel);
    EXPECT_EQ(general("c").curexp(), kNeedPerLevel - 1);
    stage.stepSeconds(3.2f);
    EXPECT_EQ(held->getProgressBar()->getPercent(), 99);
    const std::vector<std::string> alerts = alertsOn(stage.scene());
    EXPECT_NE(
        std::find(alerts.begin(), alerts.end(), LanguageManager::translate("GENERAL_UPGRADE_LIMIT_BY_CHARACTER_LEVEL")),
        alerts.end())
        << "the character's level is said again every 3 s";
    stage.release(ViewStage::centreOf(held));
    EXPECT_EQ(sentUses(), (std::vector<std::string>{"c 31 4"}));

    pb::msg_upgradeGeneralRes refused;
    refused.set_res(pb::msg_upgradeGeneralRes::FAILED);
    refused.set_generalid("c");
    deliverReply(pb::UPGRADE_GENERAL, refused);
    EXPECT_EQ(general("c").level(), 9);
    EXPECT_EQ(general("c").curexp(), 0);
    EXPECT_EQ(std::string(static_cast<ui::Label*>(ViewStage::widget(held, "level_info"))->getStringValue()), "LV.9");
}

// A view closed before the server answers leaves the general as the server
// had it: no answer would put the level moved ahead back.
TEST_F(ExperienceGoodsUseViewTest, ClosingBeforeTheAnswerPutsTheGeneralBack)
{
    addBagItem("e", kSmallGoods, 5);
    general("a").set_curexp(30);
    ExperienceGoodsUseView* view = show(ExperienceGoodsUseView::create(kSmallGoods));
    stage.tap(card(view, "a"));  // level 5
    stage.step();
    EXPECT_EQ(general("a").level(), 6) << "moved ahead while open";
    EXPECT_EQ(sentUses(), (std::vector<std::string>{"a 31 2"}));
    view->close();
    stage.step();
    EXPECT_EQ(general("a").level(), 5);
    EXPECT_EQ(general("a").curexp(), 30);
}

// A drag of more than 32 points right after the touch scrolls the list and
// sends nothing.
TEST_F(ExperienceGoodsUseViewTest, ADragScrollsAndSendsNothing)
{
    addBagItem("e", kSmallGoods, 5);
    ExperienceGoodsUseView* view = show(ExperienceGoodsUseView::create(kSmallGoods));
    const VLPoint start = ViewStage::centreOf(card(view, "a"));
    stage.press(start);
    stage.drag(start + VLPoint(0, 40));
    stage.stepSeconds(0.6f);
    stage.release(start + VLPoint(0, 40));
    EXPECT_TRUE(sentUses().empty());
    EXPECT_EQ(general("a").level(), 5);
}

// Opened for a general: the goods of least experience are picked, that
// general comes first and the others are greyed and take no touch; with
// no goods at all the template is 0 and a tap says so. Goods that give no
// experience are as good as none.
TEST_F(ExperienceGoodsUseViewTest, OpenedForAGeneralItComesFirstAndTheOthersAreOff)
{
    addBagItem("big", kLargeGoods, 3);
    addBagItem("small", kSmallGoods, 3);
    ExperienceGoodsUseView* view = show(ExperienceGoodsUseView::create(std::string("c")));
    EXPECT_EQ(view->getGoodsTemplateId(), kSmallGoods);
    auto* first = dynamic_cast<ExperienceGoodsUseItem*>(view->getList()->getAllNodes()->objectAtIndex(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getGeneralId(), "c");
    EXPECT_TRUE(first->isTouchEnabled());
    EXPECT_FALSE(card(view, "a")->isTouchEnabled());
    stage.expectGolden("goldens/tips/experience_goods_use_view.png");
    view->close();

    GoodsData::getInstance()->clearPlayerState();
    GoodsData::getInstance()->getGoodsTemplate(kSmallGoods)->set_property1(0);
    addBagItem("empty", kSmallGoods, 3);
    for (ExperienceGoodsUseView* opened :
         {show(ExperienceGoodsUseView::create(std::string("x"))), show(ExperienceGoodsUseView::create(kSmallGoods))}) {
        stage.tap(card(opened, "a"));
        stage.step();
        const std::vector<std::string> alerts = alertsOn(stage.scene());
        EXPECT_NE(std::find(alerts.begin(), alerts.end(), LanguageManager::translate("NOT_ENOUGH_PROP")), alerts.end());
        opened->close();
    }
    EXPECT_TRUE(sentUses().empty());
}

// The card's bar: the top level always shows full; a lower percentage
// plays the level-up once and counts up from empty; 100 shows at once.
TEST(ExperienceGoodsUseItemTest, TheBarWrapsWithALevelUpAndTheTopLevelIsAlwaysFull)
{
    ViewStage stage;
    GeneralData2::getInstance()->addCharacterGeneral(playerGeneral("g", 1, 20));
    ExperienceGoodsUseItem* item = ExperienceGoodsUseItem::create();
    ASSERT_NE(item, nullptr);
    item->setGeneralId("g");
    stage.scene()->addChild(item);
    item->setProgress(80);
    stage.stepSeconds(2.2f);
    EXPECT_EQ(item->getProgressBar()->getPercent(), 80);
    item->setProgress(30);
    EXPECT_EQ(item->getLevelUpAnimationCount(), 1);
    stage.step();
    EXPECT_LT(item->getProgressBar()->getPercent(), 30) << "counts from empty";
    stage.stepSeconds(2.2f);
    EXPECT_EQ(item->getProgressBar()->getPercent(), 30);
    item->setProgress(100);
    stage.step();
    EXPECT_EQ(item->getProgressBar()->getPercent(), 100) << "at once";
    item->setProgress(0);
    EXPECT_EQ(item->getLevelUpAnimationCount(), 2);

    GeneralData2::getInstance()->getCharacterGeneral("g")->set_level(ExperienceGoodsUseItem::kTopLevel);
    item->setProgress(10);
    stage.step();
    EXPECT_EQ(item->getProgressBar()->getPercent(), 100);
    item->setStar(0);
    EXPECT_FALSE(ViewStage::widget(item, "star")->isVisible());
    GeneralData2::getInstance()->clearPlayerState();
}

}  // namespace
}  // namespace vela::test
