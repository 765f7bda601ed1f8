/*
 * Builds the line-up panel from its layout, slides it in and out, and turns a tap on the start
 * button into a saved line-up and a battle. Initialisation binds the widgets by name and leaves
 * the content above the screen; entering the scene slides it down, dresses the start button and
 * begins listening for notices. A start saves first, then formation and battle mode decide which
 * start method runs. Those methods look up the opponent, building or section at that moment; a
 * missing one is logged and no battle starts.
 */
#include "view/formation/BattleFormationPanel.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionInterval.h"
#include "actions/VLActionTransform.h"
#include "battle/net/BattleNetNotices.h"
#include "cocoa/VLKeepAlive.h"
#include "common/ConfigManager.h"
#include "manager/AnimationManager.h"
#include "manager/DataManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/BattleModeNotices.h"
#include "model/ModelNotices.h"
#include "model/data/AbilityData.h"
#include "model/data/GeneralData2.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SoldierData.h"
#include "model/proxy/CharacterProxy.h"
#include "model/proxy/RankSportsProxy.h"
#include "model/proxy/StreetRushProxy.h"
#include "tips/TipsManager.h"
#include "view/formation/FormationBattleStart.h"
#include "view/formation/FormationHeadIco.h"
#include "view/formation/FormationNotices.h"

#include <cstdio>
#include <cstdlib>

using namespace vela;

namespace {

constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.1f;
constexpr float kPulseRest = 0.7f;
constexpr int kStoryActionPoints = 6;
constexpr int kHardActionPoints = 12;
constexpr int kSpecialNumber = 100;
constexpr const char* kSaveImage = "ui/formation/save.png";
constexpr const char* kSaveNormal = "ui/common/button/red3_normal_btn.png";
constexpr const char* kSavePressed = "ui/common/button/red3_down_btn.png";
// The index is the general type passed to selectTab: 0 shows every general, 1 to 3 one type each.
constexpr const char* kTabNames[] = {"button_all", "button_general_1", "button_general_2", "button_general_3"};

// The action points a section costs: 6 in a normal section of a normal
// chapter, 12 in a special section (100 and up), none in a special chapter.
int actionPointsOf(const pb::PveMap& map)
{
    // The chapter is tested before the section, so section 100 of chapter 100 costs nothing, while
    // section 100 of chapter 3 costs 12.
    if (map.chapter() >= kSpecialNumber) {
        return 0;
    }
    return map.section() < kSpecialNumber ? kStoryActionPoints : kHardActionPoints;
}

// The leading integer of the section's difficulty text; 0 without leading digits.
int requiredPowerOf(const pb::PveMap& map)
{
    // A text such as "1200 or more" gives 1200. Zero, negative and out-of-range numbers become 0;
    // strtol clamps an overflow, and the strict upper bound rejects the clamped value too.
    const long power = std::strtol(map.difficultydesc().c_str(), nullptr, 10);
    return power > 0 && power < INT32_MAX ? static_cast<int>(power) : 0;
}

}  // namespace

BattleFormationPanel* BattleFormationPanel::create(int mode, int formation, const pb::PveMap* sectionMap)
{
    return vlCreate<BattleFormationPanel>(mode, formation, sectionMap);
}

BattleFormationPanel* BattleFormationPanel::create(const FormationSetUp* setUp)
{
    const FormationSetUp story;
    const FormationSetUp& use = setUp ? *setUp : story;
    BattleFormationPanel* panel = create(use.battleMode, use.formationId, use.map);
    if (panel) {
        panel->setRankPlayer(use.rankOpponentId);
        panel->setTargetBuilding(use.targetBuildingPos);
    }
    return panel;
}

bool BattleFormationPanel::init(int mode, int formation, const pb::PveMap* sectionMap)
{
    if (!BaseTouchLayer::init(ViewDepths::kPopup.touchPriority)) {
        return false;
    }
    guideShown = false;
    addDimLayer();
    CharacterProxy::getInstance()->setCurrentFormationId(formation);
    battleMode = mode;
    formationId = formation;
    if (sectionMap) {
        // The copy lets the caller's map go away while the panel is open. Without a map, the modes
        // that start from a section start nothing.
        map = std::make_unique<pb::PveMap>(*sectionMap);
    }
    if (!loadLayout("ui/formation_panel.json", ViewDepths::kPopup.widgetPriority()) || !bindWidgets()) {
        return false;
    }
    root = layoutRoot();
    tabs[0]->setFocused(true);
    if (SoldierData::getInstance()->isNewSoldierMarked()) {
        newSoldierMark = AnimationManager::create(kNewSoldierMark, "xinxinxintubiao");
        if (newSoldierMark) {
            newSoldierMark->play();
            newSoldierMark->setPosition(VLPoint(1234, 234));
            layoutGroup()->addChild(newSoldierMark);
        }
    }
    emptyTip->setVisible(GeneralData2::getInstance()->getCharacterGeneralList().empty());
    for (int n = 1; n <= kWarSlots; ++n) {
        warSlots[n - 1]->setTag(n);
    }
    layoutGroup()->setPosition(VLPoint(0, VLDirector::sharedDirector()->getVisibleSize().height));
    const bool streetRush = battleMode == pb::STREET_RUSH;
    streetRushTip->setEnabled(streetRush);
    streetRushTip->setVisible(streetRush);
    updateWarGeneralShow();
    return true;
}

