#include "GeneralStage.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "manager/LanguageManager.h"
#include "model/data/SkillData.h"
#include "pb/innate_ability.pb.h"
#include "view/general/GeneralNotices.h"
#include "view/general/UpgradeStarView.h"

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
};

// A general's next star: its attributes now and their gain, the goods held over those needed, the
// innate ability it opens; the button answers only while the goods suffice.
TEST_F(UpgradeStarViewTest, ShowsTheNextStarsGainAndCost)
{
    addGeneral("g1", 1001, 0);
    addGoods("c1", 501001, 10);
    UpgradeStarView* view = openFor("g1");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getStarLevel(), 0);
    EXPECT_EQ(text(view, "goods_bg", "goods_count_txt"), "10/10");
    const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral("g1");
    const pb::GeneralTemplateDef2* t = GeneralData2::getInstance()->getGeneralTemplate(1001);
    EXPECT_EQ(text(view, "attack_item", "attribute_cur_num"), std::to_string(GeneralProxy2::getAttack(general, t)));
    EXPECT_TRUE(dynamic_cast<ui::Button*>(ViewStage::widget(view, "button_upgrade_star"))->isTouchEnabled());
    const pb::InnateAbilityDef* innate = SkillData::getInstance()->getInnateAbility(t->innateability1id());
    ASSERT_NE(innate, nullptr);
    EXPECT_EQ(innateText(view),
              LanguageManager::translate("ACTIVATE_INNATE_ABILITY") + innate->name() + " " + innate->description());
    stage.expectGolden("goldens/general/upgrade_star_view.png");

    GoodsData::getInstance()->updateGoodsCountInfo("c1", 9, 0);
    view->refreshView();
    EXPECT_EQ(text(view, "goods_bg", "goods_count_txt"), "9/10");
    EXPECT_FALSE(dynamic_cast<ui::Button*>(ViewStage::widget(view, "button_upgrade_star"))->isTouchEnabled());
}

// At the top star nothing is asked: the full-level text shows and no goods.
TEST_F(UpgradeStarViewTest, TheTopStarShowsTheFullLevel)
{
    addGeneral("g1", 1001, GeneralData2::kTopStarLevel);
    UpgradeStarView* view = openFor("g1");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(ViewStage::widget(view, "full_level_text")->isVisible());
    EXPECT_FALSE(ViewStage::widget(view, "goods_bg")->isVisible());
    EXPECT_EQ(innateText(view), LanguageManager::translate("CAN_NOT_ACTIVATED_INNATE_ABILITY"));
    EXPECT_FALSE(dynamic_cast<ui::Button*>(ViewStage::widget(view, "button_upgrade_star"))->isTouchEnabled());
}

}  // namespace
}  // namespace vela::test
