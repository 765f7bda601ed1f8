// The equipment workshop against the local game server: opened from the role attribute panel, the hall's
// toolbar and a general's card, strengthening, quality steps, gems and fashions as the server answers them.
#include "view/workshop/EquipUpgradeView.h"

#include "../bag/BagStage.h"
#include "../bag/GoodsServerSession.h"
#include "../general/GeneralStage.h"
#include "PostRecorder.h"
#include "WorkshopFixtures.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "cocoa/VLBoxedValues.h"
#include "label_nodes/VLLabelTTF.h"
#include "manager/DataManager.h"
#include "manager/LanguageManager.h"
#include "model/ModelNotices.h"
#include "model/ModelViews.h"
#include "model/data/EquipData.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/login/LoginManager.h"
#include "model/proxy/EquipProxy.h"
#include "pb/fashion.pb.h"
#include "service/net/NetConnection.h"
#include "tips/AlertBox.h"
#include "tips/CommonAlert.h"
#include "tips/PopupTips2.h"
#include "tips/RoleFashionBag.h"
#include "tips/TipsNotices.h"
#include "view/common/OverlayAnimationView.h"
#include "view/common/PrizePanel.h"
#include "view/general/CountGoodsCell.h"
#include "view/general/GeneralNotices.h"
#include "view/general/RoleAttributePanel.h"
#include "view/general/RoleAvatarPanel.h"
#include "view/social/AnnounceBarView.h"
#include "view/workshop/EquipGemInlayPopView.h"
#include "view/workshop/EquipGemInlayView.h"
#include "view/workshop/EquipStrengthenView.h"
#include "view/workshop/EquipStrengthenViewItem.h"
#include "view/workshop/EquipSuitView.h"
#include "view/workshop/EquipUpgradeChangeFashionView.h"
#include "view/workshop/EquipUpgradeQualityView.h"
#include "view/workshop/WorkshopNotices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>

namespace vela::test {
namespace {

constexpr int kGem2 = 300102;  // the attack gem of the next level
constexpr int kHelm = 101002;  // a second hat
// The local server's starting general and the pieces its template names.
constexpr int kStartingGeneral = 1001;
constexpr int kIronHelm = 10001;
constexpr int kIronMail = 10002;

// The hat and the coat of a level 5 player, worn; the server's first strengthen is a crit.
class WorkshopServerTest : public ::testing::Test {
protected:
    bool logInWearing(const std::string& account, int gems = 0)
    {
        LoginManager::getInstance();  // the model's handler of the avatar and the player's figures
        const bool given = gems > 0 ? logInWithGoods(server, account, {{kHat, 1}, {kCoat, 1}, {kGem, gems}})
                                    : logInWithGoods(server, account, {{kHat, 1}, {kCoat, 1}});
        if (!given) {
            return false;
        }
        for (int templateId : {kHat, kCoat}) {
            const auto items = GoodsData::getInstance()->getCharacterGoodsByTemplateId(templateId, false);
            pb::msg_equipFashion wear;
            wear.set_fashionitemid(items.empty() ? "" : items.front()->itemid());
            if (!ask(pb::EQUIP_FASHION, &wear, pb::AVATAR_INFO)) {
                return false;
            }
        }
        return ask(pb::GET_EQUIP_LIST, nullptr, pb::GET_EQUIP_LIST);
    }
    static std::string itemOf(int templateId)
    {
        return GoodsData::getInstance()->getCharacterGoodsByTemplateId(templateId, false).front()->itemid();
    }
    // The workshop as the role attribute panel's equipment button opens it, the panel opened by the
    // generals list's card of the template (0: the leader's).
    EquipUpgradeView* openFromRolePanel(int card = 0)
    {
        // A new player's login plays the interlude, which then starts the first battle: the player here
        // has come back to the hall from it.
        auto settledOn = [&](const char* scene) {
            return stage.stepUntil([&] {
                VLScene* running = VLDirector::sharedDirector()->getRunningScene();
                auto* named = running && running->getChildrenCount() > 0
                                  ? dynamic_cast<NamedView*>(running->getChildren()->objectAtIndex(0))
                                  : nullptr;
                return named && std::string(named->viewName()) == scene;
            });
        };
        if (!settledOn("InterludeAnimationScene")) {
            return nullptr;
        }
        ModelViews::current().replaceScene(SceneNames::kHall);
        if (!settledOn("HallScene")) {
            return nullptr;
        }
        // The login's announcement scrolls on the login's scene while the replies come, for as many
        // frames as they take, and starts over on the hall if it had not ended: it has ended, and
        // its bar has left the hall, before the panels open.
        const bool announced = stage.stepUntil([&] {
            auto* bar = dynamic_cast<AnnounceBarView*>(stage.mediator().keptView("AnnounceBarView"));
            return !bar ||
                   (!bar->hasAnnounceInfo() && bar->getParent() != VLDirector::sharedDirector()->getRunningScene());
        });
        if (!announced) {
            return nullptr;
        }
        // The generals list from the toolbar's general button, and the leader's card in it.
        HallNotices::kShowToolBar.post();
        auto* bar = dynamic_cast<Toolbar*>(stage.mediator().keptView("Toolbar"));
        if (!bar) {
            return nullptr;
        }
        stage.step(kSettleFrames);
        stage.tap(bar->button(Toolbar::kGeneral));
        auto* list = topView<RoleListPanel>();
        RoleListItem* role =
            list && stage.stepUntil([list] { return list->isFilled(); }) ? roleCardOf(list, card) : nullptr;
        if (!role) {
            return nullptr;
        }
        tapCard(stage, list, role);
        stage.step(kSettleFrames);
        auto* panel = topView<RoleAttributePanel>();
        if (!panel) {
            return nullptr;
        }
        stage.tap(stage.widget(panel, "button_upgrade_equip"));
        stage.step(kSettleFrames);
        // The workshop takes the panel's place, above the list.
        auto* workshop = topView<EquipUpgradeView>();
        return workshop && workshop->getZOrder() >= list->getZOrder() ? workshop : nullptr;
    }
    // Leaves the workshop by its return button for the generals list it was opened from, that list by its
    // own for the hall, and taps the toolbar's equipment button; false when a step found nothing to tap.
    bool leaveAndReopenByToolbar(EquipUpgradeView* workshop)
    {
        stage.tap(stage.widget(workshop, BaseFullScreenPanel::kReturnButton));
        stage.step(kSettleFrames);
        auto* list = topView<RoleListPanel>();
        if (workshop->getParent() || !list) {
            return false;
        }
        stage.tap(stage.widget(list, BaseFullScreenPanel::kReturnButton));
        stage.step(kSettleFrames);
        HallNotices::kShowToolBar.post();
        auto* bar = dynamic_cast<Toolbar*>(stage.mediator().keptView("Toolbar"));
        if (!bar) {
            return false;
        }
        stage.step(kSettleFrames);
        stage.tap(bar->button(Toolbar::kEquip));
        stage.step(kSettleFrames);
        return true;
    }
    // Taps the button and steps until the server's reply of the id has come, then a few frames more.
    bool tapForReply(ui::Widget* button, int msgId)
    {
        int got = 0;
        const std::string name = messageNotice(msgId);
        Watcher reply{name.c_str(), [&](VLObject*) { ++got; }};
        stage.tap(button);
        const bool replied = stage.stepInRealTimeUntil([&] { return got > 0; });
        stage.step(3);
        return replied;
    }
    bool strengthenReplies(int count)
    {
        return stage.stepInRealTimeUntil([&] { return replies == count; });
    }

