#include "GeneralStage.h"

#include "FunnelRecorder.h"
#include "LayoutCheck.h"
#include "PostRecorder.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/ViewNotices.h"
#include "cocoa/VLKeepAlive.h"
#include "model/ModelNotices.h"
#include "support/VLNotificationCenter.h"
#include "view/general/AttributeDetailedInfoItem.h"
#include "view/general/AttributeUpdateSkillItem.h"
#include "view/general/GeneralFateItem.h"
#include "view/general/GeneralNotices.h"
#include "view/general/RoleAttributeOptPanel.h"
#include "view/general/RoleAttributePanel.h"
#include "view/general/UpgradeStarView.h"
#include "view/guide/ArrowMaskView.h"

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
        stage.stepUntil([this] { return isFilled(findOnScene<RoleAttributePanel>()); });
        return findOnScene<RoleAttributePanel>();
    }
    static std::string text(VLNode* view, const char* name)
    {
        return dynamic_cast<ui::Label*>(ViewStage::widget(view, name))->getStringValue();
    }
    // The names of the detail page's rows whose value is drawn in the master-property colour.
    static std::vector<std::string> highlighted(VLNode* view)
    {
        std::vector<std::string> rows;
        for (const char* row : {"attack_bg", "defence_bg", "walkspeed_bg", "conscribe_bg", "crit_bg", "anticrit_bg",
                                "hit_bg", "evade_bg"}) {
            const vlColor3B c = ViewStage::widget(ViewStage::widget(view, row), "value_txt")->getColor();
            if (c.r == 254 && c.g == 255 && c.b == 149) {
                rows.push_back(row);
            }
        }
        return rows;
    }
    // The fate rows of the detail page, in order.
    static std::vector<GeneralFateGroup2*> fateRows(RoleAttributePanel* panel)
    {
        std::vector<GeneralFateGroup2*> rows;
        VLArray* items = dynamic_cast<ui::ListView*>(ViewStage::widget(panel, "detail_list"))->getItems();
        for (unsigned int i = 0; i < items->count(); ++i) {
            if (auto* row = dynamic_cast<GeneralFateGroup2*>(items->objectAtIndex(i))) {
                rows.push_back(row);
            }
        }
        return rows;
    }
    static void addFate(int id, int owner, std::vector<int32_t> needs)
    {
        GeneralFateConfig& fate = GeneralData2::getInstance()->fateConfigMap[id];
        fate.id = id;
        fate.name = "Fate " + std::to_string(id);
        fate.desc = "A bond";
        fate.generalId = owner;
        fate.needGeneralIds = std::move(needs);
        fate.propertyType = 1;
        fate.propertyValue = 10;
    }
};

