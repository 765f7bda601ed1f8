// The equipment workshop's pages over a model filled as the server's replies would fill it: the strengthening
// page's costs and buttons, the quality page's rows, the gem holes, crits, red dots and the general chosen.
#include "view/workshop/EquipUpgradeView.h"

#include "../bag/BagStage.h"
#include "../general/GeneralStage.h"
#include "WorkshopFixtures.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "cocoa/VLBoxedValues.h"
#include "manager/DataManager.h"
#include "model/ModelNotices.h"
#include "model/data/EquipData.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/proxy/EquipProxy.h"
#include "tips/TipsNotices.h"
#include "view/general/CountGoodsCell.h"
#include "view/general/RoleAvatarPanel.h"
#include "view/workshop/EquipGemInlayView.h"
#include "view/workshop/EquipStrengthenView.h"
#include "view/workshop/EquipStrengthenViewItem.h"
#include "view/workshop/EquipUpgradeQualityView.h"
#include "view/workshop/WorkshopNotices.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace vela::test {
namespace {

// The leader's hat and coat put into the model as the server's replies would, the workshop opened
// as an item's tips open it.
class WorkshopPageTest : public ::testing::Test {
protected:
    WorkshopPageTest() { DataManager::sharedDataManager()->parseAllTemplateData(); }

    EquipUpgradeView* openOn(int ownerLevel, int hatLevel, int coatLevel, int page = kStrengthenTag, int quality = 1)
    {
        pb::CharDef* character = PlayerInfoData::getInstance()->mutableCharDef();
        character->set_level(ownerLevel);
        character->set_gold(100000);
        for (const auto& [item, templateId, level] : {std::tuple{"h1", kHat, hatLevel}, {"c1", kCoat, coatLevel}}) {
            pb::CharacterGoodsItemDef goods;
            goods.set_itemid(item);
            goods.set_templateid(templateId);
            goods.set_count(1);
            goods.set_isbind(0);
            GoodsData::getInstance()->setCharacterGoods(goods);
            pb::CharacterEquipDef piece;
            piece.set_id(std::string("e") + item);
            piece.set_itemid(item);
            piece.set_equipid(templateId);
            piece.set_strengthenlevel(level);
            piece.set_quality(quality);
            EquipProxy::getInstance()->setCharacterEquip(&piece);
        }
        pb::AvatarInfo* avatar = PlayerInfoData::getInstance()->mutableAvatarInfo();
        avatar->set_hat("h1");
        avatar->set_clothes("c1");
        SwitchEquip record;
        record.goodsItemId = "h1";
        record.page = page;
        TipsNotices::kShowEquipUpgradePanel.post(&record);
        stage.step(2);
        return topView<EquipUpgradeView>();
    }
    // One attack gem in the bag: what the step from quality 0 costs, and a gem for the first hole.
    static void giveAttackGem()
    {
        pb::CharacterGoodsItemDef gem;
        gem.set_itemid("g1");
        gem.set_templateid(kGem);
        gem.set_count(1);
        gem.set_isbind(0);
        GoodsData::getInstance()->setCharacterGoods(gem);
    }
    // An owned general of template 401, level 5.
    static bool addGeneral(const std::string& id)
    {
        pb::CharacterGeneralDef2 general;
        general.set_generalid(id);
        general.set_templateid(401);
        general.set_level(5);
        general.set_skillid(GeneralData2::getInstance()->getGeneralTemplate(401)->skillid());
        return GeneralData2::getInstance()->addCharacterGeneral(general);
    }