    ViewStage stage;
    LocalGameServer server{{"--debug-requests", "--strengthen-crits", "1", "--new-character-level", "5"}};
    int replies = 0;
    std::string replyName = messageNotice(pb::STRENGTHEN_EQUIP);
    Watcher strengthened{replyName.c_str(), [this](VLObject*) { ++replies; }};
};

// The leader's hat and coat in the first two cells; a strengthen that is a crit raises the hat two
// levels for one price and plays the crit; two quick taps send once; strengthen-all raises the lowest
// piece first and stops where the gold runs out, and the leader's entry loses its red point; the cultivate
// button leaves for the role panel.
TEST_F(WorkshopServerTest, StrengthenWithACritThenStrengthenAllUntilTheGoldRunsOut)
{
    ASSERT_TRUE(logInWearing("workshop-strengthen"));
    EquipUpgradeView* workshop = openFromRolePanel();
    ASSERT_NE(workshop, nullptr);
    EXPECT_EQ(workshop->getCurrentTag(), kStrengthenTag);
    EXPECT_TRUE(workshop->isLeaderSelected());
    EquipStrengthenView* page = strengthenPage(workshop);
    ASSERT_NE(page, nullptr);
    EquipStrengthenViewItem* hat = page->cell(0);
    EquipStrengthenViewItem* coat = page->cell(1);
    EXPECT_EQ(hat->getItemId(), itemOf(kHat)) << "the leader's slots: hat before clothes";
    EXPECT_EQ(coat->getItemId(), itemOf(kCoat));
    for (int i = 2; i < EquipStrengthenView::kCells; ++i) {
        EXPECT_FALSE(page->cell(i)->isEnabled()) << i;
    }
    // Every level of both pieces to 5: hat 20+40+60+80+100 and the coat the same.
    EXPECT_EQ(page->getAllGold(), 600);
    EXPECT_EQ(ViewStage::labelText(hat, "gold_text"), "20");
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] {
        VLNode* block = stage.mediator().keptView("AsynchronousBlockView");
        return !block || !block->getParent();
    })) << "the blocking view is taken down";
    RoleGridItem* leader = columnEntry(workshop->generalList(), "");
    ASSERT_NE(leader, nullptr);
    EXPECT_TRUE(leader->remind().isRemindFlagVisible()) << "the leader's pieces can be strengthened";
    stage.expectGolden("goldens/workshop/strengthen_page.png");

    stage.tap(hat->strengthenButton());
    stage.tap(hat->strengthenButton());
    ASSERT_TRUE(strengthenReplies(1));
    stage.step(3);
    EXPECT_EQ(replies, 1) << "one request for two taps";
    EXPECT_EQ(hat->getStrengthenLevel(), 2);
    EXPECT_NE(ViewStage::labelText(hat, "name_text").find("+2"), std::string::npos);
    EXPECT_TRUE(workshop->isCritPlaying());
    EXPECT_EQ(serverGold(), kNewCharacterGold - 20);
    EXPECT_EQ(page->getAllGold(), 240 + 300);

    // 100 gold: the coat 0 to 1 (20) and 1 to 2 (40); the hat's 3 (60) is more than the 40 left.
    pb::msg_debugChangeFortune fortune;
    fortune.set_gold(100);
    ASSERT_TRUE(ask(pb::DEBUG_CHANGE_FORTUNE, &fortune, pb::DEBUG_CHANGE_FORTUNE));
    ASSERT_TRUE(stage.stepInRealTimeUntil([] { return PlayerInfoData::getInstance()->getCharDef().gold() == 100; }));
    stage.tap(page->strengthenAllButton());
    ASSERT_TRUE(stage.stepInRealTimeUntil([] { return !EquipProxy::getInstance()->isOneKeyStrengthening; }));
    stage.step(3);
    EXPECT_EQ(coat->getStrengthenLevel(), 2);
    EXPECT_EQ(hat->getStrengthenLevel(), 2);
    EXPECT_EQ(serverGold(), 40);
    EXPECT_EQ(page->getAllGold(), 240 * 2);
    EXPECT_EQ(page->getFirstStepGold(), 60);
    EXPECT_EQ(replies, 1 + 2) << "no step sent for the hat's 60";
    auto* alert = topView<CommonAlert>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->label()->getString(), LanguageManager::translate("STRENGTHEN_ALL_GENERAL_EQUIP_LACK_GOLD"));
    EXPECT_FALSE(leader->remind().isRemindFlagVisible()) << "no step the 40 gold pays, no gem for a quality step";

    stage.tap(stage.widget(workshop, "cultivate_general_btn"));
    stage.step(kSettleFrames);
    EXPECT_EQ(workshop->getParent(), nullptr);
    auto* panel = topView<RoleAttributePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getSelectGeneralId(), "");
    NetConnection::getInstance()->close();
}