// A card of the list opens the general's panel: it slides in, then lists the leader and the
// general; each side tab shows its page (goldens of the four), the skill tab's costs laid out clear
// of its texts and cells, and the card answers again only once the panel has left.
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
    EXPECT_EQ(text(panel->optPanel(), "name_txt"), "Rowan");
    struct Tab {
        const char* button;
        int tab;
        const char* golden;
    };
    const Tab tabs[] = {{"skills_up_button", 2, "goldens/general/role_attribute_skill.png"},
                        {"exclusive_gift_button", 3, "goldens/general/role_attribute_innate.png"},
                        {"pieces_source_button", 4, "goldens/general/role_attribute_pieces.png"},
                        {"detailed_info_button", 1, "goldens/general/role_attribute_detail.png"}};
    for (const Tab& tab : tabs) {
        stage.tap(stage.widget(panel, tab.button));
        stage.step(2);
        EXPECT_EQ(panel->optPanel()->getCurrentTab(), tab.tab) << tab.button;
        stage.expectGolden(tab.golden);
        if (tab.tab == 2) {
            EXPECT_EQ(layoutFaults(stage, panel, "RoleAttributePanel"), std::vector<std::string>{});
        }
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

// The guide hears of the detail, skill and innate tabs as views of their own, shown when opened and hidden
// when left or when the panel goes, and of the leader's soldier tab by its keyword, each time it opens.
TEST_F(RoleAttributePanelTest, TheTabsTellTheGuideWhichViewShows)
{
    GeneralNotices::kShowRoleAttributePanel.post(1);
    stage.step(8);
    RoleAttributePanel* panel = findOnScene<RoleAttributePanel>();
    ASSERT_NE(panel, nullptr);
    PostRecorder posts({ViewNotices::kViewShowed.name, ViewNotices::kViewHid.name,
                        ModelNotices::kCheckGuideConditionWithKeyword.name});
    for (const char* tab :
         {"skills_up_button", "younger_button", "exclusive_gift_button", "detailed_info_button", "younger_button"}) {
        stage.tap(stage.widget(panel, tab));
        stage.step(2);
    }
    stage.tap(stage.widget(panel, "detailed_info_button"));
    stage.step(2);
    stage.tap(stage.widget(panel, BaseFullScreenPanel::kReturnButton));
    stage.step(20);
    std::vector<std::string> told;
    for (const PostRecorder::Post& post : posts.posts) {
        const std::string said = reinterpret_cast<const char*>(post.object);
        if (said == "RoleDetailInfoView" || said == "RoleSkillInfoView" || said == "CharacterInnateAbilityView" ||
            said == "SOLDIER_MANAGEMENT_VIEW_SHOWED") {
            told.push_back(post.name + " " + said);
        }
    }
    EXPECT_EQ(told, (std::vector<std::string>{
                        "ViewHid RoleDetailInfoView", "ViewShowed RoleSkillInfoView", "ViewHid RoleSkillInfoView",
                        "CHECK_GUIDE_CONDITION_WITH_KEYWORD SOLDIER_MANAGEMENT_VIEW_SHOWED",
                        "ViewShowed CharacterInnateAbilityView", "ViewHid CharacterInnateAbilityView",
                        "ViewShowed RoleDetailInfoView", "ViewHid RoleDetailInfoView",
                        "CHECK_GUIDE_CONDITION_WITH_KEYWORD SOLDIER_MANAGEMENT_VIEW_SHOWED",
                        "ViewShowed RoleDetailInfoView", "ViewHid RoleDetailInfoView"}));
}

// The guide's arrow freezes the detail list while it shows, whether it came before the panel or after, and
// a guide step's "OnShowUpgradeStarPanel" opens the leader's star view.
TEST_F(RoleAttributePanelTest, TheGuidesArrowFreezesTheDetailListAndAStepOpensTheLeadersStars)
{
    ArrowMaskView* arrow = ArrowMaskView::create();
    const VLKeepAlive keepArrow(arrow);
    stage.scene()->addChild(arrow);
    GeneralNotices::kShowRoleAttributePanel.post(1);
    stage.step(8);
    RoleAttributePanel* panel = findOnScene<RoleAttributePanel>();
    ASSERT_NE(panel, nullptr);
    const RoleAttributeOptPanel* opt = panel->optPanel();
    auto* list = dynamic_cast<ui::ListView*>(stage.widget(panel, "detail_list"));
    EXPECT_FALSE(opt->isSlidingEnabled());
    EXPECT_EQ(list->getDirection(), ui::SCROLLVIEW_DIR_NONE);
    arrow->removeFromParent();
    EXPECT_TRUE(opt->isSlidingEnabled());
    EXPECT_EQ(list->getDirection(), ui::SCROLLVIEW_DIR_VERTICAL);
    stage.scene()->addChild(arrow);
    EXPECT_FALSE(opt->isSlidingEnabled());
    arrow->removeFromParent();

    VLNotificationCenter::sharedNotificationCenter()->postNotification("OnShowUpgradeStarPanel", nullptr);
    stage.step(8);
    UpgradeStarView* stars = findOnScene<UpgradeStarView>();
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getGeneralId(), "");
}

// A tap on a general's entry of the column tells the guide which general was chosen; the leader's tells nothing.
TEST_F(RoleAttributePanelTest, AGeneralsEntryTellsTheGuideItWasChosen)
{
    addGeneral("g1", 1001, 1);
    RoleListItem* card = nullptr;
    RoleAttributePanel* panel = openFromList(card);
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> told;  // copied as posted: a formatted keyword lives for the post only
    const VLNotificationSubscription guide = ModelNotices::kCheckGuideConditionWithKeyword.observe(
        [&told](const char* keyword) { told.push_back(keyword); });
    auto entry = [panel](unsigned int i) {
        return ViewStage::widget(dynamic_cast<VLNode*>(panel->entryList()->getItem(i)), "entry_bg");
    };
    stage.tap(entry(0));
    stage.step(2);
    EXPECT_EQ(panel->getSelectGeneralId(), "");
    EXPECT_TRUE(told.empty());
    stage.tap(entry(1));
    stage.step(2);
    EXPECT_EQ(panel->getSelectGeneralId(), "g1");
    EXPECT_EQ(told, (std::vector<std::string>{"TOUCH_ROLE_CELL_1001", "TOUCH_ROLE_CELL"}));
}

