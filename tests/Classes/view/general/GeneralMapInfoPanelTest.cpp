// The general information card: its master-property highlights (numbered apart from the detail
// page's), its skill and identity entries, and its close button.
#include "GeneralStage.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "view/general/GeneralMapInfoPanel.h"

namespace vela::test {
namespace {

class GeneralMapInfoPanelTest : public GeneralStage {
protected:
    GeneralMapInfoPanel* showCard(int templateId)
    {
        // An owner's widget tree holds the card, as the new general's show does.
        GeneralMapInfoPanel* card = GeneralMapInfoPanel::create(templateId);
        if (card) {
            auto* group = ui::TouchGroup::create();
            group->addWidget(card);
            stage.scene()->addChild(group);
        }
        return card;
    }
    static pb::GeneralTemplateDef2& templateOf(int id) { return GeneralData2::getInstance()->generalTemplateMap[id]; }
    static std::string text(VLNode* view, const char* name)
    {
        return dynamic_cast<ui::Label*>(ViewStage::widget(view, name))->getStringValue();
    }
    // The attribute labels (0 to 7) drawn in the master-property colour.
    static std::vector<int> highlighted(GeneralMapInfoPanel* card)
    {
        std::vector<int> labels;
        for (int at = 0; at < GeneralAttributeItem::kAttributes; ++at) {
            const vlColor3B c = card->attributes()->label(at)->getColor();
            if (c.r == 254 && c.g == 255 && c.b == 149) {
                labels.push_back(at);
            }
        }
        return labels;
    }
    // The card's list entry `at` (0 skill, 1 attributes, 2 identity).
    static ui::Widget* entry(GeneralMapInfoPanel* card, int at)
    {
        auto* list = dynamic_cast<ui::ListView*>(ViewStage::widget(card, "listview"));
        return list ? list->getItem(at) : nullptr;
    }
};

// The card's labels run attack, defence, conscription, walking speed, crit, anti-crit, evade, hit:
// 7 highlights evade and 8 hit (the detail page has them the other way round).
TEST_F(GeneralMapInfoPanelTest, MasterPropertiesHighlightTheirLabels)
{
    struct Case {
        int first, second;
        std::vector<int> labels;
    };
    const Case cases[] = {{7, 0, {6}}, {8, 0, {7}}, {7, 8, {6, 7}}, {3, 4, {2, 3}}, {5, 5, {4}}, {0, 9, {}}};
    for (const Case& c : cases) {
        templateOf(1001).set_masterproperty(c.first);
        templateOf(1001).set_masterproperty2(c.second);
        GeneralMapInfoPanel* card = showCard(1001);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(highlighted(card), c.labels) << c.first << "," << c.second;
        card->removeFromParent();
    }
    const pb::GeneralTemplateDef2& t = templateOf(1001);
    GeneralMapInfoPanel* card = showCard(1001);
    const int values[] = {t.attack(), t.defence(),  t.conscribe(), t.walkspeed(),
                          t.crit(),   t.anticrit(), t.evade(),     t.hit()};
    for (int at = 0; at < GeneralAttributeItem::kAttributes; ++at) {
        EXPECT_EQ(card->attributes()->label(at)->getStringValue(), std::to_string(values[at])) << at;
    }
    EXPECT_EQ(text(card, "name"), t.name());
}

// The skill entry begins with the skill's bracketed name, drawn again over it; without a skill
// record its text is empty and the name stays shown. A long identity text wraps and makes its
// entry taller.
TEST_F(GeneralMapInfoPanelTest, SkillAndIdentityEntries)
{
    const pb::SkillDef* skill = SkillData::getInstance()->getSkill(templateOf(1001).skillid());
    ASSERT_NE(skill, nullptr);
    GeneralMapInfoPanel* card = showCard(1001);
    ASSERT_NE(card, nullptr);
    ui::Widget* skillEntry = entry(card, 0);
    ASSERT_NE(skillEntry, nullptr);
    EXPECT_EQ(text(skillEntry, "skill"), "[" + skill->name() + "] " + skill->desc());
    EXPECT_EQ(text(skillEntry, "name"), "[" + skill->name() + "] ");
    EXPECT_EQ(text(entry(card, 2), "skill"), templateOf(1001).description());
    EXPECT_FALSE(ViewStage::widget(entry(card, 2), "name")->isVisible());
    const float shortHeight = entry(card, 2)->getSize().height;
    card->removeFromParent();

    templateOf(1001).set_skillid(999999);
    templateOf(1001).set_description(std::string(120, 'x') + " " + std::string(120, 'y') + " " + std::string(120, 'z'));
    card = showCard(1001);
    EXPECT_EQ(text(entry(card, 0), "skill"), "");
    EXPECT_TRUE(ViewStage::widget(entry(card, 0), "name")->isVisible());
    EXPECT_GT(entry(card, 2)->getSize().height, shortHeight + 20) << "the long text wraps at 290 points";
}

// The close button removes the card; hidden, it neither draws nor takes a touch. A template
// without a record leaves the card as the layout has it.
TEST_F(GeneralMapInfoPanelTest, CloseButtonAndUnknownTemplate)
{
    GeneralMapInfoPanel* card = showCard(1001);
    ASSERT_NE(card, nullptr);
    stage.step();
    stage.tap(ViewStage::widget(card, "button_close"));
    EXPECT_EQ(card->getParent(), nullptr);

    card = showCard(1001);
    card->hideCloseButton(false);
    EXPECT_FALSE(ViewStage::widget(card, "button_close")->isEnabled());

    GeneralMapInfoPanel* unknown = showCard(4242);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(text(unknown, "name"), "");
    EXPECT_EQ(text(entry(unknown, 0), "skill"), "");
    EXPECT_EQ(text(entry(unknown, 2), "skill"), "");
}

}  // namespace
}  // namespace vela::test