// A refused strengthen (the server holds less gold than the client shows) changes nothing; the
// workshop reopened by the toolbar is the same one, on the page it showed.
TEST_F(WorkshopServerTest, ARefusalChangesNothingAndTheToolbarReopensTheSameWorkshop)
{
    ASSERT_TRUE(logInWearing("workshop-refused"));
    EquipUpgradeView* workshop = openFromRolePanel();
    ASSERT_NE(workshop, nullptr);
    EquipStrengthenViewItem* hat = strengthenPage(workshop)->cell(0);
    pb::msg_debugChangeFortune fortune;
    fortune.set_gold(0);
    ASSERT_TRUE(ask(pb::DEBUG_CHANGE_FORTUNE, &fortune, pb::DEBUG_CHANGE_FORTUNE));
    ASSERT_TRUE(stage.stepInRealTimeUntil([] { return PlayerInfoData::getInstance()->getCharDef().gold() == 0; }));
    PlayerInfoData::getInstance()->mutableCharDef()->set_gold(1000);  // a stale figure of the client
    stage.tap(hat->strengthenButton());
    ASSERT_TRUE(strengthenReplies(1));
    EXPECT_EQ(hat->getStrengthenLevel(), 0);
    EXPECT_EQ(EquipProxy::getInstance()->getEquipInfo(itemOf(kHat))->strengthenlevel(), 0);
    EXPECT_FALSE(workshop->isCritPlaying());

    workshop->retain();
    ASSERT_TRUE(leaveAndReopenByToolbar(workshop));
    EXPECT_EQ(topView<EquipUpgradeView>(), workshop);
    EXPECT_EQ(strengthenPage(workshop)->cell(0), hat) << "the page and its cells are kept";
    workshop->release();
    NetConnection::getInstance()->close();
}

