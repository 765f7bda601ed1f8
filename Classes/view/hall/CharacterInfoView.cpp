/*
 * Builds the hall's player header from a layout file and keeps it in step with the player record.
 * init binds the widgets and creates the fight power tween, which onEnter then needs; onEnter
 * subscribes to the notices, paints once and slides the header in. Most notices lead to
 * onUpdatePlayerInfo, which redraws from the shared record and calls the fortune and countdown
 * updates itself. The handlers ignore their object argument and read the current record, so they
 * can be called directly with null.
 */
#include "view/hall/CharacterInfoView.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "Studio/GUI/UIWidgets/UITextField.h"
#include "VLDirector.h"
#include "actions/VLActionEase.h"
#include "actions/VLActionTransform.h"
#include "base/BaseTweenNumericIndicatorDelegate.h"
#include "cocoa/VLString.h"
#include "common/ConfigManager.h"
#include "manager/AudioManager.h"
#include "manager/DataManager.h"
#include "manager/ManagerNotices.h"
#include "manager/TimerManager.h"
#include "model/ModelNotices.h"
#include "model/data/AbilityData.h"
#include "model/data/PlayerInfoData.h"
#include "model/login/LoginManager.h"
#include "model/proxy/BattleModeProxy2.h"
#include "view/hall/LevelOpenView.h"

#include <cstdio>
#include <memory>
#include <string>

using namespace vela;

namespace {

constexpr const char* kClickSound = "sound/notbattle/sound/click/click.mp3";

std::string decimal(long long value)
{
    return std::to_string(value);
}

// The action-power limit, wide: a server's level near the int limit does not overflow it.
long long actionPowerLimit(int level)
{
    return static_cast<long long>(level) + 100;
}

// The whole share of part in whole, 0 to 100: 0 for a whole of 0 or less
// (a hostile level or experience).
int percentOf(long long part, long long whole)
{
    if (whole <= 0 || part <= 0) {
        return 0;
    }
    return part >= whole ? 100 : static_cast<int>(part * 100 / whole);
}

}  // namespace

CharacterInfoView::~CharacterInfoView()
{
    // The tween is null when init failed before creating it. Its callback captures this view, so
    // it is detached before the reference is given up.
    if (fightPowerTween) {
        fightPowerTween->removeEventListener();
        fightPowerTween->release();
    }
}

bool CharacterInfoView::init()
{
    // The layout has to load before layoutRoot and the binds below can find their widgets.
    if (!ui::TouchGroup::init() || !loadLayout("ui/character_info_view.json")) {
        return false;
    }
    root = layoutRoot();
    // onEnter uses this height to work out where the slide ends.
    setContentSize(root->getSize());
    // The chain stops at the first widget that is missing, and init then fails, so the other
    // methods may use the bound pointers without checking them.
    const bool bound =
        bind(headPicture, "avatar_cell") && bind(vipFlag, "vip_flag") && bind(noVipBadge, "vip_0") &&
        bind(level, "character_level") && bind(fightPower, "fight_power") && bind(vipLevel, "vip_level") &&
        bind(name, "character_name") && bind(gold, "gold") && bind(money, "money") && bind(experience, "exp") &&
        bind(actionPower, "action_power") && bind(actionPowerCountdown, "action_power_countdown") &&
        bind(experienceBar, "exp_progress_bar") && bind(actionPowerBar, "sinew_progress_bar") &&
        bind(vipButton, "button_vip") && onTap("button_vip", [] { ManagerNotices::kShowVipView.post(); }) &&
        onTap("button_sinew", [this] { onBuySinew(); }) && onTap("button_recharge", [] {
            ManagerNotices::kShowMallPanel.post(static_cast<int>(DataManager::kMoneyMallTab));
        });
    if (!bound) {
        return false;
    }
    experience->setEnabled(false);
    actionPowerCountdown->setEnabled(false);
    noVipBadge->setEnabled(false);
    rankBadge = ui::ImageView::create();
    rankBadge->setPosition(VLPoint(76, 124));
    root->addChild(rankBadge, headPicture->getZOrder() + 1);  // over the head it marks, not under it
    fightPowerTween = new BaseTweenNumericIndicatorDelegate(
        this, [this](int number) { onTweenFightPower(number); }, 1, nullptr);
    levelOpen = LevelOpenView::create();
    if (!levelOpen) {
        return false;
    }
    levelOpen->setPosition(VLPoint(3, -130));
    root->addChild(levelOpen);
    // Starts at the top edge of the visible area. With a visible height of 640 and a header 150
    // high, onEnter moves it from y 640 to 490.
    setPosition(VLPoint(0, VLDirector::sharedDirector()->getVisibleSize().height));
    return true;
}

