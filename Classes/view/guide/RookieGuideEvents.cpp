// What the guide hears: each notification it observes becomes one or more
// guide events, fed to the independent guides (I), the main line (M) or
// both, in a fixed order.
#include "view/guide/RookieGuide.h"

#include "base/ViewNotices.h"
#include "manager/ManagerNotices.h"
#include "manager/SceneManager.h"
#include "mediator/ApplicationMediator.h"
#include "model/ModelNotices.h"
#include "model/PveNotices.h"
#include "platform/VLCommon.h"
#include "view/activity/ActivityNotices.h"
#include "view/general/GeneralActivatedPanel.h"
#include "view/guide/GuideNotices.h"
#include "view/mall/MallNotices.h"
#include "view/settlement/SettlementNotices.h"

namespace {

// The general the tutorial hands the player first.
constexpr int kFirstGeneralTemplate = 2107;

// The full-screen touch mask the guide raises around its own checks shows
// and hides as a view: heard, it would start another check.
bool isOwnTouchMask(const std::string& view)
{
    return view == ApplicationMediator::kTouchMask.name;
}

// Which guides a notice heard as one key feeds: both, the independent ones,
// the main line, or the main line with the key and, when that does not
// pass, the key negated ("!KEY").
enum class Feeds { kBoth, kIndependent, kMainLine, kMainLineOrNegated };

struct KeyedNotice {
    const Notice<>& notice;
    Feeds feeds;
    const char* key;
};

// In the order each notice's guides hear them.
const KeyedNotice kKeyedNotices[] = {
    {ModelNotices::kCharacterLevelUp, Feeds::kBoth, "CHARACTER_LEVEL"},
    {GuideNotices::kTouchScreen, Feeds::kBoth, "TOUCH_SCREEN"},
    {GuideNotices::kTouchPveSectionItem, Feeds::kIndependent, "TOUCH_PVE_SECTION_ITEM"},
    {GuideNotices::kTouchGeneralCard, Feeds::kIndependent, "TOUCH_GENERAL_CARD"},
    {GuideNotices::kTouchButtonGeneralJoinBattle, Feeds::kIndependent, "TOUCH_BUTTON_GENERAL_JOIN_BATTLE"},
    {ActivityNotices::kTouchTaskPanelGainPrizeButton, Feeds::kBoth, "TOUCH_TASK_PANEL_GAIN_PRIZE_BUTTON"},
    {ManagerNotices::kUpdatePlayerGoodsInfo, Feeds::kBoth, "CHARACTER_GOODS"},
    {ManagerNotices::kUpdateSoldierList, Feeds::kBoth, "CHARACTER_SOLDIER"},
    // A general's list or record changed: the independent guides hear one key, the main line another.
    {GuideNotices::kUpdateGeneralList, Feeds::kIndependent, "CHARACTER_GENERAL"},
    {GuideNotices::kUpdateGeneralList, Feeds::kMainLine, "IS_OWN_GENERAL"},
    {ModelNotices::kUpdateCharacterGeneralInfo, Feeds::kIndependent, "CHARACTER_GENERAL"},
    {ModelNotices::kUpdateCharacterGeneralInfo, Feeds::kMainLine, "IS_OWN_GENERAL"},
    {MallNotices::kTouchGainDrawCardPrizeButton, Feeds::kBoth, "TOUCH_GAIN_DRAW_CARD_PRIZE_BUTTON"},
    {GuideNotices::kPutFashionIntoCell, Feeds::kIndependent, "PUT_FASHION_INTO_CELL"},
    {GuideNotices::kPutGemIntoCell, Feeds::kIndependent, "PUT_GEM_INTO_CELL"},
    {GuideNotices::kPutGeneralAwakenIntoCell, Feeds::kIndependent, "PUT_GENERAL_AWAKEN_INTO_CELL"},
    {ModelNotices::kUpdateEquipStrengthenInfo, Feeds::kMainLineOrNegated, "IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL"},
    {ModelNotices::kUpdateEquipQualityInfo, Feeds::kMainLineOrNegated, "IS_CHARACTER_EQUIP_ARRIVE_GREEN_QUALITY"},
    {ModelNotices::kUpdateRoleSkillInfo, Feeds::kMainLineOrNegated, "IS_ROLE_SKILL_ARRIVE_LEVEL"},
    {ManagerNotices::kUpdatePlayerAvatarInfo, Feeds::kMainLineOrNegated, "IS_DRESS_FASHION"},
    {GuideNotices::kCheckNoParameterGuideCondition, Feeds::kBoth, "CHECK_NO_PARAMETER_GUIDE_CONDITION"},
};

// A text payload as the events carry it: null reads as empty.
std::string textOf(const char* text)
{
    return text ? std::string(text) : std::string();
}

}  // namespace