// A tap on the hat's cell selects it; its quality page costs one gem, which the server takes for the
// step; the next step needs strengthen level 5, and the page's strengthen button moves the workshop
// back to strengthening on the same piece.
TEST_F(WorkshopServerTest, AQualityStepTakesItsGoodsThenNamesTheStrengthenLevelTheNextNeeds)
{
    ASSERT_TRUE(logInWearing("workshop-quality", 1));
    EquipUpgradeView* workshop = openFromRolePanel();
    ASSERT_NE(workshop, nullptr);
    stage.tap(strengthenPage(workshop)->cell(0));
    EXPECT_EQ(workshop->getItemId(), itemOf(kHat));
    stage.tap(workshop->tabButton(kQualityTag));
    stage.step(2);
    ASSERT_EQ(workshop->getCurrentTag(), kQualityTag);
    auto* page = dynamic_cast<EquipUpgradeQualityView*>(workshop->getCurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->cell(0)->getTemplateId(), kGem);
    EXPECT_EQ(ViewStage::labelText(page->cell(0), "count_text"), "1/1");
    for (int i = 1; i < EquipUpgradeQualityView::kCells; ++i) {
        EXPECT_FALSE(page->cell(i)->isEnabled()) << i;
    }
    EXPECT_TRUE(page->upgradeButton()->isVisible());
    EXPECT_TRUE(page->isGlowPlaying()) << "the step can be paid";

    int replies = 0;
    const std::string name = messageNotice(pb::UPGRADE_EQUIP_QUALITY);
    Watcher upgraded{name.c_str(), [&](VLObject*) { ++replies; }};
    stage.tap(page->upgradeButton());
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return replies == 1; }));
    stage.step(3);
    EXPECT_EQ(page->getQuality(), 1);
    EXPECT_EQ(GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(kGem, true), 0);
    EXPECT_EQ(ViewStage::labelText(page->cell(0), "count_text"), "0/2") << "the next step's cost, short";
    EXPECT_FALSE(page->upgradeButton()->isVisible());
    EXPECT_FALSE(page->isGlowPlaying());
    EXPECT_EQ(ViewStage::labelText(page, "need_equip_strengthen_level_text"), "Needs strengthen level 5");

    stage.tap(page->strengthenButton());
    stage.step(2);
    EXPECT_EQ(workshop->getCurrentTag(), kStrengthenTag);
    EXPECT_EQ(strengthenPage(workshop)->selectedCell(), strengthenPage(workshop)->cell(0));
    NetConnection::getInstance()->close();
}

// The hat's first hole (attack, open at strengthen level 0) takes one of two attack gems from its
// pop-up, which the server confirms, and gives it back; the other holes stay locked.
TEST_F(WorkshopServerTest, AGemIsInlaidFromTheHolesPopUpAndTakenDown)
{
    ASSERT_TRUE(logInWearing("workshop-gems", 2));
    EquipUpgradeView* workshop = openFromRolePanel();
    ASSERT_NE(workshop, nullptr);
    stage.tap(strengthenPage(workshop)->cell(0));
    stage.tap(workshop->tabButton(kGemInlayTag));
    stage.step(2);
    auto* page = dynamic_cast<EquipGemInlayView*>(workshop->getCurrentPage());
    ASSERT_NE(page, nullptr);
    EquipGemInlayViewItem* first = page->hole(0);
    EXPECT_TRUE(first->isOpen());
    EXPECT_TRUE(first->isArrowShown()) << "an attack gem is in the bag";
    EXPECT_EQ(ViewStage::labelText(first, "name_text"), "Attack hole");
    EXPECT_EQ(ViewStage::labelText(first, "open_text"), "Tap to inlay");
    for (int i = 1; i < EquipGemInlayView::kHoles; ++i) {
        EXPECT_FALSE(page->hole(i)->isOpen()) << i;
        EXPECT_FALSE(page->hole(i)->isArrowShown()) << i;
    }
    EXPECT_EQ(ViewStage::labelText(page->hole(1), "open_text"), "Opens at +10");

    int inlaid = 0;
    int takenDown = 0;
    const std::string inlayReply = messageNotice(pb::EQUIP_INLAY_GEM);
    const std::string takeDownReply = messageNotice(pb::EQUIP_UNINLAY_GEM);
    Watcher inlayWatch{inlayReply.c_str(), [&](VLObject*) { ++inlaid; }};
    Watcher takeDownWatch{takeDownReply.c_str(), [&](VLObject*) { ++takenDown; }};
    stage.tap(stage.widget(first, "cell_bg"));
    stage.step(kSettleFrames);  // the pop-up grows in
    EquipGemInlayPopView* popup = page->popView();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->getParent(), nullptr);
    stage.expectGolden("goldens/workshop/gem_popup.png");  // drawn over the workshop
    EquipGemInlayPopViewItem* gem = popup->cell(0);
    EXPECT_EQ(gem->getTemplateId(), kGem) << "the lowest level first";
    EXPECT_EQ(gem->countText(), "2");
    EXPECT_TRUE(gem->inlayButton()->isTouchEnabled());
    EXPECT_FALSE(gem->takeDownButton()->isVisible());
    EquipGemInlayPopViewItem* unowned = popup->cell(1);  // the attack gem II, none in the bag
    EXPECT_EQ(unowned->getTemplateId(), kGem2);
    EXPECT_EQ(unowned->countText(), "");
    EXPECT_FALSE(unowned->inlayButton()->isTouchEnabled());
    EXPECT_EQ(popup->cell(2)->getTemplateId(), 0) << "two attack gems, the other cells empty";
    stage.tap(gem->inlayButton());
    stage.tap(gem->inlayButton());  // a double tap: the second comes while the first awaits its reply
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return inlaid == 1; }));
    stage.step(3);
    EXPECT_EQ(popup->getParent(), nullptr) << "the page closes the pop-up on the server's yes";
    EXPECT_TRUE(first->isEffectShown());
    EXPECT_EQ(first->getGemItemId(), itemOf(kGem));
    EXPECT_EQ(ViewStage::labelText(first, "name_text"), "Attack gem I");
    EXPECT_EQ(ViewStage::labelText(first, "open_text"), "Attack+10");
    EXPECT_FALSE(first->isArrowShown()) << "no better attack gem is owned";
    EXPECT_EQ(GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(kGem, true), 1);
    stage.stepSeconds(2.5f);  // past the hole's effect and the gains floating up
    EXPECT_FALSE(first->isEffectShown()) << "the effect leaves once played";
    stage.expectGolden("goldens/workshop/gem_holes.png");

    stage.tap(stage.widget(first, "cell_bg"));
    stage.step(kSettleFrames);
    ASSERT_NE(popup->getParent(), nullptr);
    EXPECT_TRUE(gem->isInlaid());
    EXPECT_TRUE(gem->takeDownButton()->isVisible());
    EXPECT_FALSE(gem->inlayButton()->isVisible());
    stage.tap(gem->takeDownButton());
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return takenDown == 1; }));
    stage.step(3);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(first->getGemItemId(), "");
    EXPECT_EQ(ViewStage::labelText(first, "open_text"), "Tap to inlay");
    EXPECT_EQ(GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(kGem, true), 2);
    EXPECT_EQ(inlaid, 1) << "the double tap sent one inlay (a second's reply would have come first)";
    NetConnection::getInstance()->close();
}

