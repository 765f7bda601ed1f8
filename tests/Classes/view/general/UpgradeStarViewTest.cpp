#include "GeneralStage.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "manager/LanguageManager.h"
#include "model/data/SkillData.h"
#include "model/proxy/CharacterProxy.h"
#include "pb/innate_ability.pb.h"
#include "view/general/CountGoodsCell.h"
#include "view/general/GeneralNotices.h"
#include "view/general/UpgradeStarView.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vela::test {
namespace {

class UpgradeStarViewTest : public GeneralStage {
protected:
    UpgradeStarView* openFor(const char* id)
    {
        GeneralNotices::kShowUpgradeStarView.post(VLString::create(id));
        stage.step(10);
        return findOnScene<UpgradeStarView>();
    }
    static std::string innateText(VLNode* view)
    {
        return dynamic_cast<ui::Label*>(ViewStage::widget(view, "innate_info_text"))->getStringValue();
    }
    static std::string text(VLNode* view, const char* item, const char* label)
    {
        ui::Widget* parent = ViewStage::widget(view, item);
        return dynamic_cast<ui::Label*>(ViewStage::widget(parent, label))->getStringValue();
    }
    static bool buttonAnswers(VLNode* view) { return ViewStage::widget(view, "button_upgrade_star")->isTouchEnabled(); }
    // The goods cells shown.
    static std::vector<CountGoodsCell*> cells(VLNode* view)
    {
        std::vector<CountGoodsCell*> shown;
        VLArray* children = ViewStage::widget(view, "goods_bg")->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            if (auto* cell = dynamic_cast<CountGoodsCell*>(children->objectAtIndex(i))) {
                shown.push_back(cell);
            }
        }
        return shown;
    }
    static std::string countOf(CountGoodsCell* cell)
    {
        return dynamic_cast<ui::Label*>(ViewStage::widget(cell, "count_text"))->getStringValue();
    }
    // Star n's light (1 to 5).
    static ui::Widget* light(VLNode* view, int n)
    {
        return ViewStage::widget(ViewStage::widget(view, ("star_" + std::to_string(n)).c_str()), "light_star");
    }
};

// A general's next star: its attributes now and their gain, a cell of the goods held over those needed, the
// innate ability it opens; the button answers only while the goods suffice, and again once they do.
TEST_F(UpgradeStarViewTest, ShowsTheNextStarsGainAndCost)
{
    addGeneral("g1", 1001, 0);
    addGoods("c1", 501001, 10);
    UpgradeStarView* view = openFor("g1");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getStarLevel(), 0);
    ASSERT_EQ(cells(view).size(), 1u);
    EXPECT_EQ(countOf(cells(view)[0]), "10/10");
    const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral("g1");
    const pb::GeneralTemplateDef2* t = GeneralData2::getInstance()->getGeneralTemplate(1001);
    EXPECT_EQ(text(view, "attack_item", "attribute_cur_num"), std::to_string(GeneralProxy2::getAttack(general, t)));
    EXPECT_TRUE(buttonAnswers(view));
    const pb::InnateAbilityDef* innate = SkillData::getInstance()->getInnateAbility(t->innateability1id());
    ASSERT_NE(innate, nullptr);
    EXPECT_EQ(innateText(view),
              LanguageManager::translate("ACTIVATE_INNATE_ABILITY") + innate->name() + " " + innate->description());
    EXPECT_FALSE(ViewStage::widget(view, "full_level_text")->isVisible());
    stage.expectGolden("goldens/general/upgrade_star_view.png");

    GoodsData::getInstance()->updateGoodsCountInfo("c1", 9, 0);
    view->refreshView();
    ASSERT_EQ(cells(view).size(), 1u) << "the cell is reused";
    EXPECT_EQ(countOf(cells(view)[0]), "9/10");
    EXPECT_FALSE(buttonAnswers(view));
    GoodsData::getInstance()->updateGoodsCountInfo("c1", 10, 0);
    view->refreshView();
    EXPECT_TRUE(buttonAnswers(view));
}

// A cell for each goods of the next star, 115 apart about the row's middle; one short one is enough to stop
// the button, and a star that costs nothing leaves it answering.
TEST_F(UpgradeStarViewTest, EachGoodsOfTheNextStarHasItsCell)
{
    const struct {
        int templateId;
        int star;
        std::vector<float> xs;
        bool answers;
    } kCases[] = {
        {2107, 1, {-110, 5}, true},         // 20 of 40 stones and 5 of 10 souls
        {2107, 2, {-167, -52, 63}, false},  // the stones and souls suffice, no scroll
        {501, 0, {}, true},                 // nothing to pay
    };
    addGoods("stones", 501001, 40);
    addGoods("souls", 502107, 10);
    for (const auto& c : kCases) {
        const std::string id = "g" + std::to_string(c.templateId) + "_" + std::to_string(c.star);
        addGeneral(id, c.templateId, c.star);
        UpgradeStarView* view = openFor(id.c_str());
        ASSERT_NE(view, nullptr) << id;
        std::vector<float> xs;
        for (CountGoodsCell* cell : cells(view)) {
            xs.push_back(cell->getPositionX());
            EXPECT_FLOAT_EQ(cell->getPositionY(), -52) << id;
        }
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ(xs, c.xs) << id;
        EXPECT_EQ(buttonAnswers(view), c.answers) << id;
        if (c.star == 2) {
            stage.expectGolden("goldens/general/upgrade_star_three_goods.png");
        }
        view->close();
        stage.step();
    }
}