bool BattleFormationPanel::bindWidgets()
{
    for (int i = 0; i < 4; ++i) {
        if (!bind(tabs[i], kTabNames[i]) || !onTap(kTabNames[i], [this, i] { selectTab(i); })) {
            return false;
        }
    }
    // Order matters: war_bg, property_bg and start_war_btn are the parents searched further down,
    // so they have to be bound before bindIn uses them.
    if (!bind(startButton, "start_war_btn") || !onTap("start_war_btn", [this] { onClickStartWar(); }) ||
        !onTap("switch_soldier_btn", [this] { onClickSwitchWarSoldier(); }) ||
        !onTap("button_close", [this] { onTouchButtonCloseHandler(); }) || !bind(generalList, "general_list") ||
        !bind(emptyTip, "empty_tip_txt") || !bind(warBackground, "war_bg") || !bind(streetRushTip, "tips_text") ||
        !bind(properties, "property_bg") || !bind(soldierName, "soldier_name_txt")) {
        return false;
    }
    for (int n = 1; n <= kWarSlots; ++n) {
        char name[24];
        std::snprintf(name, sizeof name, "war_grid%d_img", n);
        if (!bindIn(warSlots[n - 1], warBackground, name)) {
            return false;
        }
    }
    if (!bindAttributeRows()) {
        return false;
    }
    // These three are looked up only to make a layout without them fail at once. The pointers are
    // dropped: setPower and dressStartButton find power_number and text_img again by name.
    ui::Widget* power = nullptr;
    ui::Widget* nameBase = nullptr;
    ui::ImageView* text = nullptr;
    return bindIn(power, properties, "power_number") && bind(nameBase, "soldier_name_bg") &&
           bindIn(text, startButton, "text_img");
}

// Formation 1 pulses the start button; the defending squad's says "save".
void BattleFormationPanel::dressStartButton()
{
    if (formationId == kStoryFormation) {
        // onEnter can run more than once, so the old pulse is stopped before another is added. One
        // round takes 0.9 seconds: 0.1 growing, 0.1 shrinking and 0.7 moving to the place the
        // button already has, which serves as a pause.
        startButton->stopAllActions();
        startButton->runAction(VLRepeatForever::create(
            VLSequence::create(VLScaleTo::create(kPulseSeconds, kPulseScale), VLScaleTo::create(kPulseSeconds, 1),
                               VLMoveTo::create(kPulseRest, startButton->getPosition()), nullptr)));
    } else if (formationId == kDefendingSquad) {
        if (auto* text = dynamic_cast<ui::ImageView*>(startButton->getChildByName("text_img"))) {
            startButton->loadTextures(kSaveNormal, kSavePressed, kSaveNormal);
            text->loadTexture(kSaveImage);
        }
    }
}

void BattleFormationPanel::slide(bool in)
{
    ui::TouchGroup* content = layoutGroup();
    const float height = VLDirector::sharedDirector()->getVisibleSize().height;
    if (in) {
        content->stopAllActions();
        content->setPosition(VLPoint(0, height));
        // Centres the layout vertically: with a visible height of 720 and a root height of 640 it
        // comes to rest at y 40.
        content->runAction(VLMoveTo::create(kSlideSeconds, VLPoint(0, (height - root->getSize().height) * 0.5f)));
        return;
    }
    // Stopping a running slide also drops its closing callback, so a second close tap restarts the
    // move and the panel closes once.
    content->stopAllActions();
    content->runAction(VLSequence::create(VLMoveTo::create(kSlideSeconds, VLPoint(0, height)),
                                          VLCallFunc::create([this] {
                                              VLKeepAlive alive(this);  // the call may take the last reference
                                              closeNow();
                                          }),
                                          nullptr));
}

