#include "GeneralStage.h"

#include "PostRecorder.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/ViewNotices.h"
#include "view/general/GeneralNotices.h"
#include "view/general/RoleAttributeOptPanel.h"
#include "view/general/RoleAttributePanel.h"

namespace vela::test {
namespace {

class RoleAttributePanelTest : public GeneralStage {
protected:
    // The generals list opened and filled, and the owned general's card tapped.
    RoleAttributePanel* openFromList(RoleListItem*& card)
    {
        RoleListPanel* list = openList();
        if (!list) {
            return nullptr;
        }
        stage.step(5);
        auto* row = dynamic_cast<RoleListItemGroup*>(list->list()->getItem(1));
        card = row ? row->getItem(2) : nullptr;
        if (!card) {
            return nullptr;
        }
        // The player taps the card's picture, its "bg".
        stage.tap(ViewStage::widget(card, "bg"));
        stage.step(8);
        return findOnScene<RoleAttributePanel>();
    }
    static std::string text(VLNode* view, const char* name)
    {
        return dynamic_cast<ui::Label*>(ViewStage::widget(view, name))->getStringValue();
    }
};

// A card of the list opens the general's panel: it slides in, then lists the leader and the
// general; each side tab shows its page (goldens of the four), and the card answers again only
// once the panel has left.
TEST_F(RoleAttributePanelTest, TheListsCardOpensThePanelOnEachSideTab)
{
    addGeneral("g1", 1001, 1);
    addGoods("p1", 502001, 3);
    RoleListItem* card = nullptr;
    RoleAttributePanel* panel = openFromList(card);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getPositionX(), 0);
    EXPECT_EQ(panel->getSelectGeneralId(), "g1");
    EXPECT_EQ(panel->entryList()->getItems()->count(), 2u);
    EXPECT_EQ(text(panel, "name_txt"), "Rowan");
    struct Tab {
        const char* button;
        int tab;
        const char* golden;
    };
    const Tab tabs[] = {{"skills_up_button", 2, "goldens/general/role_attribute_skill.png"},
                        {"exclusive_gift_button", 3, "goldens/general/role_attribute_innate.png"},
                        {"younger_button", 4, "goldens/general/role_attribute_pieces.png"},
                        {"detailed_info_button", 1, "goldens/general/role_attribute_detail.png"}};
    for (const Tab& tab : tabs) {
        stage.tap(stage.widget(panel, tab.button));
        stage.step(2);
        EXPECT_EQ(panel->optPanel()->getCurrentTab(), tab.tab) << tab.button;
        stage.expectGolden(tab.golden);
    }
    EXPECT_EQ(text(panel, "pieces_txt"), "Pieces held: 3");

    EXPECT_EQ(card->getOpenPanelCount(), 1);
    panel->retain();
    stage.tap(stage.widget(panel, BaseFullScreenPanel::kReturnButton));
    stage.step(20);
    EXPECT_EQ(panel->getParent(), nullptr);
    panel->release();
    EXPECT_EQ(card->getOpenPanelCount(), 0) << "the panel's leaving frees the card";
}

// The leader's panel opens on the asked tab; a template the player does not own shows the leader.
TEST_F(RoleAttributePanelTest, TheLeaderStandsInAndOpensOnTheAskedTab)
{
    GeneralNotices::kShowRoleAttributePanel.post(3);
    stage.step(8);
    RoleAttributePanel* panel = findOnScene<RoleAttributePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getSelectGeneralId(), "");
    EXPECT_EQ(panel->optPanel()->getCurrentTab(), 3);
    ViewNotices::kHideFullScreenPanel.post();

    GeneralNotices::kShowGeneralInfoPanel.post(1003);
    stage.step(8);
    panel = findOnScene<RoleAttributePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getSelectGeneralId(), "");
    EXPECT_EQ(text(panel, "name_txt"), "Warden");
}

}  // namespace
}  // namespace vela::test