// The cap's quality step leaves the suit at 0 (the coat is at 0); the coat's, chosen by its cell in the
// column, raises it to 1 as the server says: the rise of level 1 plays over the whole screen, taking the
// taps meant for the column, and its end opens the suit view on level 1, as does the suit button later.
TEST_F(WorkshopServerTest, TheSecondPieceAtQualityOneRaisesTheSuitLevel)
{
    ASSERT_TRUE(logInWearing("workshop-suit", 2));
    EquipUpgradeView* workshop = openFromRolePanel();
    ASSERT_NE(workshop, nullptr);
    stage.tap(workshop->avatarPanel()->slot(kHatSlot)->touchTarget());
    stage.tap(workshop->tabButton(kQualityTag));
    stage.step(2);
    auto* page = dynamic_cast<EquipUpgradeQualityView*>(workshop->getCurrentPage());
    ASSERT_NE(page, nullptr);
    int replies = 0;
    const std::string name = messageNotice(pb::UPGRADE_EQUIP_QUALITY);
    Watcher upgraded{name.c_str(), [&](VLObject*) { ++replies; }};
    stage.tap(page->upgradeButton());
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return replies == 1; }));
    stage.step(3);
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().suitlevel(), 0);

    stage.tap(workshop->avatarPanel()->slot(kClothesSlot)->touchTarget());
    stage.step(2);
    ASSERT_EQ(workshop->getItemId(), itemOf(kCoat));
    ASSERT_EQ(workshop->getCurrentTag(), kQualityTag) << "the coat's step can be paid";
    stage.tap(page->upgradeButton());
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return replies == 2; }));
    stage.step(3);
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().suitlevel(), 1);
    auto* rise = topView<OverlayAnimationView>();
    ASSERT_NE(rise, nullptr) << "the suit's rise";
    EXPECT_EQ(rise->getMovement(), "lv");
    stage.tap(stage.widget(workshop->avatarPanel(), "suit_btn"));
    stage.step(2);
    EXPECT_EQ(topView<EquipSuitView>(), nullptr) << "the rise takes the tap";
    ASSERT_TRUE(stage.stepUntil([] { return topView<EquipSuitView>() != nullptr; })) << "opened by the rise's end";
    EXPECT_EQ(topView<OverlayAnimationView>(), nullptr);
    stage.step(10);
    VLArray* levels = topView<EquipSuitView>()->list()->getItems();
    ASSERT_GT(levels->count(), 0u);
    EXPECT_TRUE(ViewStage::widget(static_cast<ui::Widget*>(levels->objectAtIndex(0)), "tick_image")->isVisible());
    topView<EquipSuitView>()->removeFromParent();
    stage.tap(stage.widget(workshop->avatarPanel(), "suit_btn"));
    EXPECT_TRUE(stage.stepUntil([] { return topView<EquipSuitView>() != nullptr; }));
    NetConnection::getInstance()->close();
}