// The one option panel serves every owner: the tab chosen on a general's stays when the leader's entry is
// tapped, and the tab's item shows the leader's, the general's hidden.
TEST_F(RoleAttributePanelTest, TheTabChosenStaysAcrossOwners)
{
    addGeneral("g1", 1001, 1);
    RoleListItem* card = nullptr;
    RoleAttributePanel* panel = openFromList(card);
    ASSERT_NE(panel, nullptr);
    RoleAttributeOptPanel* opt = panel->optPanel();
    stage.tap(stage.widget(opt, "skills_up_button"));
    stage.step(2);
    AttributeUpdateSkillItem* general = opt->skillItem();
    ASSERT_NE(general, nullptr);
    stage.tap(ViewStage::widget(dynamic_cast<VLNode*>(panel->entryList()->getItem(0)), "entry_bg"));
    stage.step(2);
    EXPECT_EQ(panel->getSelectGeneralId(), "");
    EXPECT_EQ(opt->getCurrentTab(), 2);
    ASSERT_NE(opt->skillItem(), nullptr);
    EXPECT_NE(opt->skillItem(), general) << "the leader's own skill item";
    EXPECT_TRUE(opt->skillItem()->isVisible());
    EXPECT_FALSE(general->isVisible());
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

// The skill tab has a cell for each of the leader's four slots: two skills with their levels, the war
// skill marked, two slots left empty; a tap on a cell selects its skill for the texts and the upgrade,
// a tap on an empty one selects nothing. A general has its one cell.
TEST_F(RoleAttributePanelTest, TheSkillTabShowsEverySkillWithItsLevelAndLeavesEmptySlotsEmpty)
{
    pb::CharDef* leader = PlayerInfoData::getInstance()->mutableCharDef();
    leader->add_skills(2);
    leader->add_skills(2003);
    leader->set_currentuseskillid(2003);
    std::vector<int> points;
    {
        FunnelRecorder funnel;
        GeneralNotices::kShowRoleAttributePanel.post(2);
        stage.step(8);
        points = funnel.points;
    }
    EXPECT_EQ(points, std::vector<int>{AttributeUpdateSkillItem::kFunnelPoint}) << "reached once";
    RoleAttributePanel* panel = findOnScene<RoleAttributePanel>();
    ASSERT_NE(panel, nullptr);
    RoleAttributeOptPanel* opt = panel->optPanel();
    const auto cell = [&](int n) {
        return stage.widget(opt->skillItem(), ("skill_cell_" + std::to_string(n)).c_str());
    };
    EXPECT_EQ(text(cell(1), "name") + " " + text(cell(1), "level"), "Rally LV.2");
    EXPECT_EQ(text(cell(2), "name") + " " + text(cell(2), "level"), "Charge LV.1");
    EXPECT_FALSE(ViewStage::widget(cell(1), "using")->isVisible());
    EXPECT_TRUE(ViewStage::widget(cell(2), "using")->isVisible()) << "the war skill";
    for (int empty : {3, 4}) {
        EXPECT_TRUE(cell(empty)->isVisible()) << empty;
        EXPECT_FALSE(ViewStage::widget(cell(empty), "name")->isVisible()) << empty;
    }
    // The war skill's slot is selected first.
    EXPECT_EQ(opt->skillItem()->getSelectedSlot(), 1);
    EXPECT_EQ(text(panel, "skill_name_txt"), "Charge");
    stage.tap(cell(1));
    EXPECT_EQ(opt->skillItem()->getSelectedSlot(), 0);
    EXPECT_EQ(text(opt->skillItem(), "skill_name_txt"), "Rally");
    EXPECT_TRUE(ViewStage::widget(opt->skillItem(), "skill_level")->isVisible()) << "the top level";
    EXPECT_TRUE(ViewStage::widget(cell(1), "selected_img")->isVisible());
    EXPECT_FALSE(ViewStage::widget(cell(2), "selected_img")->isVisible());
    stage.tap(cell(4));
    EXPECT_EQ(opt->skillItem()->getSelectedSlot(), 0) << "an empty slot selects nothing";

    addGeneral("g1", 1002);
    panel->optPanel()->setInfo("g1");
    EXPECT_EQ(opt->skillItem()->getSelectedSlot(), 0);
    EXPECT_EQ(text(cell(1), "name"), "Guard");
    EXPECT_FALSE(ViewStage::widget(cell(1), "using")->isVisible()) << "a general has no war skill mark";
    for (int other : {2, 3, 4}) {
        EXPECT_FALSE(cell(other)->isVisible()) << other;
    }
}

// The detail page highlights a general's master properties by its own numbering (7 hit, 8 evade; 3
// conscription and 4 walking speed, the reverse of the screen's order); the leader has none.
TEST_F(RoleAttributePanelTest, TheDetailPageHighlightsTheMasterProperties)
{
    addGeneral("g1", 1001);
    pb::GeneralTemplateDef2& t = GeneralData2::getInstance()->generalTemplateMap[1001];
    t.set_masterproperty(7);
    t.set_masterproperty2(0);
    RoleListItem* card = nullptr;
    RoleAttributePanel* panel = openFromList(card);
    ASSERT_NE(panel, nullptr);
    struct Case {
        int first, second;
        std::vector<std::string> rows;
    };
    const Case cases[] = {{7, 0, {"hit_bg"}},
                          {8, 0, {"evade_bg"}},
                          {4, 3, {"walkspeed_bg", "conscribe_bg"}},
                          {5, 5, {"crit_bg"}},
                          {0, 9, {}}};
    for (const Case& c : cases) {
        t.set_masterproperty(c.first);
        t.set_masterproperty2(c.second);
        panel->optPanel()->refresh();
        EXPECT_EQ(highlighted(panel), c.rows) << c.first << "," << c.second;
    }
    panel->select("");
    EXPECT_TRUE(highlighted(panel).empty());
}

// The detail page's two fate rows: three fates fill the first row and the left of the second; a
// fate drawn active needs nothing or only owned generals, and turns active once its last general
// is owned; the leader and a general without fates show no row.
TEST_F(RoleAttributePanelTest, TheDetailPageShowsTheGeneralsFates)
{
    GeneralData2::getInstance()->fateConfigMap.clear();
    addFate(1, 1001, {});
    addFate(2, 1001, {1002, 1003});
    addFate(3, 1001, {1002});
    addGeneral("g1", 1001);
    addGeneral("g2", 1002);
    RoleListItem* card = nullptr;
    RoleAttributePanel* panel = openFromList(card);
    ASSERT_NE(panel, nullptr);
    panel->select("g1");
    std::vector<GeneralFateGroup2*> rows = fateRows(panel);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0]->isVisible());
    EXPECT_TRUE(rows[1]->isVisible());
    EXPECT_EQ(rows[1]->getSize().width, GeneralFateGroup2::kWidth);
    struct Shown {
        GeneralFateItem* item;
        bool visible;
        bool active;
    };
    const Shown shown[] = {{rows[0]->item(1), true, true},
                           {rows[0]->item(2), true, false},
                           {rows[1]->item(1), true, true},
                           {rows[1]->item(2), false, false}};
    for (const Shown& each : shown) {
        EXPECT_EQ(each.item->isVisible(), each.visible);
        if (each.visible) {
            EXPECT_EQ(each.item->isActive(), each.active);
            EXPECT_EQ(ViewStage::widget(each.item, "activate")->isVisible(), each.active);
        }
    }
    EXPECT_EQ(text(rows[0]->item(1), "title"), "Fate 1");
    EXPECT_EQ(text(rows[0]->item(1), "text_1"), "Attack +10%");
    EXPECT_EQ(text(rows[1]->item(1), "title"), "Fate 3");

    addGeneral("g3", 1003);
    panel->optPanel()->refresh();
    EXPECT_TRUE(rows[0]->item(2)->isActive()) << "the last needed general is owned now";

    for (const char* id : {"g2", ""}) {
        panel->select(id);
        for (GeneralFateGroup2* row : rows) {
            EXPECT_FALSE(row->isVisible()) << id;
            EXPECT_EQ(row->getSize().width, 0) << id;
        }
    }
}

}  // namespace
}  // namespace vela::test
