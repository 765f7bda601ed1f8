/*
 * Drives the tower screen from the shared character record: the current floor, the highest floor
 * and the resets left are read anew at each refresh, and the panel keeps no copy of them. init
 * builds the layout and its floor items; onEnter starts the slide, the reply observer and the
 * turning timer, and fills in the texts. A reset writes the record right after sending its
 * request, while a mop-up leaves it alone until the reply arrives. Code here that changes the
 * record must then call updateSectionInfos, and updateResetCount when the resets change, or the
 * screen stays behind.
 */
#include "view/pve/ClimbingTowerPanel.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "actions/VLActionTransform.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "manager/SceneManager.h"
#include "model/ModelNotices.h"
#include "model/PveNotices.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/PVEProxy.h"
#include "pb/battle.pb.h"
#include "pb/login.pb.h"
#include "tips/TipsManager.h"
#include "view/formation/BattleFormationPanel.h"
#include "view/pve/BattlefieldRaidsPrizePanel.h"
#include "view/pve/ClimbingTowerPanelItem.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace vela;

namespace {

constexpr const char* kTowerTurnKey = "turn";

// Returns a reference, so a setter called on the result writes to the record itself. Keep the
// result as a reference: changes made to a copy would be lost.
pb::CharDef& towerCharacter()
{
    return *PlayerInfoData::getInstance()->mutableCharDef();
}

// The name is the only link between the items made in init and the lookup in item(), so both build
// it here.
std::string towerItemName(int index)
{
    return "item" + std::to_string(index);
}

}  // namespace

bool ClimbingTowerPanel::init()
{
    if (!TouchGroup::init()) {
        return false;
    }
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    addDimLayer(-1);
    ui::Widget* bg = nullptr;
    ui::Widget* countBg = nullptr;
    ui::Widget* addCount = nullptr;
    ui::Widget* prompt = nullptr;
    if (!loadLayout("ui/climbing_tower_panel.json") || !bind(bg, "bg") || !bindIn(floors, bg, "bg1") ||
        !bindIn(reset, bg, "reset_btn") || !bindIn(challenge, bg, "start_challenge_btn") ||
        !bindIn(mopUp, bg, "mop_up_btn") || !bindIn(countBg, bg, "count_bg") ||
        !bindIn(prompt, bg, "mop_up_prompt_txt") || !bindIn(mopUpPrompt, prompt, "count1_txt") ||
        !bindIn(resetCount, countBg, "count2_txt") || !bindIn(addCount, countBg, "add_count_btn") ||
        !onTap("reset_btn", [this] { onResetHandler(); }) ||
        !onTap("start_challenge_btn", [this] { onStartChallengeHandler(); }) ||
        !onTap("mop_up_btn", [this] { onMopUpHandler(); }) || !onTap("close_btn", [this] { close(); })) {
        return false;
    }
    // Bound only to be switched off, yet init still fails when the layout lacks it.
    addCount->setTouchEnabled(false);
    addCount->setVisible(false);
    // With a step of 427 the items stand at x = -420, 7 and 434.
    for (int i = 0; i < kItems; ++i) {
        ClimbingTowerPanelItem* floor = ClimbingTowerPanelItem::create();
        if (!floor) {
            return false;
        }
        floor->setName(towerItemName(i).c_str());
        floor->setPosition(VLPoint(i * kItemStep - 420, 0));
        floors->addChild(floor);
    }
    // Parked one visible height up, where the slide in onEnter starts.
    layoutRoot()->setPosition(VLPoint(0, visible.height));
    setTouchPriority(viewDepth().touchPriority);
    return true;
}

void ClimbingTowerPanel::onEnter()
{
    BaseView::onEnter();
    // The slide starts on entering: an action of a view never shown would hold its layout for ever.
    ui::Widget* root = layoutRoot();
    const float height = VLDirector::sharedDirector()->getVisibleSize().height;
    // The end height centres the layout: 640 visible and a layout 600 high give y = 20.
    root->runAction(VLMoveTo::create(kSlideSeconds, VLPoint(0, (height - root->getSize().height) / 2)));
    observe(PveNotices::kStartTowerBattlefieldRaidsSucceed,
            [this](const pb::msg_StartTowerBattlefieldRaidsRes* reply) { onStartTowerBattlefieldRadisSucceed(reply); });
    updateResetCount();
    updateSectionInfos();
    // A tenth of a degree every tenth of a second makes about one degree a second. The key is what
    // onExit uses to stop this timer.
    schedule([this](float) { onTimer(); }, kTurnSeconds, kTowerTurnKey);
}

void ClimbingTowerPanel::onExit()
{
    unschedule(kTowerTurnKey);
    BaseView::onExit();
}

bool ClimbingTowerPanel::vlTouchBegan(VLTouch* touch, VLEvent* event)
{
    // The base class passes the touch to the widgets, but its result is dropped: returning true
    // claims the touch even where no widget was hit.
    TouchGroup::vlTouchBegan(touch, event);
    return true;
}

// From floor 51 the panel shows 51, 52 and 53, since 51 + 3 does not exceed 54. From 52 upwards
// the first floor stays at 53.
int ClimbingTowerPanel::firstShownFloor(int current)
{
    return current + kItems > kTopFloor ? kTopFloor - 1 : current;
}

// Null for an index outside 0 to kItems - 1, because init made no child of that name.
ClimbingTowerPanelItem* ClimbingTowerPanel::item(int index) const
{
    return dynamic_cast<ClimbingTowerPanelItem*>(floors->getChildByName(towerItemName(index).c_str()));
}