// The layout drops in from above, and the start button is dressed, whenever the panel is shown.
void BattleFormationPanel::onEnter()
{
    BaseTouchLayer::onEnter();
    slide(true);
    dressStartButton();
    observe(FormationNotices::kFormationTouchGeneralIco,
            [this](TouchGeneralIcoNotification* tap) { onTouchGeneralHandler(tap); });
    observe(FormationNotices::kSetWarSoldierSucceed, [this] { onSetWarSoldierSucceedHandler(true); });
    observe(BattleModeNotices::kDailyStreetRushReset, [this] { onDailyStreetRushResetHandler(); });
    updateWarGeneralShow();
    observe(BattleNetNotices::kRemoveBattleFormationPanel, [this] { close(); });
    if (!GeneralData2::getInstance()->getCharacterGeneralList().empty()) {
        ModelNotices::kCheckGuideConditionWithKeyword.post("OWN_GENERAL");
    }
}

void BattleFormationPanel::saveFormation() const
{
    if (battleMode == pb::STREET_RUSH) {
        return;
    }
    CharacterProxy* proxy = CharacterProxy::getInstance();
    std::vector<std::string> ids = proxy->getCurrentWarGeneralIds();
    // Pads with empty ids up to four, so the indexes below are valid: generals a and b are sent as
    // a, b and two empty strings.
    ids.resize(kWarSlots);
    proxy->sendSaveBattleFormationConfig(formationId, proxy->getCurrentWarSoldierTemplateId(), ids[0].c_str(),
                                         ids[1].c_str(), ids[2].c_str(), ids[3].c_str());
}

void BattleFormationPanel::onClickStartWar()
{
    // A start method may close the panel and so release its last reference; this holds it until
    // the method returns.
    VLKeepAlive alive(this);
    // Saving comes first, so the line-up is kept even when the battle is then refused, for example
    // for too few action points. In street rush nothing is sent.
    saveFormation();
    if (formationId == kStoryFormation) {
        switch (battleMode) {
        case pb::STORY:
            startPveWar();
            break;
        case pb::MATCH_SPORTS:
            startMatchWar();
            break;
        case pb::ROBOT_SPORTS:
            startRobotWar();
            break;
        case pb::RANK_SPORTS:
            startRankWar();
            break;
        case pb::LIVE:
            startLiveWar();
            break;
        default:
            break;
        }
    } else if (battleMode == pb::STREET_RUSH) {
        // Street rush gets here only with a formation other than 1, since formation 1 is tested
        // first. startStreetRushWar reads the generals from this field, so it is filled before the
        // call.
        streetRushGenerals = CharacterProxy::getInstance()->getCurrentWarGeneralIds();
        startStreetRushWar();
    } else {
        close();
    }
    // Posted whether or not a battle began.
    ModelNotices::kCheckGuideConditionWithKeyword.post("START_BATTLE");
}

void BattleFormationPanel::onTouchButtonCloseHandler()
{
    saveFormation();
    slide(false);
}

const pb::PveMap* BattleFormationPanel::sectionMap() const
{
    if (!map) {
        VLLog("BattleFormationPanel: mode %d starts from a section, and none was given", battleMode);
    }
    return map.get();
}

void BattleFormationPanel::startPveWar()
{
    const pb::PveMap* section = sectionMap();
    if (section == nullptr) {
        return;
    }
    // The checks run in this order and the first failure wins. A normal section costs 6: with 5
    // points the purchase tips follow, with 6 the join-battle guide is checked next.
    if (PlayerInfoData::getInstance()->getCharDef().actionpower() < actionPointsOf(*section)) {
        showActionPointTips();
        return;
    }
    if (isGeneralWarGuideEnable()) {
        TipsManager::showAlert(LanguageManager::translate("MUST_SELECT_ALL_WAR_GENERAL"));
        return;
    }
    // Equal power is enough: a section asking 1200 starts at 1200, and at 1199 the promote notice
    // is posted instead. This start does not close the panel itself; the
    // kRemoveBattleFormationPanel notice observed in onEnter can.
    if (AbilityData::getInstance()->getCommonFightPower() >= requiredPowerOf(*section)) {
        FormationBattleStart::current().startStoryMode(*section);
        return;
    }
    // The receiver gets a pointer into the panel's own copy, so it must not keep it beyond the
    // panel's life.
    FormationNotices::kShowPromoteFightPowerPanel.post(section);
}

void BattleFormationPanel::startMatchWar()
{
    FormationNotices::kStartMatchBattle.post();
    close();
}

void BattleFormationPanel::startRobotWar()
{
    // A missing section starts no battle but still closes the panel, unlike the story start, which
    // leaves it open.
    if (const pb::PveMap* section = sectionMap()) {
        FormationBattleStart::current().startRobotMode(*section);
    }
    close();
}