    ViewStage stage;
};

// The strengthen-all sum runs level by level from the lowest piece up to the owner's level; a piece
// at its owner's level hides its button and names the level it needs; every level below the top has
// its price; at 60 the cell shows the top and its rows the value it keeps.
TEST_F(WorkshopPageTest, TheCostsAndButtonsFollowTheLevelsOfThePiecesAndTheOwner)
{
    auto need = [](int level) { return EquipData::getInstance()->getEquipStrengthNeedGold(level); };
    const int need4 = need(4);
    const int need5 = need(5);
    const int need6 = need(6);
    int from10 = need(60);  // the hat from 10 to 60, the coat from 59
    for (int level = 11; level <= 60; ++level) {
        from10 += need(level);
    }
    struct Case {
        int owner, hat, coat;
        int allGold, firstStep;
        const char* allText;  // level_text1 when nothing is left to pay
        bool hatButton;
        const char* hatLack;
    };
    const Case cases[] = {
        {6, 3, 5, need4 + need5 + need6 + need6, need4, "", true, ""},
        {5, 5, 5, 0, 0, "Every piece is at its owner's level", false, "Needs level 6"},
        {60, 10, 59, from10, need(11), "", true, ""},
        {60, 60, 60, 0, 0, "Every piece is at the top", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        EquipUpgradeView* workshop = openOn(c.owner, c.hat, c.coat);
        ASSERT_NE(workshop, nullptr);
        EXPECT_EQ(workshop->getItemId(), "h1");
        EquipStrengthenView* page = strengthenPage(workshop);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->selectedCell(), page->cell(0)) << "the record's piece is selected";
        EXPECT_EQ(page->getAllGold(), c.allGold);
        EXPECT_EQ(page->getFirstStepGold(), c.firstStep);
        EXPECT_EQ(page->strengthenAllButton()->isEnabled(), c.allGold > 0);
        if (c.allGold == 0) {
            EXPECT_EQ(ViewStage::labelText(page, "level_text1"), c.allText);
        }
        EquipStrengthenViewItem* hat = page->cell(0);
        EXPECT_EQ(hat->strengthenButton()->isEnabled(), c.hatButton);
        EXPECT_EQ(ViewStage::labelText(hat, "level_lack_text"), c.hatLack);
        const bool top = c.hat >= EquipStrengthenViewItem::kTopLevel;
        EXPECT_EQ(ViewStage::widget(hat, "full_level_text")->isVisible(), top);
        EXPECT_EQ(ViewStage::widget(hat, "gold_text")->isVisible(), !top);
        if (!top) {
            EXPECT_EQ(ViewStage::labelText(hat, "gold_text"), std::to_string(need(c.hat + 1)));
            EXPECT_GT(need(c.hat + 1), 0) << "no level below the top is free";
        }
        if (top) {
            EXPECT_EQ(ViewStage::labelText(hat, "next_num_text1"), ViewStage::labelText(hat, "pre_num_text1"))
                << "the cap shown twice";
            EXPECT_TRUE(ViewStage::widget(hat, "right_arrow1")->isVisible());
        }
        workshop->removeFromParent();
    }
}

// The quality page's strengthen level and top: a step from 0 needs no level, one from 15 needs 40,
// and at 16 the page shows the top, no goods and the values after equal to those before.
TEST_F(WorkshopPageTest, TheQualityPageNamesTheLevelAStepNeedsAndTheTop)
{
    struct Case {
        int quality, level;
        bool upgrade, strengthen;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, true, false, ""},
        {15, 39, false, true, "Needs strengthen level 40"},
        {15, 40, true, false, ""},
        {16, 60, false, false, "Top quality"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality * 100 + c.level);
        EquipUpgradeView* workshop = openOn(60, c.level, 0, kQualityTag, c.quality);
        ASSERT_NE(workshop, nullptr);
        auto* page = dynamic_cast<EquipUpgradeQualityView*>(workshop->getCurrentPage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->upgradeButton()->isVisible(), c.upgrade);
        EXPECT_EQ(page->strengthenButton()->isEnabled(), c.strengthen);
        EXPECT_EQ(ViewStage::labelText(page, "need_equip_strengthen_level_text"), c.text);
        if (c.quality == EquipUpgradeQualityView::kTopQuality) {
            EXPECT_FALSE(page->cell(0)->isEnabled());
            auto* shown = ViewStage::widget(page, "pre_attribute_1");
            auto* next = ViewStage::widget(page, "next_attribute_1");
            EXPECT_EQ(ViewStage::labelText(shown, "num_txt"), ViewStage::labelText(next, "num_txt"));
        }
        workshop->removeFromParent();
    }
}

// A leader's piece whose goods item is gone has no template to show: the rows of the piece shown before
// are cleared, not left standing beside it.
TEST_F(WorkshopPageTest, TheQualityPageClearsTheRowsOfAPieceWithoutTemplate)
{
    EquipUpgradeView* workshop = openOn(60, 5, 0, kQualityTag);
    ASSERT_NE(workshop, nullptr);
    auto* page = dynamic_cast<EquipUpgradeQualityView*>(workshop->getCurrentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ViewStage::widget(page, "pre_attribute_1")->isVisible());
    pb::CharacterEquipDef orphan = *EquipProxy::getInstance()->getEquipInfo("h1");
    orphan.set_id("ex1");
    orphan.set_itemid("x1");  // no goods item of that id
    EquipProxy::getInstance()->setCharacterEquip(&orphan);
    page->updateInfo("", "x1", 0);
    for (const char* row : {"pre_attribute_1", "next_attribute_1"}) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(ViewStage::widget(page, row)->isVisible());
        EXPECT_EQ(ViewStage::labelText(ViewStage::widget(page, row), "name_txt"), "");
    }
}

