#include "GeneralStage.h"

#include "LayoutCheck.h"
#include "PostRecorder.h"
#include "SeamStandIn.h"
#include "ServerReplies.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "manager/CacheManager.h"
#include "model/proxy/EquipProxy.h"
#include "model/proxy/GuideEngine.h"
#include "pb/equip.pb.h"
#include "pb/messageId.pb.h"
#include "tips/MaterialAcquisitionApproachView.h"
#include "view/general/GeneralMapInfoPanel.h"
#include "view/general/GeneralNotices.h"

namespace vela::test {
namespace {

constexpr int kHeader = -2;

class RoleListPanelTest : public GeneralStage {};

// The hall's general button opens the list: the leader and the owned
// general in the first section, then the templates not owned, the one whose
// pieces are complete first; the cards fill one row a frame and take no
// tap until all are placed.
TEST_F(RoleListPanelTest, TheHallButtonOpensTheListFilledRowByRow)
{
    addGeneral("g1", 1001);
    addGoods("p2", 502002, 10);
    addGoods("p3", 502003, 4);
    RoleListPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(cardsOf(panel), (std::vector<int>{kHeader, kHeader}));
    {
        PostRecorder posts({GeneralNotices::kShowGeneralInfoPanel.name});
        RoleListItemGroup* first = dynamic_cast<RoleListItemGroup*>(panel->list()->getItem(1));
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(stage.stepUntil([first] { return first->getItem(1) != nullptr; }));
        EXPECT_FALSE(panel->isFilled());
        stage.tap(ViewStage::widget(first->getItem(1), "bg"));
        EXPECT_TRUE(posts.posts.empty()) << "a card takes no tap while the list fills";
    }
    stage.step(3);
    ASSERT_TRUE(panel->isFilled());
    EXPECT_EQ(cardsOf(panel), (std::vector<int>{kHeader, 0, 1001, kHeader, 1002, 1003, 4314, 4206, 2107}));
    stage.step(12);
    EXPECT_EQ(panel->getFadeMask(), nullptr);
    EXPECT_EQ(layoutFaults(stage, panel, "RoleListPanel"), std::vector<std::string>{})
        << "ACTIVATE clear of the unowned general's name";
    stage.expectGolden("goldens/general/role_list_panel.png");
}

// A type tab leaves the leader out; a tab with no owned general collapses the owned header; the
// focused tab again rebuilds nothing.
TEST_F(RoleListPanelTest, TypeTabsFilterTheListAndCollapseAnEmptyOwnedSection)
{
    addGeneral("g1", 1001);
    GeneralData2::getInstance()->generalTemplateMap[1003].set_type(2);
    RoleListPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    stage.step(5);
    stage.tap(stage.widget(panel, "button_general_1"));
    stage.step(5);
    EXPECT_EQ(cardsOf(panel), (std::vector<int>{kHeader, 1001, kHeader, 4314, 1002}));
    stage.tap(stage.widget(panel, "button_general_2"));
    stage.step(5);
    EXPECT_EQ(cardsOf(panel), (std::vector<int>{kHeader, kHeader, 4206, 1003}));
    auto* owned = dynamic_cast<ui::ImageView*>(panel->list()->getItem(0));
    EXPECT_FALSE(owned->isVisible());
    EXPECT_EQ(owned->getSize().height, 0);
    VLLayerColor* mask = panel->getFadeMask();
    stage.tap(stage.widget(panel, "button_general_2"));
    EXPECT_EQ(panel->getFadeMask(), mask) << "the focused tab again starts no build";
}

// A rebuild within the fade leaves no mask behind: each build's mask replaces the last.
TEST_F(RoleListPanelTest, AQuickRebuildLeavesNoMaskBehind)
{
    RoleListPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    stage.step(2);
    stage.tap(stage.widget(panel, "button_general_1"));
    stage.step(2);
    stage.tap(stage.widget(panel, "button_all"));
    stage.step(20);
    EXPECT_EQ(panel->getFadeMask(), nullptr);
    unsigned int masks = 0;
    VLArray* children = panel->list()->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i) {
        masks += dynamic_cast<VLLayerColor*>(children->objectAtIndex(i)) ? 1 : 0;
    }
    EXPECT_EQ(masks, 0u);
}

// Says a guide runs, or not.
struct RunningGuide : GuideEngine {
    bool isActived() const override { return running; }
    bool running = false;
};

// A general that can be activated scrolls the filled list down to the section of those not owned, unless
// a guide runs (the tutorial's or the star guide): it points at the cards on the top, and the list stays there.
TEST_F(RoleListPanelTest, AnActivatableGeneralScrollsToTheUnownedSectionUnlessAGuideRuns)
{
    addGeneral("g1", 1001);
    addGoods("p2", 502002, 10);
    // Enough templates not owned for the list to scroll.
    for (int id = 1004; id <= 1015; ++id) {
        pb::GeneralTemplateDef2& copy = GeneralData2::getInstance()->generalTemplateMap[id];
        copy = GeneralData2::getInstance()->generalTemplateMap[1003];
        copy.set_templateid(id);
    }
    RunningGuide guide;
    SeamStandIn<GuideEngine> standIn(guide);
    std::vector<float> tops;
    for (const bool running : {false, true}) {
        guide.running = running;
        RoleListPanel* panel = openList();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(stage.stepUntil([panel] { return panel->isFilled(); }));
        stage.step(2);
        const float top = panel->list()->getSize().height - panel->list()->getInnerContainerSize().height;
        ASSERT_LT(top, 0) << "the list scrolls";
        tops.push_back(panel->list()->getInnerContainer()->getPositionY() - top);
        panel->removeFromParent();
        stage.step(2);
    }
    EXPECT_GT(tops[0], 0) << "scrolled down";
    EXPECT_EQ(tops[1], 0) << "at the top while the guide runs";
}

// The piece progress: a need of 0 is complete, more pieces than needed show the real count.
TEST_F(RoleListPanelTest, ThePieceProgressReadsTheCountOverTheNeed)
{
    RoleListItem* card = RoleListItem::create();
    ASSERT_NE(card, nullptr);
    struct Case {
        int count, need;
        bool complete;
        const char* text;
    };
    const Case cases[] = {{0, 0, true, "0/0"}, {15, 10, true, "15/10"}, {9, 10, false, "9/10"}};
    for (const Case& c : cases) {
        card->setActivationProgress(c.count, c.need);
        EXPECT_EQ(card->isActivationShown(), c.complete) << c.text;
        EXPECT_EQ(std::string(dynamic_cast<ui::Label*>(ViewStage::widget(card, "level_text"))->getStringValue()),
                  c.text);
    }
    card->setActivationProgress(1, -1);
    EXPECT_FALSE(card->isActivationShown());
}

// The server raises the quality of a general's head piece while the list shows (the workshop lying over
// it): that general's card frames the piece in its new quality.
TEST_F(RoleListPanelTest, AQualityRiseReframesThePieceOnItsOwnersCard)
{
    addGeneral("g1", 1001);
    EquipProxy* equips = EquipProxy::getInstance();
    const int head = GeneralData2::getInstance()->getGeneralTemplate(1001)->headequipid();
    pb::msg_getEquipListRes list;
    pb::CharacterEquipDef* piece = list.add_equiplist();
    piece->set_id("r1");
    piece->set_itemid("");
    piece->set_generalid("g1");
    piece->set_equipid(head);
    piece->set_strengthenlevel(0);
    piece->set_quality(0);
    deliverReply(pb::GET_EQUIP_LIST, list);
    RoleListPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(stage.stepUntil([panel] { return panel->isFilled(); }));
    RoleListItem* card = roleCardOf(panel, 1001);
    ASSERT_NE(card, nullptr);
    ui::Widget* frame = ViewStage::widget(ViewStage::widget(card, "equip_0"), "equip_grid");
    ASSERT_FALSE(frame->isVisible());

    pb::msg_upgradeEquipQualityRes reply;
    reply.set_res(pb::msg_upgradeEquipQualityRes::OK);
    reply.set_id("r1");
    deliverReply(pb::UPGRADE_EQUIP_QUALITY, reply);
    ASSERT_EQ(equips->getEquipInfo("g1", head)->quality(), 1);
    EXPECT_TRUE(frame->isVisible());
    equips->clearPlayerState();
}

// A general whose pieces are not complete: its card's tap opens where the pieces are gained over the
// list, with the general's own card sliding in beside the sources, its close button off.
TEST_F(RoleListPanelTest, AnIncompleteGeneralsCardShowsItsSourcesBesideTheGeneralsCard)
{
    addGoods("p3", 502003, 4);
    RoleListPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(stage.stepUntil([panel] { return panel->isFilled(); }));
    stage.step(12);
    RoleListItem* tallis = nullptr;
    VLArray* rows = panel->list()->getItems();
    for (unsigned int i = 0; i < rows->count() && !tallis; ++i) {
        auto* row = dynamic_cast<RoleListItemGroup*>(rows->objectAtIndex(i));
        for (int tag = 1; row && tag <= RoleListItemGroup::kCards && !tallis; ++tag) {
            RoleListItem* card = row->getItem(tag);
            tallis = card && card->getGeneralTemplateId() == 1003 ? card : nullptr;
        }
    }
    ASSERT_NE(tallis, nullptr);
    stage.tap(ViewStage::widget(tallis, "bg"));
    auto* view = findOnScene<MaterialAcquisitionApproachView>();
    ASSERT_NE(view, nullptr);
    auto* card = dynamic_cast<GeneralMapInfoPanel*>(view->getSideCard());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(
        std::string(
            dynamic_cast<ui::Label*>(ViewStage::widget(ViewStage::widget(card, "name_bg"), "name"))->getStringValue()),
        "Tallis");
    EXPECT_FALSE(ViewStage::widget(card, "button_close")->isEnabled());
    stage.stepSeconds(0.3f);
    EXPECT_EQ(card->getPositionX(), -80);
    EXPECT_TRUE(view->getPosition().equals(VLPoint(180, 0)));
    // Drawn over the full-screen list, as a pop-up.
    EXPECT_GT(view->getZOrder(), panel->getZOrder());
    stage.expectGolden("goldens/general/material_sources_over_list.png");
}

}  // namespace
}  // namespace vela::test