void BattleFormationPanel::startRankWar()
{
    const std::vector<pb::RankPlayerDef>* opponents = RankSportsProxy::getInstance()->getRankSportsPlayers();
    const pb::RankPlayerDef* opponent = nullptr;
    for (const pb::RankPlayerDef& candidate : *opponents) {
        // An empty id matches no one, even an opponent whose own id is empty.
        if (!rankOpponentId.empty() && candidate.charid() == rankOpponentId) {
            opponent = &candidate;
        }
    }
    if (opponent) {
        FormationBattleStart& start = FormationBattleStart::current();
        start.saveEnemyAvatar(opponent->avatarinfo(), opponent->battleplayer().sex());
        start.startRankSportsMode(opponent->battleplayer());
    } else {
        VLLog("BattleFormationPanel: the arena opponent \"%s\" is not among the arena's opponents",
              rankOpponentId.c_str());
    }
    rankOpponentId.clear();
    close();
}

void BattleFormationPanel::startLiveWar()
{
    if (const pb::PveMap* section = sectionMap()) {
        FormationBattleStart::current().startLiveMode(*section);
    }
    close();
}

void BattleFormationPanel::startStreetRushWar()
{
    StreetRushProxy* streetRush = StreetRushProxy::getInstance();
    // With nobody chosen the panel stays open and an alert says why: one general outside the
    // garrisons is enough to ask for a choice. When all are garrisoned, or the player has none,
    // the other text is shown.
    if (streetRushGenerals.empty()) {
        bool choosable = false;
        for (const pb::CharacterGeneralDef2* general : GeneralData2::getInstance()->getCharacterGeneralList()) {
            if (!streetRush->generalIsGarrison(general->generalid())) {
                choosable = true;
                break;
            }
        }
        TipsManager::showAlert(
            LanguageManager::translate(choosable ? "PLEASE_SELECT_WAR_GENERAL" : "NOT_STREET_RUSH_WAR_GENERAL"));
        return;
    }
    // Only the position is kept, so the building and its player are read here. A position without
    // a building leaves the panel open.
    const pb::StreetRushBuildingInfo* building = streetRush->getBuildingInfoByPos(targetBuildingPos);
    if (building == nullptr) {
        VLLog("BattleFormationPanel: no street-rush building at %d", targetBuildingPos);
        return;
    }
    FormationBattleStart::current().startStreetRushMode(streetRushSoldier, streetRushGenerals, building->player());
    close();
}

void BattleFormationPanel::showActionPointTips()
{
    PlayerInfoData* player = PlayerInfoData::getInstance();
    const pb::CharDef& character = player->getCharDef();
    const int times = character.exchangeactionpowertimes();
    const int price = PlayerInfoData::getExchangeSinewPrice(times + 1);
    DataManager* data = DataManager::sharedDataManager();
    // A price of 0 skips the money check; if the check fails, no box follows.
    if (price != 0 && !data->validateWealthInfoByMoney(price, false)) {
        return;
    }
    // The data manager answers the boxes: it checks the money again before buying.
    std::string text;
    // Both answers capture the data manager and not the panel, so the box does not depend on the
    // panel staying alive. This one, leading to the VIP view, is the default; the buying case
    // replaces it, and the highest VIP level clears it, as there is no higher level to offer.
    ConfirmBoxAnswer answer = [data](ConfirmBoxResultType result) { data->onGoVipViewHandler(nullptr, result); };
    // With a limit of 3 and 2 purchases made, the box offers to buy; with 3 made, the VIP level
    // decides the text.
    if (player->getBuyActionPowerTimesLimit() > times) {
        text = LanguageManager::translate("BUY_SINEW", price, LanguageManager::translate("MONEY"),
                                          player->getActionPowerPerPurchase());
        answer = [data](ConfirmBoxResultType result) { data->onConfirmBuySinewHandler(nullptr, result); };
    } else if (character.viplevel() <= 0) {
        text = LanguageManager::translate("VIP_LIMIT_TIPS");
    } else if (character.viplevel() == ConfigManager::getInstance()->VipMaxLevel) {
        text = LanguageManager::translate("DAILY_BUY_SINEW_COUNT_LIMIT");
        answer = nullptr;
    } else {
        text = LanguageManager::translate("BUY_RANK_SPORTS_TIMES_COUNT_LIMIT");
    }
    TipsManager::showAlertBox(text, data, std::move(answer), TipsManager::kConfirmCaption, true,
                              TipsManager::kCancelCaption, nullptr);
}

void BattleFormationPanel::onDailyStreetRushResetHandler()
{
    if (battleMode == pb::STREET_RUSH) {
        close();
    }
}