// The cap's step to quality 2 has a prize: the page shows it in the prize panel, gold then goods centred in
// a row, and its button takes it down.
TEST_F(WorkshopServerTest, AQualityStepWithAPrizeShowsItInThePrizePanel)
{
    ASSERT_TRUE(logInWearing("workshop-prize", 3));
    const std::string cap = EquipProxy::getInstance()->getEquipInfo(itemOf(kHat))->id();
    pb::msg_strengthenEquipReq strengthen;
    strengthen.set_id(cap);
    strengthen.set_totoplevel(true);
    ASSERT_TRUE(ask(pb::STRENGTHEN_EQUIP, &strengthen, pb::STRENGTHEN_EQUIP));
    pb::msg_upgradeEquipQualityReq first;
    first.set_id(cap);
    ASSERT_TRUE(ask(pb::UPGRADE_EQUIP_QUALITY, &first, pb::UPGRADE_EQUIP_QUALITY));  // quality 1: no prize
    EquipUpgradeView* workshop = openFromRolePanel();
    ASSERT_NE(workshop, nullptr);
    stage.tap(workshop->avatarPanel()->slot(kHatSlot)->touchTarget());
    stage.tap(workshop->tabButton(kQualityTag));
    stage.step(2);
    auto* page = dynamic_cast<EquipUpgradeQualityView*>(workshop->getCurrentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->getQuality(), 1);
    EXPECT_EQ(topView<PrizePanel>(), nullptr);
    int replies = 0;
    const std::string name = messageNotice(pb::UPGRADE_EQUIP_QUALITY);
    Watcher upgraded{name.c_str(), [&](VLObject*) { ++replies; }};
    stage.tap(page->upgradeButton());
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return replies == 1; }));
    stage.step(kSettleFrames);
    PrizePanel* prize = topView<PrizePanel>();
    ASSERT_NE(prize, nullptr);
    stage.stepSeconds(1);
    stage.expectGolden("goldens/workshop/quality_prize.png");  // drawn over the workshop
    ui::Widget* row = prize->cellRow();
    ASSERT_EQ(row->getChildrenCount(), 2u);
    auto* gold = dynamic_cast<PrizeCell*>(row->getChildByTag(1));
    auto* goods = dynamic_cast<PrizeCell*>(row->getChildByTag(2));
    ASSERT_NE(gold, nullptr);
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ(std::string(gold->countLabel()->getStringValue()), "100");
    EXPECT_EQ(std::string(goods->countLabel()->getStringValue()), "1");
    EXPECT_FLOAT_EQ(gold->getPositionX(), -PrizePanel::kCellSpacing / 2);
    EXPECT_FLOAT_EQ(goods->getPositionX(), PrizePanel::kCellSpacing / 2);
    prize->retain();
    stage.tap(prize->button());
    stage.step(2);
    EXPECT_EQ(prize->getParent(), nullptr);
    prize->release();
    NetConnection::getInstance()->close();
}

// The column's equipment cells: the leader's first piece is selected on opening; a touch on the coat's cell
// selects it and stays on strengthening, which has work for it; on the gem page, which has none for the cap
// (no gem in the bag), a touch on the cap's cell selects it and moves to strengthening.
TEST_F(WorkshopServerTest, AnEquipmentCellOfTheColumnSelectsItsPieceAndFindsAPageWithWork)
{
    ASSERT_TRUE(logInWearing("workshop-cells"));
    EquipUpgradeView* workshop = openFromRolePanel();
    ASSERT_NE(workshop, nullptr);
    RoleAvatarPanel* avatar = workshop->avatarPanel();
    ASSERT_NE(avatar, nullptr);
    RoleEquipmentGridItem* cap = avatar->slot(kHatSlot);
    RoleEquipmentGridItem* coat = avatar->slot(kClothesSlot);
    ASSERT_NE(cap, nullptr);
    ASSERT_NE(coat, nullptr);
    EXPECT_EQ(cap->itemId, itemOf(kHat));
    EXPECT_TRUE(cap->isFocused() || coat->isFocused()) << "a piece is selected";

    stage.tap(coat->touchTarget());
    stage.step(2);
    EXPECT_EQ(workshop->getItemId(), itemOf(kCoat));
    EXPECT_TRUE(coat->isFocused());
    EXPECT_FALSE(cap->isFocused());
    EXPECT_EQ(workshop->getCurrentTag(), kStrengthenTag);
    EXPECT_EQ(strengthenPage(workshop)->selectedCell(), strengthenPage(workshop)->cell(1));

    stage.tap(workshop->tabButton(kGemInlayTag));
    stage.step(2);
    ASSERT_EQ(workshop->getCurrentTag(), kGemInlayTag);
    stage.tap(cap->touchTarget());
    stage.step(2);
    EXPECT_EQ(workshop->getItemId(), itemOf(kHat));
    EXPECT_EQ(workshop->getCurrentTag(), kStrengthenTag);
    EXPECT_TRUE(cap->isFocused());
    NetConnection::getInstance()->close();
}