// A piece of three holes after one of five: the two holes beyond its own are reset, not left
// showing the first piece's gems.
TEST_F(WorkshopPageTest, APieceOfFewerHolesResetsThoseBeyondItsOwn)
{
    EquipUpgradeView* workshop = openOn(60, 60, 0, kGemInlayTag);
    ASSERT_NE(workshop, nullptr);
    auto* page = dynamic_cast<EquipGemInlayView*>(workshop->getCurrentPage());
    ASSERT_NE(page, nullptr);
    pb::CharacterGoodsItemDef gems;
    gems.set_itemid("g1");
    gems.set_templateid(kGem);
    gems.set_count(5);
    gems.set_isbind(0);
    GoodsData::getInstance()->setCharacterGoods(gems);
    pb::CharacterEquipDef hat = *EquipProxy::getInstance()->getEquipInfo("h1");
    for (int pos = 1; pos <= EquipGemInlayView::kHoles; ++pos) {
        auto* inlaid = hat.add_inlaygemlist();
        inlaid->set_pos(pos);
        inlaid->set_itemid("g1");
    }
    EquipProxy::getInstance()->setCharacterEquip(&hat);
    page->updateCharEquipInfo(EquipProxy::getInstance()->getEquipInfo("h1"));
    EXPECT_EQ(page->hole(4)->getGemItemId(), "g1");

    pb::CharacterEquipDef helm = hat;  // a piece whose template has three holes
    helm.set_id("em1");
    helm.set_itemid("m1");
    helm.set_equipid(10001);
    EquipProxy::getInstance()->setCharacterEquip(&helm);
    page->updateCharEquipInfo(EquipProxy::getInstance()->getEquipInfo("m1"));
    for (int i = 0; i < EquipGemInlayView::kHoles; ++i) {
        SCOPED_TRACE(i);
        const bool own = i < 3;
        EXPECT_EQ(page->hole(i)->getGemItemId(), own ? "g1" : "");
        EXPECT_EQ(page->hole(i)->isOpen(), own);
        EXPECT_EQ(ViewStage::labelText(page->hole(i), "name_text").empty(), !own);
    }
}

// Crits arriving during a crit's animation play one after another, each once; leaving the workshop
// drops those not started.
TEST_F(WorkshopPageTest, CritsPlayInTurnAndLeavingDropsThoseNotStarted)
{
    EquipUpgradeView* workshop = openOn(10, 1, 1);
    ASSERT_NE(workshop, nullptr);
    auto crit = [] { ModelNotices::kEquipStrengthenCrit.post(VLInteger::create(1)); };
    crit();
    crit();
    crit();
    EXPECT_TRUE(workshop->isCritPlaying());
    EXPECT_EQ(workshop->pendingCrits(), 2);
    ASSERT_TRUE(stage.stepUntil([&] { return workshop->pendingCrits() == 1; }));
    EXPECT_TRUE(workshop->isCritPlaying()) << "the second starts as the first ends";
    ASSERT_TRUE(stage.stepUntil([&] { return !workshop->isCritPlaying(); }));
    EXPECT_EQ(workshop->pendingCrits(), 0);

    crit();
    crit();
    workshop->removeFromParent();
    EXPECT_EQ(workshop->pendingCrits(), 0);
    stage.stepSeconds(1.0f);
    EXPECT_FALSE(workshop->isCritPlaying());
}