void CharacterInfoView::onEnter()
{
    BaseView::onEnter();
    // onExit removes the listener, so each entry has to register it again or the fight power label
    // would stop following the tween.
    fightPowerTween->addEventListener(
        this, [this](int number) { onTweenFightPower(number); }, 1, nullptr);
    observe(ManagerNotices::kUpdatePlayerInfo, [this] { onUpdatePlayerInfo(nullptr); });
    observe(ModelNotices::kUpdateAbilityPower, [this](vela::VLString*) { onUpdatePlayerInfo(nullptr); });
    observe(ModelNotices::kPlayerUpdateVipLevel, [this] { onUpdatePlayerInfo(nullptr); });
    observe(ModelNotices::kUpdatePlayerFortuneInfo, [this] { onUpdatePlayerFortuneInfo(nullptr); });
    observe(ModelNotices::kUpdateActionPowerCountdown, [this] { onUpdateActionPowerCountdown(nullptr); });
    // Painted once by hand, since changes made before the subscriptions above were not heard.
    onUpdatePlayerInfo(nullptr);
    const float top = VLDirector::sharedDirector()->getVisibleSize().height - getContentSize().height;
    runAction(VLActionEase::create(VLMoveTo::create(0.2f, VLPoint(getPositionX(), top))));
    // The badge is chosen here and not in onUpdatePlayerInfo, so a changed score shows at the next
    // entry. The buffer holds the path with any int as its number.
    char badge[64];
    std::snprintf(
        badge, sizeof badge, "ui/character_info_view/rank_%d.png",
        CBattleModeProxy2::byScoreGetEliteRankType(PlayerInfoData::getInstance()->getCharDef().elitematchscore()));
    rankBadge->loadTexture(badge);
}

void CharacterInfoView::onExit()
{
    fightPowerTween->removeEventListener();
    BaseView::onExit();
}

// Level 10 has a limit of 110, so 45 points fill 40 percent of the bar.
int CharacterInfoView::actionPowerPercent(int actionPower, int level)
{
    return percentOf(actionPower, actionPowerLimit(level));
}

void CharacterInfoView::onUpdatePlayerInfo(VLObject*)
{
    const pb::CharDef& character = PlayerInfoData::getInstance()->getCharDef();
    showVip(character.viplevel());
    // The label is not written here: the tween gets the new number and passes values to
    // onTweenFightPower, which sets the text.
    fightPowerTween->setNumber(AbilityData::getInstance()->getCommonFightPower());
    name->setText(character.charname());
    level->setStringValue(decimal(character.level()));
    // Any other gender value leaves the picture as it was.
    if (character.gender() == pb::BOY) {
        headPicture->loadTexture("ui/character_info_view/boy.png");
    } else if (character.gender() == pb::GIRL) {
        headPicture->loadTexture("ui/character_info_view/girl.png");
    }
    actionPower->setText(decimal(character.actionpower()) + "/" + decimal(actionPowerLimit(character.level())));
    actionPowerBar->setPercent(actionPowerPercent(character.actionpower(), character.level()));
    showExperience(character.curexp(), character.nextlevelexp());
    onUpdatePlayerFortuneInfo(nullptr);
    // Must come after the action power text is set, because it overwrites that label when points
    // are low. At level 10, 6 points stay as "6/110", while 5 points are first written as "5/110"
    // and then replaced by the time left.
    onUpdateActionPowerCountdown(nullptr);
    const LevelOpenLevelInfoItem* next = ConfigManager::getInstance()->getNextLevelOpenItem(character.level());
    // No further feature to open means a null item, and the panel is hidden.
    levelOpen->setVisible(next != nullptr);
    levelOpen->updateInfo(next);
}

// The badge and the flag exclude each other: level 0 shows the badge, 1 and above show the flag
// with the number.
void CharacterInfoView::showVip(int vip)
{
    noVipBadge->setEnabled(vip == 0);
    vipFlag->setEnabled(vip >= 1);
    vipLevel->setEnabled(vip >= 1);
    vipLevel->setStringValue(decimal(vip));
}

void CharacterInfoView::showExperience(int current, int next)
{
    // A next level experience of 0 gets a fixed "0/0" and an empty bar, whatever the current value
    // is. Otherwise 250 of 1000 reads "250/1000" with the bar at 25.
    if (next == 0) {
        experience->setText("0/0");
        experienceBar->setPercent(0);
        return;
    }
    experience->setText(decimal(current) + "/" + decimal(next));
    experienceBar->setPercent(percentOf(current, next));
}

void CharacterInfoView::onUpdatePlayerFortuneInfo(VLObject*)
{
    const pb::CharDef& character = PlayerInfoData::getInstance()->getCharDef();
    gold->setText("");
    gold->setText(decimal(character.gold()));
    money->setText("");
    money->setText(decimal(character.money()));
}

void CharacterInfoView::onUpdateActionPowerCountdown(VLObject*)
{
    // With enough points the label is not touched; the "points/limit" text is written by
    // onUpdatePlayerInfo.
    if (PlayerInfoData::getInstance()->getCharDef().actionpower() >= kCountdownBelow) {
        return;
    }
    // The returned struct is owned here and freed when the method ends.
    const std::unique_ptr<CountdownInfoStruct> left(
        TimerManager::getCountdownInfoBySecondCount(LoginManager::getInstance()->getRecoverActionPowerCountdown()));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", left->minutes, left->seconds);
    // The time goes into the action power label itself; the separate countdown label stays
    // disabled from init. 5 minutes and 9 seconds read "05:09".
    actionPower->setText(text);
}

void CharacterInfoView::onTweenFightPower(int number)
{
    fightPower->setStringValue(decimal(number));
}

void CharacterInfoView::onBuySinew()
{
    AudioManager::sharedAudioManager()->playSound(kClickSound);
    // The price asked for is that of the next purchase: after 2 exchanges, the third.
    const int price = PlayerInfoData::getExchangeSinewPrice(
        PlayerInfoData::getInstance()->getCharDef().exchangeactionpowertimes() + 1);
    // A price of 0 skips the wealth check. For any other price a failed check ends the tap without
    // an offer.
    if (price != 0 && !DataManager::sharedDataManager()->validateWealthInfoByMoney(price, false)) {
        return;
    }
    DataManager::sharedDataManager()->offerActionPowerPurchase();
}
