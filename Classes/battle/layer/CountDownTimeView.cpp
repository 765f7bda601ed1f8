/*
 * Draws the battle clock and turns the count-down's ticks into display and, at the end, into the
 * battle's result. setTime and syncUpdate feed BattleCountdown and pass its tick to show, which
 * repaints the digits only when the tick says something changed. Ending the battle takes a
 * separate path: afterStep asks the count-down whether the time-over has run out and only then
 * calls onGameOver. The battle layer is looked up through the parent each time, so without such a
 * parent the clock still counts but ends nothing.
 */
#include "battle/layer/CountDownTimeView.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "VLDirector.h"
#include "actions/VLActionAppearance.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionInterval.h"
#include "actions/VLActionTransform.h"
#include "battle/layer/BattleController.h"
#include "battle/layer/BattleLayer.h"
#include "battle/layer/ui/BattleUILayer.h"
#include "manager/LanguageManager.h"
#include "tips/TipsManager.h"

#include <cmath>
#include <string>

using namespace vela;
using vela::ui::ImageView;
using vela::ui::LabelAtlas;

namespace {

// At this second the digits turn red, and from it down to 0 they pulse.
constexpr int kRedFrom = 30;

// 7 becomes "07" and 12 stays "12".
std::string twoDigits(int value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

VLSize visibleSize()
{
    return VLDirector::sharedDirector()->getVisibleSize();
}

}  // namespace

bool CountDownTimeView::init()
{
    if (!TouchGroup::init() || !loadLayout("ui/battle_time_view.json") || !bind(timeBackground, "Image_time_bg") ||
        !bindIn(minutesLabel, timeBackground, "number_minuse") ||
        !bindIn(pointImage, timeBackground, "Image_time_point") ||
        !bindIn(secondsLabel, timeBackground, "number_second")) {
        return false;
    }
    ui::Widget* root = layoutRoot();
    // The layout is placed by its left edge, so half its width is taken off the centre: a width of
    // 200 gives x = 990.
    root->setPosition(VLPoint(kClockCentreX - root->getSize().width / 2, visibleSize().height - 100));
    root->setTouchEnabled(true);
    root->addTouchEventListener(this, toucheventselector(CountDownTimeView::touchViewEventShow));
    return true;
}

CBattleLayer* CountDownTimeView::battle()
{
    return dynamic_cast<CBattleLayer*>(getParent());
}

void CountDownTimeView::setTime(float seconds)
{
    show(countdown.setTime(seconds, getParent() != nullptr));
}

void CountDownTimeView::syncUpdate(double step)
{
    CBattleLayer* root = battle();
    // Time stands still once a single team is left or when the map's switch closes the count-down.
    // Without a battle layer as parent nothing freezes it.
    const bool frozen =
        root != nullptr && (root->onlyOneTeamAlive() || root->getMapLayer()->getSwitches().closeGameCountdown);
    show(countdown.step(step, frozen));
}

void CountDownTimeView::show(BattleCountdown::Tick tick)
{
    // A time-over tick also passes the next test, so the final second is painted along with the
    // picture.
    if (tick == BattleCountdown::Tick::kTimeOver) {
        showLoseViewAnim();
    }
    if (tick != BattleCountdown::Tick::kSame) {
        showTime(static_cast<float>(countdown.getShownSecond()));
    }
}

void CountDownTimeView::showTime(float time)
{
    // Rounding up keeps a started second on show: 89.2 becomes 90, shown as 01:30. -0.5 becomes 0,
    // while -5 is dropped by the check below.
    const int whole = static_cast<int>(std::ceil(time));
    const int minutes = whole / 60;
    const int seconds = whole % 60;
    if (minutes < 0 || seconds < 0) {
        return;
    }
    // The swap comes before the digits are set, so that they go to the labels now on show. `red`
    // keeps it from happening twice if second 30 is shown again.
    if (minutes == 0 && seconds == kRedFrom && !red) {
        switchToRed();
    }
    minutesLabel->setStringValue(twoDigits(minutes));
    secondsLabel->setStringValue(twoDigits(seconds));
    if (minutes == 0 && seconds <= kRedFrom) {
        pulse();
    }
}

// New labels of the red digits in the place of the old ones.
void CountDownTimeView::switchToRed()
{
    red = true;
    // Going through pointers to the members makes secondsLabel and minutesLabel themselves end up
    // at the new labels. Position and name are copied while the old label is still in the tree, as
    // its parent may hold the last reference.
    for (LabelAtlas** label : {&secondsLabel, &minutesLabel}) {
        LabelAtlas* redLabel = LabelAtlas::create();
        redLabel->setPosition((*label)->getPosition());
        redLabel->setProperty("", "ui/battle_time_view/red_number.png", 25, 34, "0");
        redLabel->setName((*label)->getName());
        (*label)->removeFromParent();
        *label = redLabel;
        timeBackground->addChild(redLabel);
    }
    pointImage->loadTexture("ui/battle_time_view/red_point.png");
}

void CountDownTimeView::pulse()
{
    // Both pulses last 0.11 s, well within the second before the next one.
    minutesLabel->runAction(
        VLSequence::create(VLScaleTo::create(0.03f, 1.3f), VLScaleTo::create(0.08f, 1.0f), nullptr));
    secondsLabel->runAction(
        VLSequence::create(VLScaleTo::create(0.03f, 1.6f), VLScaleTo::create(0.08f, 1.0f), nullptr));
}

// Display only: the battle's end waits for the counted steps, not for it.
void CountDownTimeView::showLoseViewAnim()
{
    ImageView* background = ImageView::create();
    background->loadTexture("ui/battle_time_view/timeover_bg.png");
    ImageView* picture = ImageView::create();
    picture->loadTexture("ui/battle_time_view/timeover_pic.png");
    background->addChild(picture);
    background->setScale(0);
    background->setPosition(VLPoint(visibleSize().width / 2, visibleSize().height / 2));
    addWidget(background);
    // The picture grows past full size, settles and fades within 2 s, then takes itself off the
    // layer.
    background->runAction(
        VLSequence::create(VLScaleTo::create(0.3f, 1.9f), VLScaleTo::create(0.2f, 1.0f), VLFadeOut::create(1.5f),
                           VLCallFunc::create(background, VL_CALLFUNC_SELECTOR(VLNode::removeFromParent)), nullptr));
}

void CountDownTimeView::afterStep()
{
    if (countdown.afterStep()) {
        timeOver();
    }
}

void CountDownTimeView::timeOver()
{
    if (CBattleLayer* root = battle()) {
        root->onGameOver(BattleCountdown::timeOverWinner(BattleController::current().isMysteryMode()));
    }
}

void CountDownTimeView::setToucheventEnabel(bool shown)
{
    setVisible(shown);
    layoutRoot()->setTouchEnabled(shown);
    // The HUD's fighting-people panel moves into the place the time leaves,
    // once: a second hiding must not push it further along.
    CBattleLayer* root = battle();
    // The flag is set only when there is a HUD to act on, so a hiding that comes before the HUD
    // exists leaves the move to a later one.
    if (!shown && !peopleMoved && root != nullptr && root->getBattleUILayer() != nullptr) {
        peopleMoved = true;
        root->getBattleUILayer()->moveFightingPeopleView();
    }
}

void CountDownTimeView::touchViewEventShow(VLObject*, ui::TouchEventType type)
{
    if (type == ui::TOUCH_EVENT_BEGAN) {
        TipsManager::showTips(LanguageManager::translate("BATTLE_LIMIT_TIPS_FOR_TIME"),
                              VLPoint(1035, visibleSize().height - 160));
    } else if (type == ui::TOUCH_EVENT_ENDED || type == ui::TOUCH_EVENT_CANCELED) {
        TipsManager::hideTips();
    }
}