void RookieGuide::observeNotifications()
{
    for (const KeyedNotice& keyed : kKeyedNotices) {
        observations.push_back(keyed.notice.observe([this, feeds = keyed.feeds, key = keyed.key] {
            if (feeds == Feeds::kBoth || feeds == Feeds::kIndependent) {
                checkIndependentGuideCondition(key, "");
            }
            if (feeds == Feeds::kIndependent) {
                return;
            }
            const bool passed = checkMainLineGuideCondition(key, "");
            if (!passed && feeds == Feeds::kMainLineOrNegated) {
                checkMainLineGuideCondition(std::string("!") + key, "");
            }
        }));
    }
    observeViews();
    observations.push_back(ManagerNotices::kActivateModule.observe(
        [this](const char* module) { checkIndependentGuideCondition("ACTIVATE_MODULE", textOf(module)); }));
    observations.push_back(MallNotices::kSwitchChildTab.observe([this](const char* tab) {
        checkIndependentGuideCondition("SWITCH_CHILD_TAB", textOf(tab));
        checkMainLineGuideCondition("SWITCH_CHILD_TAB", textOf(tab));
    }));
    observations.push_back(
        GuideNotices::kOnPvpDrawAwardCardComplete.observe([this] { awaitingSettlementAward = false; }));
    observations.push_back(SettlementNotices::kOnPVETreasureBoxOpened.observe([this] {
        if (awaitingSettlementAward) {
            awaitingSettlementAward = false;
            GuideNotices::kHidePveSettlementPanel.post();
        }
    }));
    observations.push_back(PveNotices::kUpdateSectionPassRecord.observe([this] {
        checkIndependentGuideCondition("PVE_CHAPTER_SECTION", "");
        checkIndependentGuideCondition("WIN_PVE_CHAPTER_SECTION", "");
        checkMainLineGuideCondition("PVE_CHAPTER_SECTION", "");
        if (!checkMainLineGuideCondition("WIN_PVE_CHAPTER_SECTION", "")) {
            checkMainLineGuideCondition("!WIN_PVE_CHAPTER_SECTION", "");
        }
    }));
    observations.push_back(ModelNotices::kServerReconnectSucceed.observe([this] { restoreBlockedCheckPoints(); }));
    observations.push_back(ManagerNotices::kGeneralUpgradeLevel.observe([this](const char*) {
        if (!checkMainLineGuideCondition("IS_GENERAL_ARRIVE_LEVEL", "")) {
            checkMainLineGuideCondition("!IS_GENERAL_ARRIVE_LEVEL", "");
        }
    }));
    observations.push_back(ModelNotices::kCheckGuideConditionWithKeyword.observe([this](const char* keyword) {
        const std::string text = textOf(keyword);
        vela::VLLog("RookieGuide::onCheckGuideConditionWithKeyword---->%s", text.c_str());
        checkIndependentGuideCondition("CHECK_GUIDE_CONDITION_WITH_KEYWORD", text);
        checkMainLineGuideCondition("CHECK_GUIDE_CONDITION_WITH_KEYWORD", text);
    }));
    // The tutorial's first general is always the same one, shown without opening its panel after.
    observations.push_back(GuideNotices::kActivateFirstGeneral.observe(
        [] { GeneralActivatedPanel::open(kFirstGeneralTemplate, false, false); }));
}

// The hall's entry and exit, and the views shown and hidden.
void RookieGuide::observeViews()
{
    observations.push_back(GuideNotices::kHallSceneEntered.observe([this] {
        inHall = true;
        checkIndependentGuideCondition("CHARACTER_LEVEL", "");
        checkIndependentGuideCondition("IS_IN_HALL", "");
        checkMainLineGuideCondition("CHARACTER_LEVEL", "");
        checkMainLineGuideCondition("IS_IN_HALL", "");
    }));
    observations.push_back(GuideNotices::kHallSceneLeaved.observe([this] { inHall = false; }));
    observations.push_back(ViewNotices::kViewShowed.observe([this](const char* view) {
        const std::string name = textOf(view);
        if (isOwnTouchMask(name)) {
            return;
        }
        showingViews[name] = name;  // before any check: "IS_VIEW_SHOWING" already sees it
        if (!checkMainLineGuideCondition("VIEW_SHOWED", name)) {
            checkMainLineGuideCondition("IS_VIEW_SHOWING", "");
        }
        checkIndependentGuideCondition("IS_VIEW_SHOWING", "");
        checkIndependentGuideCondition("VIEW_SHOWED", name);
        vela::VLLog("RookieGuide::onViewShowedHandler---->viewName:%s", name.c_str());
    }));
    observations.push_back(ViewNotices::kViewHid.observe([this](const char* view) {
        const std::string name = textOf(view);
        if (isOwnTouchMask(name)) {
            return;
        }
        checkIndependentGuideCondition("VIEW_HID", name);
        checkMainLineGuideCondition("VIEW_HID", name);
        vela::VLLog("RookieGuide::onViewHidHandler---->viewName:%s", name.c_str());
        showingViews.erase(name);
    }));
}