// Touch and greying are set together, so a grey button never reacts to a tap.
void ClimbingTowerPanel::setUsable(ui::Button* button, bool usable)
{
    button->setTouchEnabled(usable);
    EffectManager::grayComponent(static_cast<ui::Widget*>(button), !usable);
}

void ClimbingTowerPanel::updateSectionInfos()
{
    const pb::CharDef& player = towerCharacter();
    const int current = player.towermodecurpasssection();
    const int highest = player.towermodemaxpasssection();
    mopUpPrompt->setText(LanguageManager::translate("CLIMbING_TOWER_MOP_UP_TIPS", highest).c_str());
    // With the current floor equal to the highest there is nothing to mop up and the cost would be
    // 0.
    setUsable(mopUp, highest - current >= 1);
    // Past the top floor there is no next one to fight.
    setUsable(challenge, current != kTopFloor);
    const int first = firstShownFloor(current);
    for (int i = 0; i < kItems; ++i) {
        item(i)->setSection(first + i);
    }
}

void ClimbingTowerPanel::updateResetCount()
{
    const int left = towerCharacter().towermoderemianresettimes();
    resetCount->setText(std::to_string(left).c_str());
    setUsable(reset, left >= 1);
}

void ClimbingTowerPanel::onStartChallengeHandler()
{
    // The fight is for the floor after the one last passed: with 12 passed, section 13. A floor
    // without a map opens nothing.
    const pb::PveMap* map = PVEData::getInstance()->getPveMap(kChapter, towerCharacter().towermodecurpasssection() + 1);
    if (!map) {
        return;
    }
    if (BattleFormationPanel* panel = BattleFormationPanel::create(1, 1, map)) {
        SceneManager::getInstance()->addToRunSceneCommon(panel, -1);
    }
}

void ClimbingTowerPanel::onResetHandler()
{
    TipsManager::showAlertBox(
        LanguageManager::translate("CLIMbING_TOWER_IS_RESET"), this,
        [this](ConfirmBoxResultType result) { onSureReset(result); }, TipsManager::kConfirmCaption, true,
        TipsManager::kCancelCaption, nullptr);
}

void ClimbingTowerPanel::onSureReset(ConfirmBoxResultType result)
{
    if (result != CONFIRM_BOX_CONFIRM) {
        return;
    }
    PVEProxy::getInstance()->sendResetClimbingTower();
    pb::CharDef& player = towerCharacter();
    // Only the current floor drops to 0. The highest is kept, so after this the mop-up can cover
    // the whole way back up.
    player.set_towermodecurpasssection(0);
    player.set_towermoderemianresettimes(player.towermoderemianresettimes() - 1);
    // Posted after both writes, so a listener that reads the record finds the new values.
    ModelNotices::kUpdateClimbTowerCount.post();
    updateSectionInfos();
    updateResetCount();
}

// With floor 30 the highest and 12 the current one, 18 floors at 500 cost 9000 gold. The result is
// worked out on each call, for the text of the box and again when it is confirmed.
int ClimbingTowerPanel::mopUpCost()
{
    const pb::CharDef& player = towerCharacter();
    return (player.towermodemaxpasssection() - player.towermodecurpasssection()) * kMopUpGoldPerFloor;
}

void ClimbingTowerPanel::onMopUpHandler()
{
    TipsManager::showAlertBox(
        LanguageManager::translate("CLIMBING_TOWER_IS_MOP_UP", mopUpCost(), towerCharacter().towermodemaxpasssection()),
        this, [this](ConfirmBoxResultType result) { onSureMopUp(result); }, TipsManager::kConfirmCaption, true,
        TipsManager::kCancelCaption, nullptr);
}

void ClimbingTowerPanel::onSureMopUp(ConfirmBoxResultType result)
{
    // Short of gold, the mop-up is not asked for and nothing is shown.
    if (result == CONFIRM_BOX_CONFIRM && static_cast<int>(towerCharacter().gold()) >= mopUpCost()) {
        PVEProxy::getInstance()->sendStartTowerBattlefieldRaids();
    }
}

void ClimbingTowerPanel::onStartTowerBattlefieldRadisSucceed(const pb::msg_StartTowerBattlefieldRaidsRes* reply)
{
    if (!reply) {
        return;
    }
    CBattlefieldRaidsPrizePanel* prizes = CBattlefieldRaidsPrizePanel::create(CBattlefieldRaidsPrizePanel::kTower);
    if (!prizes) {
        return;
    }
    prizes->setSweep(0, 0, reply->prizes_size());
    // Starts at the current floor, so taking the maximum below can never move the character down,
    // whatever order the floors come in.
    int reached = towerCharacter().towermodecurpasssection();
    // Hides the member widget of the same name for the rest of this method.
    std::vector<int> floors;
    for (const auto& floor : reply->prizes()) {
        floors.push_back(floor.section());
        // One award entry is built for each floor, in the same order as the section numbers, so
        // the two lists match by index.
        BattlefieldRaidsAwardInfo run;
        for (const pb::PD_GameAwardInfo& award : floor.awardlist()) {
            run.add(award);
        }
        prizes->addAward(run);
        reached = std::max(reached, floor.section());
    }
    prizes->setSections(std::move(floors));
    // The floors are the server's at once, even if the playback is closed early.
    towerCharacter().set_towermodecurpasssection(reached);
    addChild(prizes);
    prizes->showAwardBox();
    // Needed after the write above: it moves the shown floors on and turns the mop-up button off
    // once the highest floor is reached.
    updateSectionInfos();
}

void ClimbingTowerPanel::onTimer()
{
    for (int i = 0; i < kItems; ++i) {
        if (ClimbingTowerPanelItem* floor = item(i)) {
            floor->addRotation(kTurnDegrees);
        }
    }
}