// At four stars the four are lit and the fifth, the next, pulses; its goods and the innate ability it opens.
TEST_F(UpgradeStarViewTest, TheNextStarPulses)
{
    addGeneral("g1", 1001, 4);
    UpgradeStarView* view = openFor("g1");
    ASSERT_NE(view, nullptr);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_TRUE(light(view, n)->isVisible()) << n;
        EXPECT_EQ(light(view, n)->numberOfRunningActions(), 0u) << n;
        EXPECT_EQ(light(view, n)->getOpacity(), 255) << n;
    }
    ui::Widget* next = light(view, 5);
    EXPECT_TRUE(next->isVisible());
    // Two seconds of frames see it down near half and back up, over and over.
    int lowest = 255;
    int highest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        stage.step();
        lowest = std::min<int>(lowest, next->getOpacity());
        highest = std::max<int>(highest, next->getOpacity());
    }
    EXPECT_LE(lowest, 134);
    EXPECT_GE(lowest, 128);
    EXPECT_GE(highest, 250);
    EXPECT_EQ(light(view, 4)->getOpacity(), 255);
    ASSERT_EQ(cells(view).size(), 1u);
    EXPECT_EQ(countOf(cells(view)[0]), "0/120");
    EXPECT_EQ(innateText(view), LanguageManager::translate("CAN_NOT_ACTIVATED_INNATE_ABILITY"));
}

// At the top star nothing is asked: the full-level text shows, no goods, the button greyed.
TEST_F(UpgradeStarViewTest, TheTopStarShowsTheFullLevel)
{
    addGeneral("g1", 1001, GeneralData2::kTopStarLevel);
    UpgradeStarView* view = openFor("g1");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(ViewStage::widget(view, "full_level_text")->isVisible());
    EXPECT_EQ(ViewStage::labelText(view, "full_level_text"), LanguageManager::translate("UPGRADE_STAR_FULL_LEVEL"));
    EXPECT_TRUE(cells(view).empty());
    EXPECT_EQ(innateText(view), LanguageManager::translate("CAN_NOT_ACTIVATED_INNATE_ABILITY"));
    EXPECT_FALSE(buttonAnswers(view));
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(light(view, n)->numberOfRunningActions(), 0u) << n;
    }
    stage.expectGolden("goldens/general/upgrade_star_top.png");
}

// The leader's next star on the shipped tables: each title ends with its colon, each gain is the leader's own
// rule on template 1's increments, and that rule gives the generals' figures at every level and star.
TEST_F(UpgradeStarViewTest, TheLeadersGainFollowsTheLeadersRecord)
{
    pb::CharDef* leader = PlayerInfoData::getInstance()->mutableCharDef();
    leader->set_starlevel(1);
    UpgradeStarView* view = openFor("");
    ASSERT_NE(view, nullptr);
    const pb::GeneralTemplateDef2* t = GeneralData2::getInstance()->getGeneralTemplate(1);
    ASSERT_NE(t, nullptr);
    const struct {
        const char* item;
        const char* title;
        float inc;
    } kItems[] = {
        {"attack_item", "ATTACT_TEXT", t->strengthenattackinc()},
        {"defence_item", "DEFENSE_TEXT", t->strengthendefenceinc()},
        {"conscribe_item", "CONSCRIBE_SPEED_TEXT", t->strengthenconscribeinc()},
        {"walkspeed_item", "WALK_SPEED_TEXT", t->strengthenwalkspeedinc()},
        {"crit_item", "ATTRIBUTE_CRIT", t->strengthencritinc()},
        {"anticrit_item", "ATTRIBUTE_ANTI_CRIT", t->strengthenanticritinc()},
        {"hit_item", "ATTRIBUTE_HIT", t->strengthenhitinc()},
        {"evade_item", "ATTRIBUTE_DODGE", t->strengthenevadeinc()},
    };
    CharacterProxy* character = CharacterProxy::getInstance();
    for (const auto& c : kItems) {
        EXPECT_EQ(text(view, c.item, "title_text"), LanguageManager::translate(c.title) + ":") << c.item;
        const int gain = static_cast<int>(character->getNextStarLevelIncValue(c.inc));
        ui::Widget* change = ViewStage::widget(ViewStage::widget(view, c.item), "attribute_change_num");
        EXPECT_EQ(change->isVisible(), gain > 0) << c.item;
        if (gain > 0) {
            EXPECT_EQ(text(view, c.item, "attribute_change_num"), "+" + std::to_string(gain)) << c.item;
        }
    }
    EXPECT_EQ(text(view, "attack_item", "attribute_change_num"), "+5") << "2.5 x 20 x (1.2 - 1.1)";

    for (int level = 1; level <= 120; ++level) {
        for (int star = 0; star <= GeneralData2::kTopStarLevel; ++star) {
            leader->set_level(level);
            leader->set_starlevel(star);
            for (const auto& c : kItems) {
                EXPECT_EQ(static_cast<int>(character->getNextStarLevelIncValue(c.inc)),
                          GeneralProxy2::getNextStarLevelIncValue(c.inc, level, star))
                    << c.item << " at level " << level << ", star " << star;
            }
        }
    }
}

}  // namespace
}  // namespace vela::test
