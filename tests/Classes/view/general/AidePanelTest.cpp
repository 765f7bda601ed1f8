// The aide rows of the detail page and the aide chooser they open: positions opening by level,
// the candidates' order and focus, and the chooser's refusals.
#include "GeneralStage.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "label_nodes/VLLabelTTF.h"
#include "model/proxy/CharacterProxy.h"
#include "pb/battle.pb.h"
#include "tips/CommonAlert.h"
#include "view/general/AidePanel.h"
#include "view/general/GeneralAideItem.h"
#include "view/general/RoleAttributeOptPanel.h"
#include "view/general/RoleAttributePanel.h"

namespace vela::test {
namespace {

class AidePanelTest : public GeneralStage {
protected:
    // The role attribute panel on general g1 (template 1001, the one with aide positions), opened
    // from the generals list.
    RoleAttributePanel* openHost(int level)
    {
        addGeneral("g1", 1001);
        GeneralData2::getInstance()->getCharacterGeneral("g1")->set_level(level);
        RoleListPanel* list = openList();
        if (!list) {
            return nullptr;
        }
        stage.step(5);
        auto* row = dynamic_cast<RoleListItemGroup*>(list->list()->getItem(1));
        RoleListItem* card = row ? row->getItem(2) : nullptr;
        if (!card) {
            return nullptr;
        }
        stage.tap(ViewStage::widget(card, "bg"));
        stage.step(8);
        RoleAttributePanel* panel = findOnScene<RoleAttributePanel>();
        if (panel) {
            panel->select("g1");
        }
        return panel;
    }
    // The aide rows of the detail page, by position.
    static std::vector<GeneralAideItem*> aideRows(RoleAttributePanel* panel)
    {
        std::vector<GeneralAideItem*> rows;
        VLArray* items = dynamic_cast<ui::ListView*>(ViewStage::widget(panel, "detail_list"))->getItems();
        for (unsigned int i = 0; i < items->count(); ++i) {
            if (auto* row = dynamic_cast<GeneralAideItem*>(items->objectAtIndex(i))) {
                rows.push_back(row);
            }
        }
        return rows;
    }
    // Drags the detail list up until the row stands in its middle and holds still before lifting, as
    // a player scrolls to it.
    void scrollTo(RoleAttributePanel* panel, GeneralAideItem* row)
    {
        const VLPoint middle = ViewStage::centreOf(ViewStage::widget(panel, "detail_list"));
        VLPoint finger = middle;
        stage.press(finger);
        for (int move = 0; move < 60 && ViewStage::centreOf(row->touchTarget()).y < middle.y; ++move) {
            finger.y += 10;
            stage.drag(finger);
            stage.step();
        }
        stage.step(10);
        stage.release(finger);
        stage.step(30);
    }
    static std::string text(VLNode* view, const char* name)
    {
        return dynamic_cast<ui::Label*>(ViewStage::widget(view, name))->getStringValue();
    }
    // The chooser's candidates in list order, once every row is filled.
    std::vector<int> candidatesOf(AidePanel* chooser)
    {
        stage.step(4);
        std::vector<int> shown;
        VLArray* rows = chooser->list()->getItems();
        for (unsigned int i = 0; i < rows->count(); ++i) {
            auto* row = dynamic_cast<AidePanelItemGroup*>(rows->objectAtIndex(i));
            for (int tag = 1; row && tag <= 2; ++tag) {
                if (row->getItem(tag)->isVisible()) {
                    shown.push_back(row->getItem(tag)->getCandidateTemplateId());
                }
            }
        }
        return shown;
    }
    std::string alertShown() const
    {
        CommonAlert* alert = findInTree<CommonAlert>(stage.scene());
        return alert ? alert->label()->getString() : "";
    }
    static void joinFormation(const std::string& generalId)
    {
        pb::BattleFormationConfigDef formation;
        formation.set_formationid(1);
        formation.set_warsoldiertemplateid(0);
        formation.set_wargeneral1id(generalId);
        CharacterProxy::getInstance()->storeBattleFormationConfig(formation);
    }
};

// Position N opens at the owner's level 10 N; only the positions the table gives exist (1001 has
// two). A locked row names its level.
TEST_F(AidePanelTest, AidePositionsOpenByTheOwnersLevel)
{
    RoleAttributePanel* panel = openHost(15);
    ASSERT_NE(panel, nullptr);
    std::vector<GeneralAideItem*> rows = aideRows(panel);
    ASSERT_EQ(rows.size(), 5u);
    struct Case {
        int level;
        bool first, second;
    };
    for (const Case& c : {Case{5, false, false}, Case{15, true, false}, Case{20, true, true}}) {
        GeneralData2::getInstance()->getCharacterGeneral("g1")->set_level(c.level);
        panel->optPanel()->refresh();
        EXPECT_EQ(rows[0]->isOpen(), c.first) << c.level;
        EXPECT_EQ(rows[1]->isOpen(), c.second) << c.level;
    }
    GeneralData2::getInstance()->getCharacterGeneral("g1")->set_level(5);
    panel->optPanel()->refresh();
    EXPECT_EQ(text(rows[1], "label_level"), "Opens at level 20");
    EXPECT_EQ(text(rows[0], "suggest"), "Best: Mira");
    for (int pos = 2; pos < 5; ++pos) {
        EXPECT_FALSE(rows[pos]->isVisible()) << "position " << pos + 1 << " does not exist";
    }
}

// A tap on an open row opens the chooser: every owned general but the host, the recommended one
// first (even in the formation) and focused, those outside the formation before those in it; a
// second tap opens no second chooser; choosing one in the formation is refused and keeps it.
TEST_F(AidePanelTest, TheChooserListsTheCandidatesAndRefusesOneInTheFormation)
{
    addGeneral("g2", 1002);
    addGeneral("g3", 1003);
    joinFormation("g2");
    RoleAttributePanel* panel = openHost(20);
    ASSERT_NE(panel, nullptr);
    GeneralAideItem* first = aideRows(panel)[0];
    scrollTo(panel, first);
    stage.tap(first->touchTarget());
    stage.step(2);
    AidePanel* chooser = findOnScene<AidePanel>();
    ASSERT_NE(chooser, nullptr);
    stage.step(15);
    stage.expectGolden("goldens/general/aide_chooser.png");  // drawn over the panel that holds the row
    EXPECT_EQ(candidatesOf(chooser), (std::vector<int>{1002, 1003}))
        << "the recommended general leads though it fights in the formation";
    EXPECT_EQ(chooser->list()->getItems()->count(), 1u);
    EXPECT_EQ(chooser->getFocusedTemplateId(), 1002);
    EXPECT_TRUE(dynamic_cast<AidePanelItemGroup*>(chooser->list()->getItem(0))->getItem(1)->isFocused());

    stage.tap(first->touchTarget());
    stage.step(2);
    int choosers = 0;
    VLArray* children = stage.scene()->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i) {
        choosers += dynamic_cast<AidePanel*>(children->objectAtIndex(i)) ? 1 : 0;
    }
    EXPECT_EQ(choosers, 1);

