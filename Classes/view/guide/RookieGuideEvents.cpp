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

// A text payload as the events carry it: null reads as empty.
std::string textOf(const char* text)
{
    return text ? std::string(text) : std::string();
}

}  // namespace

void RookieGuide::observeNotifications()
{
    auto both = [this](const char* key) {
        return [this, key] {
            checkIndependentGuideCondition(key, "");
            checkMainLineGuideCondition(key, "");
        };
    };
    auto independentOnly = [this](const char* key) { return [this, key] { checkIndependentGuideCondition(key, ""); }; };
    // The plain key first, the negated one only when the plain one did not pass.
    auto mainLinePair = [this](const char* key, const char* negated) {
        return [this, key, negated] {
            if (!checkMainLineGuideCondition(key, "")) {
                checkMainLineGuideCondition(negated, "");
            }
        };
    };
    auto general = [this] {
        checkIndependentGuideCondition("CHARACTER_GENERAL", "");
        checkMainLineGuideCondition("IS_OWN_GENERAL", "");
    };

    observations.push_back(ModelNotices::kCharacterLevelUp.observe(both("CHARACTER_LEVEL")));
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
    observations.push_back(GuideNotices::kTouchScreen.observe(both("TOUCH_SCREEN")));
    observations.push_back(ManagerNotices::kActivateModule.observe(
        [this](const char* module) { checkIndependentGuideCondition("ACTIVATE_MODULE", textOf(module)); }));
    observations.push_back(GuideNotices::kTouchPveSectionItem.observe(independentOnly("TOUCH_PVE_SECTION_ITEM")));
    observations.push_back(MallNotices::kSwitchChildTab.observe([this](const char* tab) {
        checkIndependentGuideCondition("SWITCH_CHILD_TAB", textOf(tab));
        checkMainLineGuideCondition("SWITCH_CHILD_TAB", textOf(tab));
    }));
    observations.push_back(GuideNotices::kTouchGeneralCard.observe(independentOnly("TOUCH_GENERAL_CARD")));
    observations.push_back(
        GuideNotices::kTouchButtonGeneralJoinBattle.observe(independentOnly("TOUCH_BUTTON_GENERAL_JOIN_BATTLE")));
    observations.push_back(
        ActivityNotices::kTouchTaskPanelGainPrizeButton.observe(both("TOUCH_TASK_PANEL_GAIN_PRIZE_BUTTON")));
    observations.push_back(
        GuideNotices::kOnPvpDrawAwardCardComplete.observe([this] { awaitingSettlementAward = false; }));
    observations.push_back(SettlementNotices::kOnPVETreasureBoxOpened.observe([this] {
        if (awaitingSettlementAward) {
            awaitingSettlementAward = false;
            GuideNotices::kHidePveSettlementPanel.post();
        }
    }));
    observations.push_back(ManagerNotices::kUpdatePlayerGoodsInfo.observe(both("CHARACTER_GOODS")));
    observations.push_back(ManagerNotices::kUpdateSoldierList.observe(both("CHARACTER_SOLDIER")));
    observations.push_back(GuideNotices::kUpdateGeneralList.observe(general));
    observations.push_back(ModelNotices::kUpdateCharacterGeneralInfo.observe(general));
    observations.push_back(PveNotices::kUpdateSectionPassRecord.observe([this] {
        checkIndependentGuideCondition("PVE_CHAPTER_SECTION", "");
        checkIndependentGuideCondition("WIN_PVE_CHAPTER_SECTION", "");
        checkMainLineGuideCondition("PVE_CHAPTER_SECTION", "");
        if (!checkMainLineGuideCondition("WIN_PVE_CHAPTER_SECTION", "")) {
            checkMainLineGuideCondition("!WIN_PVE_CHAPTER_SECTION", "");
        }
    }));
    observations.push_back(ModelNotices::kServerReconnectSucceed.observe([this] { restoreBlockedCheckPoints(); }));
    observations.push_back(
        MallNotices::kTouchGainDrawCardPrizeButton.observe(both("TOUCH_GAIN_DRAW_CARD_PRIZE_BUTTON")));
    observations.push_back(GuideNotices::kPutFashionIntoCell.observe(independentOnly("PUT_FASHION_INTO_CELL")));
    observations.push_back(GuideNotices::kPutGemIntoCell.observe(independentOnly("PUT_GEM_INTO_CELL")));
    observations.push_back(
        GuideNotices::kPutGeneralAwakenIntoCell.observe(independentOnly("PUT_GENERAL_AWAKEN_INTO_CELL")));
    observations.push_back(ModelNotices::kUpdateEquipStrengthenInfo.observe(
        mainLinePair("IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL", "!IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL")));
    observations.push_back(ModelNotices::kUpdateEquipQualityInfo.observe(
        mainLinePair("IS_CHARACTER_EQUIP_ARRIVE_GREEN_QUALITY", "!IS_CHARACTER_EQUIP_ARRIVE_GREEN_QUALITY")));
    observations.push_back(ModelNotices::kUpdateRoleSkillInfo.observe(
        mainLinePair("IS_ROLE_SKILL_ARRIVE_LEVEL", "!IS_ROLE_SKILL_ARRIVE_LEVEL")));
    observations.push_back(
        ManagerNotices::kUpdatePlayerAvatarInfo.observe(mainLinePair("IS_DRESS_FASHION", "!IS_DRESS_FASHION")));
    observations.push_back(ManagerNotices::kGeneralUpgradeLevel.observe(
        [pair = mainLinePair("IS_GENERAL_ARRIVE_LEVEL", "!IS_GENERAL_ARRIVE_LEVEL")](const char*) { pair(); }));
    observations.push_back(
        GuideNotices::kCheckNoParameterGuideCondition.observe(both("CHECK_NO_PARAMETER_GUIDE_CONDITION")));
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