// The hat, at quality 0 with an attack gem in the bag, can be strengthened, stepped and given a gem: the
// tabs of the other pages show their red dots, the current page's own never does.
TEST_F(WorkshopPageTest, RedDotsMarkTheOtherTabsWithWork)
{
    giveAttackGem();
    EquipUpgradeView* workshop = openOn(10, 1, 1, kStrengthenTag, 0);
    ASSERT_NE(workshop, nullptr);
    struct Case {
        int tab;
        bool strengthenDot, qualityDot, gemDot;
    };
    const Case cases[] = {
        {kStrengthenTag, false, true, true},
        {kQualityTag, true, false, true},
        {kGemInlayTag, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        stage.tap(workshop->tabButton(c.tab));
        stage.step(2);
        ASSERT_EQ(workshop->getCurrentTag(), c.tab);
        EXPECT_EQ(workshop->isDotShown(kStrengthenTag), c.strengthenDot);
        EXPECT_EQ(workshop->isDotShown(kQualityTag), c.qualityDot);
        EXPECT_EQ(workshop->isDotShown(kGemInlayTag), c.gemDot);
        EXPECT_FALSE(workshop->isDotShown(kChangeFashionTag)) << "no fashion waits in the bag";
    }
}

// On the fashion page, where no piece counts as having work, a touch on the hat's cell moves to the
// first page with work for it: quality before strengthening and gems, though all three have.
TEST_F(WorkshopPageTest, ATouchedCellMovesToItsQualityStepFirst)
{
    giveAttackGem();
    EquipUpgradeView* workshop = openOn(10, 1, 1, kChangeFashionTag, 0);
    ASSERT_NE(workshop, nullptr);
    ASSERT_EQ(workshop->getCurrentTag(), kChangeFashionTag);
    stage.tap(workshop->avatarPanel()->slot(kHatSlot)->touchTarget());
    stage.step(2);
    EXPECT_EQ(workshop->getItemId(), "h1");
    EXPECT_EQ(workshop->getCurrentTag(), kQualityTag);
}

// A general selected ahead by his id is the one the workshop, made then but not shown, opens on at the
// toolbar's next showing, his first piece taken and the fashion tab shut; the empty id selects the
// leader again on the workshop on screen.
TEST_F(WorkshopPageTest, AGeneralSelectedAheadIsTheOneTheNextShowingOpensOn)
{
    ASSERT_TRUE(addGeneral("g401"));
    WorkshopNotices::kSelectGeneral.post(VLString::create("g401"));
    stage.step(2);
    EXPECT_EQ(topView<EquipUpgradeView>(), nullptr) << "made, not shown";

    TipsNotices::kShowEquipUpgradePanel.post(nullptr);
    stage.step(2);
    EquipUpgradeView* workshop = topView<EquipUpgradeView>();
    ASSERT_NE(workshop, nullptr);
    EXPECT_EQ(workshop->getGeneralId(), "g401");
    EXPECT_FALSE(workshop->isLeaderSelected());
    EXPECT_EQ(workshop->generalList()->getSelectGeneralId(), "g401");
    EXPECT_FALSE(workshop->tabButton(kChangeFashionTag)->isEnabled());
    EXPECT_EQ(workshop->getCurrentTag(), kStrengthenTag);

    WorkshopNotices::kSelectGeneral.post(VLString::create(""));
    stage.step(2);
    EXPECT_EQ(workshop->getGeneralId(), "");
    EXPECT_TRUE(workshop->isLeaderSelected());
    EXPECT_EQ(workshop->generalList()->getSelectGeneralId(), "");
    EXPECT_TRUE(workshop->tabButton(kChangeFashionTag)->isEnabled());
}

// The workshop the toolbar opens first, on the leader: its fashion page, left for a general chosen in the
// column, gives way to strengthening with the fashion tab shut; the leader chosen again opens the tab
// and keeps the page.
TEST_F(WorkshopPageTest, AGeneralChosenOnTheFashionPageMovesToStrengthening)
{
    ASSERT_TRUE(addGeneral("g401"));
    TipsNotices::kShowEquipUpgradePanel.post(nullptr);
    stage.step(2);
    EquipUpgradeView* workshop = topView<EquipUpgradeView>();
    ASSERT_NE(workshop, nullptr);
    EXPECT_TRUE(workshop->isLeaderSelected());
    stage.tap(workshop->tabButton(kChangeFashionTag));
    stage.step(2);
    ASSERT_EQ(workshop->getCurrentTag(), kChangeFashionTag);
    ASSERT_TRUE(stage.stepUntil([&] { return workshop->generalList()->isComplete(); }));
    auto chose = [&](const std::string& id) {
        RoleGridItem* entry = columnEntry(workshop->generalList(), id);
        ASSERT_NE(entry, nullptr);
        stage.tap(stage.widget(entry, "entry_bg"));
        stage.step(2);
    };
    chose("g401");
    EXPECT_EQ(workshop->getGeneralId(), "g401");
    EXPECT_EQ(workshop->getCurrentTag(), kStrengthenTag);
    EXPECT_FALSE(workshop->page(kChangeFashionTag)->isEnabled()) << "the leader's fashions are not shown";
    EXPECT_FALSE(workshop->tabButton(kChangeFashionTag)->isEnabled());

    chose("");
    EXPECT_TRUE(workshop->isLeaderSelected());
    EXPECT_TRUE(workshop->tabButton(kChangeFashionTag)->isEnabled());
    EXPECT_EQ(workshop->getCurrentTag(), kStrengthenTag);
}

}  // namespace
}  // namespace vela::test