    stage.tap(stage.widget(chooser, "button_confirm"));
    stage.step(2);
    EXPECT_EQ(alertShown(), "The aide could not be appointed");
    EXPECT_NE(chooser->getParent(), nullptr) << "the chooser stays";

    stage.tap(stage.widget(chooser, "button_close"));
    stage.step(2);
    EXPECT_EQ(findOnScene<AidePanel>(), nullptr);
    stage.tap(first->touchTarget());
    stage.step(2);
    EXPECT_NE(findOnScene<AidePanel>(), nullptr) << "the row opens again once its chooser left";
}

// Without the recommended one among them, candidates outside the formation go first; the
// recommended one goes first wherever it stands.
TEST_F(AidePanelTest, CandidatesInTheFormationGoLast)
{
    addGeneral("g2", 1002);
    addGeneral("g3", 1003);
    joinFormation("g2");
    GeneralData2* generals = GeneralData2::getInstance();
    const pb::CharacterGeneralDef2* inFormation = generals->getCharacterGeneral("g2");
    const pb::CharacterGeneralDef2* outside = generals->getCharacterGeneral("g3");
    EXPECT_FALSE(sortAideGeneral(inFormation, outside, 0));
    EXPECT_TRUE(sortAideGeneral(outside, inFormation, 0));
    EXPECT_TRUE(sortAideGeneral(inFormation, outside, 1002));
}

// A general that serves as an aide takes none: its row's tap alerts and opens nothing.
TEST_F(AidePanelTest, AnAideTakesNoAides)
{
    RoleAttributePanel* panel = openHost(20);
    ASSERT_NE(panel, nullptr);
    PlayerInfoData::getInstance()->mutableCharDef()->set_adjutant1ids("g1");
    scrollTo(panel, aideRows(panel)[0]);
    stage.tap(aideRows(panel)[0]->touchTarget());
    stage.step(2);
    EXPECT_EQ(findOnScene<AidePanel>(), nullptr);
    EXPECT_EQ(alertShown(), "An aide takes no aides");
}

}  // namespace
}  // namespace vela::test