// The fashion tab lists the worn cap and coat and the helm of the bag, the pieces first; the helm's tips
// wear it, and as the worn cap is stronger the player is asked (a tap beside the question answers nothing)
// and the server moves the cap's level to it.
TEST_F(WorkshopServerTest, AFashionWornFromItsCellTakesTheWornOnesLevelWhenThePlayerSaysSo)
{
    ASSERT_TRUE(logInWearing("workshop-fashion"));
    ASSERT_TRUE(giveGoods({{kHelm, 1}}));
    pb::msg_strengthenEquipReq strengthen;
    strengthen.set_id(EquipProxy::getInstance()->getEquipInfo(itemOf(kHat))->id());
    ASSERT_TRUE(ask(pb::STRENGTHEN_EQUIP, &strengthen, pb::STRENGTHEN_EQUIP));  // a crit: level 2
    EquipUpgradeView* workshop = openFromRolePanel();
    ASSERT_NE(workshop, nullptr);
    stage.tap(workshop->tabButton(kChangeFashionTag));
    stage.step(2);
    auto* page = dynamic_cast<EquipUpgradeChangeFashionView*>(workshop->getCurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->fashionIds().size(), 3u);
    RoleFashionBag* helm = page->cell(2);
    EXPECT_EQ(helm->itemId(), itemOf(kHelm)) << "goods without a piece after the pieces";
    EXPECT_FALSE(helm->isRedDotShown()) << "a hat is worn";
    EXPECT_FALSE(page->cell(3)->isUsing());

    int swapped = 0;
    const std::string swapNotice = messageNotice(pb::SWP_FASHION_ATTR);
    Watcher swapWatch{swapNotice.c_str(), [&](VLObject*) { ++swapped; }};
    stage.tap(helm);
    stage.step(kSettleFrames);
    auto* tips = topView<PopupTips2Layer>();
    ASSERT_NE(tips, nullptr);
    stage.tap(tips->getPopup()->button("button_right"));
    stage.step(2);
    auto* box = topView<AlertBox>();
    ASSERT_NE(box, nullptr) << "the worn cap is stronger";
    stage.stepSeconds(0.5f);  // popped up
    stage.tap(VLPoint(40, 40));
    stage.step(2);
    EXPECT_EQ(topView<AlertBox>(), box) << "a tap beside the box leaves the question standing";
    stage.tap(box->confirmButton());
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return swapped == 1; }));
    stage.step(3);
    EXPECT_EQ(PlayerInfoData::getInstance()->getAvatarInfo().hat(), itemOf(kHelm));
    const pb::CharacterEquipDef* helmPiece = EquipProxy::getInstance()->getEquipInfo(itemOf(kHelm));
    ASSERT_NE(helmPiece, nullptr);
    EXPECT_EQ(helmPiece->strengthenlevel(), 2);
    EXPECT_EQ(EquipProxy::getInstance()->getEquipInfo(itemOf(kHat))->strengthenlevel(), 0);
    const auto& ids = page->fashionIds();
    const auto shown = std::find(ids.begin(), ids.end(), itemOf(kHelm));
    ASSERT_NE(shown, ids.end());
    RoleFashionBag* refreshed = page->cell(static_cast<int>(shown - ids.begin()));
    EXPECT_EQ(std::string(refreshed->levelLabel()->getStringValue()), "2");
    EXPECT_TRUE(refreshed->levelLabel()->isVisible());
    stage.stepSeconds(3.0f);  // past the swap's alert
    stage.expectGolden("goldens/workshop/change_fashion_page.png");
    NetConnection::getInstance()->close();
}

// The general's piece of the equipment template as the server stores it; null when it does not answer.
std::optional<pb::CharacterEquipDef> storedPiece(const std::string& generalId, int equipId)
{
    pb::msg_getEquipListRes list;
    if (!askFor(pb::GET_EQUIP_LIST, nullptr, list)) {
        return std::nullopt;
    }
    for (const pb::CharacterEquipDef& piece : list.equiplist()) {
        if (piece.generalid() == generalId && piece.equipid() == equipId) {
            return piece;
        }
    }
    return std::nullopt;
}

// The starting general's card, its role attribute panel and the panel's equipment button open the workshop
// on that general: its mail and helm (clothes before head) held at the general's level 1, the character's
// being 5. A strengthen takes the mail to 1 for one level's gold (the server's crit would pass the
// general's level), as the server stores it, and the cell then names the level the next needs; the helm,
// selected by its cell, takes its quality step for one attack gem and a gem in its first hole, both as
// the server stores them; the fashion tab is the leader's only. Opened again with no piece named, the
// workshop shows the leader.
TEST_F(WorkshopServerTest, AGeneralsCardOpensTheWorkshopOnThatGeneralsPiecesAsTheServerKeepsThem)
{
    ASSERT_TRUE(logInWearing("workshop-general", 2));
    EquipUpgradeView* workshop = openFromRolePanel(kStartingGeneral);
    ASSERT_NE(workshop, nullptr);
    const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(kStartingGeneral);
    ASSERT_NE(general, nullptr);
    const std::string id = general->generalid();
    EXPECT_EQ(workshop->getGeneralId(), id);
    EXPECT_FALSE(workshop->isLeaderSelected());
    EXPECT_FALSE(workshop->tabButton(kChangeFashionTag)->isEnabled());
    EquipStrengthenView* page = strengthenPage(workshop);
    ASSERT_NE(page, nullptr);
    EquipStrengthenViewItem* mail = page->cell(0);
    EquipStrengthenViewItem* helm = page->cell(1);
    EXPECT_EQ(mail->getEquipId(), kIronMail);
    EXPECT_EQ(helm->getEquipId(), kIronHelm);
    EXPECT_EQ(mail->getOwnerLevel(), 1);
    for (int i = 2; i < EquipStrengthenView::kCells; ++i) {
        EXPECT_FALSE(page->cell(i)->isEnabled()) << i;
    }
    EXPECT_EQ(page->getAllGold(), 20 + 20) << "each piece to the general's level 1";
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] {
        VLNode* block = stage.mediator().keptView("AsynchronousBlockView");
        return !block || !block->getParent();
    }));
    stage.expectGolden("goldens/workshop/general_strengthen_page.png");

    stage.tap(mail->strengthenButton());
    ASSERT_TRUE(strengthenReplies(1));
    stage.step(3);
    EXPECT_EQ(mail->getStrengthenLevel(), 1);
    EXPECT_FALSE(workshop->isCritPlaying());
    EXPECT_FALSE(mail->strengthenButton()->isEnabled());
    EXPECT_EQ(ViewStage::labelText(mail, "level_lack_text"), "Needs level 2");
    EXPECT_EQ(page->getAllGold(), 20);
    EXPECT_EQ(serverGold(), kNewCharacterGold - 20);
    const auto strengthened = storedPiece(id, kIronMail);
    ASSERT_TRUE(strengthened.has_value());
    EXPECT_EQ(strengthened->strengthenlevel(), 1);

    stage.tap(helm);
    EXPECT_EQ(workshop->getEquipId(), kIronHelm);
    stage.tap(workshop->tabButton(kQualityTag));
    stage.step(2);
    auto* quality = dynamic_cast<EquipUpgradeQualityView*>(workshop->getCurrentPage());
    ASSERT_NE(quality, nullptr);
    EXPECT_EQ(ViewStage::labelText(quality->cell(0), "count_text"), "1/1");
    ASSERT_TRUE(tapForReply(quality->upgradeButton(), pb::UPGRADE_EQUIP_QUALITY));
    EXPECT_EQ(quality->getQuality(), 1);

    stage.tap(workshop->tabButton(kGemInlayTag));
    stage.step(2);
    auto* gems = dynamic_cast<EquipGemInlayView*>(workshop->getCurrentPage());
    ASSERT_NE(gems, nullptr);
    EquipGemInlayViewItem* first = gems->hole(0);
    ASSERT_TRUE(first->isOpen());
    stage.tap(stage.widget(first, "cell_bg"));
    stage.step(kSettleFrames);
    ASSERT_NE(gems->popView(), nullptr);
    ASSERT_TRUE(tapForReply(gems->popView()->cell(0)->inlayButton(), pb::EQUIP_INLAY_GEM));
    EXPECT_EQ(first->getGemItemId(), itemOf(kGem));
    const auto stored = storedPiece(id, kIronHelm);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->quality(), 1);
    ASSERT_EQ(stored->inlaygemlist_size(), 1);
    EXPECT_EQ(stored->inlaygemlist(0).pos(), 1);
    EXPECT_EQ(stored->inlaygemlist(0).itemid(), itemOf(kGem));

    // Left, and opened again by the toolbar with no piece named: the kept workshop starts on the leader.
    ASSERT_TRUE(leaveAndReopenByToolbar(workshop));
    ASSERT_EQ(topView<EquipUpgradeView>(), workshop);
    EXPECT_EQ(workshop->getGeneralId(), "");
    EXPECT_TRUE(workshop->isLeaderSelected());
    EXPECT_EQ(workshop->generalList()->getSelectGeneralId(), "");
    EXPECT_TRUE(workshop->tabButton(kChangeFashionTag)->isEnabled());
    EXPECT_EQ(workshop->getItemId(), itemOf(kHat)) << "the leader's first piece";
    NetConnection::getInstance()->close();
}

}  // namespace
}  // namespace vela::test
