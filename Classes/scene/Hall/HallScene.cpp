/*
 * Sets up the hall's buttons, decoration and reminders, and turns taps into notices or scene
 * changes. init builds the layout, the armatures and the flag holders; onEnter registers the
 * observers and two named timers; onEnterTransitionDidFinish raises the touch mask and schedules
 * onTimer, which announces the hall, lowers the mask and runs the guide hand, reminder and sign-in
 * checks. onExit undoes the timers and the mask, and the destructor releases the retained reminder
 * bar and blocker. Whether a module is active is asked of RookieGuideData each time and not cached
 * here; later unlocks arrive as kActivateModule notices.
 */
#include "scene/Hall/HallScene.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "VLDirector.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionInterval.h"
#include "actions/VLActionTransform.h"
#include "base/BaseDelayAutoRemoveTouchLayer.h"
#include "base/BaseRemindFlagDelegate.h"
#include "base/ViewDepths.h"
#include "base/ViewNotices.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/AudioManager.h"
#include "manager/CacheManager.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "manager/ReminderManager.h"
#include "manager/TimerManager.h"
#include "model/ModelNotices.h"
#include "model/ModelViews.h"
#include "model/PopupNotices.h"
#include "model/PveNotices.h"
#include "model/SocialNotices.h"
#include "model/data/ActivityData.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/RookieGuideData.h"
#include "model/data/SignInData.h"
#include "model/proxy/ActivityProxy.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/ModelReactions.h"
#include "model/proxy/RookieGuideProxy.h"
#include "platform/PostLogManager.h"
#include "platform/VLCommon.h"
#include "scene/Hall/HallSceneNotices.h"
#include "view/common/AsynchronousBlockView.h"
#include "view/guide/GuideNotices.h"
#include "view/hall/HallNotices.h"
#include "view/mall/MallNotices.h"
#include "view/pve/PVEView.h"

#include <climits>
#include <cstdlib>

using namespace vela;
using extension::VLArmature;

namespace {

constexpr const char* kClickSound = "sound/notbattle/sound/click/click.mp3";
constexpr const char* kHallMusic = "sound/notbattle/music/space.mp3";
constexpr int kHallFunnelPoint = 9;
constexpr int kTweenEasing = 10000;
constexpr int kMallTab = 2;
constexpr int kMinActionPower = 6;
// This number, kCardShopSection and kWharfModuleLevel only fill in the text of an alert. What lets
// the player through is the module's active state, so changing a number here does not move the
// gate.
constexpr int kPvpModuleLevel = 7;
constexpr int kCardShopSection = 2;
constexpr int kWharfModuleLevel = 10;
constexpr float kPulseSeconds = 3;
constexpr float kPulseScale = 1.1f;
const char* const kPvpModules[] = {"PVP", "RankSports", "PVPFindOpponentMode", "PVPTutorialMode"};

bool isActive(const char* module)
{
    return RookieGuideData::getInstance()->isModuleActived(module);
}

int characterLevel()
{
    return PlayerInfoData::getInstance()->getCharDef().level();
}

bool isGuideRunning()
{
    return ModelReactions::current().isGuideRunning();
}

// Gives whole seconds from the minimum up to the minimum plus the spread less one: a minimum of 5
// and a spread of 10 would give 5 to 14. The remainder needs a spread above zero.
int ambientInterval()
{
    return HallScene::kAmbientMinSeconds + std::rand() % HallScene::kAmbientSpread;
}

void alert(const char* key, int argument)
{
    ModelViews::current().showAlert(LanguageManager::translate(key, argument));
}

// The map of the furthest passed section, at normal difficulty, when the character's level allows it.
bool isFurthestSectionPlayable()
{
    PVEData* pve = PVEData::getInstance();
    const int chapter = pve->getPassedMaxChapter();
    const pb::PveMap* map = pve->getPVEMapByChapterAndSection(chapter, pve->getPassedMaxSectionByChapter(chapter), 0);
    // A missing map counts as not playable. A level equal to the needed one is enough, so 12
    // against 12 passes.
    return map && characterLevel() >= map->needlevel();
}

// The button's text swells and shrinks for ever; an earlier pulse stops first.
void pulseText(ui::Button* button)
{
    ui::Widget* text = button ? button->getChildByName("image_text") : nullptr;
    VL_RETURN_IF(!text, , "HallScene: a mode button without image_text");
    text->stopActionByTag(HallScene::kPulseTag);
    // Three seconds up to 1.1 and three back to 1 make a beat of six. The tag lets a later call
    // find and stop this action; without that, two pulses would work on the scale at once, since
    // updatePVETextState can call this while the PVE button already pulses.
    VLAction* pulse = VLRepeatForever::create(VLSequence::create(VLScaleTo::create(kPulseSeconds, kPulseScale),
                                                                 VLScaleTo::create(kPulseSeconds, 1.0f), nullptr));
    pulse->setTag(HallScene::kPulseTag);
    text->runAction(pulse);
}

}  // namespace

// Shared by all halls of the process. While it is false, onTimer skips the first-seven-day,
// sign-in and announcement step; a visit with the guide running clears it.
bool HallScene::isShowFirstSevenDayView = true;

VLScene* HallScene::scene()
{
    VLScene* scene = VLScene::create();
    if (HallScene* layer = create()) {
        scene->addChild(layer);
    }
    HallSceneNotices::kResetMainPopupPanelMediatorState.post();
    return scene;
}

bool HallScene::isInRunningScene()
{
    VLScene* running = VLDirector::sharedDirector()->getRunningScene();
    VLArray* children = running ? running->getChildren() : nullptr;
    for (unsigned int at = 0; children && at < children->count(); ++at) {
        if (dynamic_cast<HallScene*>(children->objectAtIndex(at))) {
            return true;
        }
    }
    return false;
}

HallScene::~HallScene()
{
    vlReleaseNull(remindBar);
    releaseBlocker();
}

bool HallScene::init()
{
    postViewNotices(false, false);  // the hall says it is up as "HallView" (onTimer)
    ui::ImageView* background = nullptr;
    if (!VLLayer::init() || !loadLayout(kLayout, ViewDepths::kHall.widgetPriority()) || !bind(background, "bg") ||
        !bindButtons()) {
        return false;
    }
    background->loadTexture(kBackground);
    remindBar = RemindBarView::create();
    VL_RETURN_FALSE_IF(!remindBar, "HallScene: no reminder bar");
    // The bar has no parent until showReminderBar adds it, so the scene holds a reference of its
    // own; otherwise the bar would be freed with the autorelease pool before its first use.
    remindBar->retain();
    const VLSize bar = remindBar->getContentSize();
    // The offsets start from the bar's own size: a bar of 200 by 40 goes to (-108, 54), that is
    // -100 - 8 and 20 + 34.
    remindBar->setPosition(VLPoint(-bar.width / 2 - 8, bar.height / 2 + 34));
    addArmatures();
    // Made after bindButtons, since a flag holder takes the bound button. updateRemindFlag uses
    // all three holders without a check, so they must exist before onEnter.
    cardShopFlag = std::make_unique<BaseRemindFlagDelegate>(cardShopButton, VLPoint(64, 12));
    activityCenterFlag = std::make_unique<BaseRemindFlagDelegate>(activityCenterButton, VLPoint(72, 0));
    return true;
}

bool HallScene::bindButtons()
{
    if (!bind(pvpButton, "button_pvp") || !bind(pveButton, "button_pve") || !bind(cardShopButton, "button_card_shop") ||
        !bind(mallButton, "button_mall") || !bind(activityCenterButton, "button_activity_center") ||
        !bind(wharfButton, "button_wharf")) {
        return false;
    }
    pveFlag = std::make_unique<BaseRemindFlagDelegate>(pveButton, VLPoint(90, 10));
    return onTap("button_pvp", [this] { onOpenPVP(); }) && onTap("button_pve", [this] { onOpenPVE(); }) &&
           onTap("button_card_shop", [this] { onOpenCardShop(); }) &&
           onTap("button_mall", [] { ManagerNotices::kShowMallPanel.post(kMallTab); }) &&
           onTap("button_activity_center", [] { HallNotices::kShowActivityCenter.post(nullptr); }) &&
           onTap("button_wharf", [this] { onOpenWharf(); });
}

void HallScene::addArmatures()
{
    struct Ambient {
        const char* file;
        const char* name;
        VLPoint at;
        bool inUiLayer;
        VLArmature** kept;  // a passer-by, hidden until its timer fires
    };
    const Ambient ambients[] = {
        {"Animation/qizi/dachangjing.ExportJson", "dachangjing", {640, 484}, false, nullptr},
        {"Animation/feiji/feiji.ExportJson", "feiji", {635, 496}, false, &helicopter},
        {"Animation/yangguang/yangguang.ExportJson", "yangguang", {600, 686}, false, nullptr},
        {"Animation/feiniao/feiniao.ExportJson", "feiniao", {631, 448}, false, &bird},
        {"Animation/chuan/chuan.ExportJson", "chuan", {900, 698}, false, nullptr},
        {"Animation/yun/yun.ExportJson", "yun", {480, 393}, false, nullptr},
        {"Animation/qiche/qiche.ExportJson", "qiche", {638, 483}, true, nullptr},
    };
    extension::VLArmatureDataManager* data = extension::VLArmatureDataManager::sharedArmatureDataManager();
    for (const Ambient& ambient : ambients) {
        data->addArmatureFileInfo(ambient.file);
        VLArmature* armature = VLArmature::create(ambient.name);
        if (!armature) {
            // A missing armature costs only its own picture. For the two kept ones the pointer
            // stays null, which playAmbient allows for.
            VLLog("HallScene: no armature %s", ambient.name);
            continue;
        }
        armature->setPosition(ambient.at);
        if (ambient.kept) {
            armature->setVisible(false);
            *ambient.kept = armature;
        } else {
            armature->getAnimation()->playWithIndex(0, -1, -1, -1, kTweenEasing);
        }
        VLNode* parent = ambient.inUiLayer ? static_cast<VLNode*>(layoutGroup()) : this;
        parent->addChild(armature, 0);
    }
    data->addArmatureFileInfo("Animation/shouzhi/shouzhi.ExportJson");
    guideHand = VLArmature::create("shouzhi");
    if (guideHand) {
        guideHand->getAnimation()->playWithIndex(0, -1, -1, -1, kTweenEasing);
        guideHand->setVisible(false);
        // Hung on the PVE button, so the hand moves with it. It animates from now on but stays
        // hidden until onTimer, onUpdateHandGuide or onRookieGuideActived shows it.
        pveButton->addNode(guideHand);
    }
}

void HallScene::onEnter()
{
    ModelNotices::kCheckGuideConditionWithKeyword.post("");
    BaseView::onEnter();
    PostLogManager::getInstance()->reportRemain(kHallFunnelPoint);
    addObservers();
    grayInactiveButtons();
    TimerManager* timers = TimerManager::sharedTimerManager();
    // The callbacks capture this, so onExit must remove both timers by the same names. Each timer
    // draws its own random interval, so the two passes do not run in step.
    timers->addTimer(
        kHelicopterTimer, this, [this] { onPlayHelicopterAnimation(); }, ambientInterval(), true);
    timers->addTimer(
        kBirdTimer, this, [this] { onPlayBirdAnimation(); }, ambientInterval(), true);
    updateRemindFlag();
    // While the guide's information is outstanding, a view at the top depth covers the hall. The
    // null check keeps a re-entered hall from adding a second one, and the retain is matched by
    // releaseBlocker.
    if (!RookieGuideProxy::getInstance()->isGuideInfoReceived() && !blocker) {
        blocker = AsynchronousBlockView::create();
        if (blocker) {
            blocker->retain();
            addChild(blocker, INT_MAX);
        }
    }
    CacheManager::getInstance()->removeUnusedCaches();
}

void HallScene::addObservers()
{
    observe(ManagerNotices::kUpdateRemindFlagState, [this] { updateRemindFlag(); });
    observe(HallNotices::kActivityPanelShowPveView, [this] { onOpenPVE(); });
    observe(ManagerNotices::kActivateModule, [this](const char* module) {
        // activateModule takes a std::string, and building one from a null pointer is undefined
        // behaviour, so a notice without a module is dropped here.
        if (module) {
            activateModule(module, true);
        }
    });
    // The toolbar's and the task halo's notices need nothing of the hall itself.
    observe(HallSceneNotices::kShowTaskHalo, [] {});
    observe(ViewNotices::kAddToolbar, [] {});
    observe(ViewNotices::kRemoveToolbar, [] {});
    observe(HallNotices::kUpdateGuideHandInfo, [this] { onUpdateHandGuide(); });
    observe(PveNotices::kUpdateSectionPassRecord, [this] { onUpdateHandGuide(); });
    observe(GuideNotices::kRookieGuideActivated, [this](bool active) { onRookieGuideActived(active); });
    observe(SocialNotices::kShowHallAsynchronousBlockView, [this](bool shown) {
        if (!shown) {
            onShowAsynchronousBlockView();
        }
    });
    observe(ManagerNotices::kUpdatePlayerInfo, [this] { onCharacterLevelChanged(); });
}

void HallScene::grayInactiveButtons()
{
    // The gray look does not replace the gate: the card shop, PVP and wharf handlers ask for their
    // module again on each tap.
    EffectManager::grayComponent(cardShopButton, !isActive("CardShopPanel"));
    EffectManager::grayComponent(pveButton, !isActive("PVE"));
    bool anyPvp = false;
    for (const char* module : kPvpModules) {
        if (isActive(module)) {
            anyPvp = true;
            break;
        }
    }
    EffectManager::grayComponent(pvpButton, !anyPvp);
    EffectManager::grayComponent(wharfButton, !isActive("TranscripCorpseMode"));
}

void HallScene::onEnterTransitionDidFinish()
{
    BaseView::onEnterTransitionDidFinish();
    // Touches wait a moment after the fade, so a tap meant for the last scene does not land here.
    if (BaseDelayAutoRemoveTouchLayer* entryBlock = BaseDelayAutoRemoveTouchLayer::create()) {
        addChild(entryBlock, INT_MAX);
    }
    ManagerNotices::kEnableTouchMask.post(true);
    // Remembers the raised mask, so that lowerTouchMask, called from both onTimer and onExit,
    // lowers it once and does nothing when this scene has not raised it.
    maskRaised = true;
    scheduleOnce([this](float dt) { onTimer(dt); }, 0, "onTimer");
    scheduleOnce([this](float dt) { onScaleTextTimer(dt); }, kScaleTextDelay, "onScaleTextTimer");
    if (AlertProxy::getInstance()->isInlayGem()) {
        ModelNotices::kCheckGuideConditionWithKeyword.post("CAN_ENCHASE_GEM");
    }
}

void HallScene::onTimer(float)
{
    AudioManager::sharedAudioManager()->playBackgroundMusic(kHallMusic, true);
    GuideNotices::kHallSceneEntered.post();
    HallNotices::kShowShortcutBar.post();
    HallNotices::kShowToolBar.post();
    HallNotices::kShowCharacterInfoView.post();
    ViewNotices::kViewShowed.post("HallView");
    lowerTouchMask();
    validateReminderBar();
    if (guideHand) {
        guideHand->setVisible(characterLevel() < kGuideHandLevel && !isGuideRunning());
    }
    if (isShowFirstSevenDayView) {
        checkFirstSevenDayAndSignIn();
    }
}

void HallScene::lowerTouchMask()
{
    if (maskRaised) {
        maskRaised = false;
        ManagerNotices::kEnableTouchMask.post(false);
    }
}

void HallScene::checkFirstSevenDayAndSignIn()
{
    const bool guideRunning = isGuideRunning();
    // During a guide the seven-day request is not sent, and the cleared flag keeps onTimer from
    // calling this method on later visits as long as it stays false. The sign-in check below still
    // runs this time.
    if (guideRunning) {
        isShowFirstSevenDayView = false;
    } else {
        CActivityProxy::getInstance()->sendGetFirstSevenDayPrizeRecord();
    }
    if (!SignInData::getInstance()->isTodayChecked()) {
        PVEData* pve = PVEData::getInstance();
        const bool pastChapterOneFive = pve->getPassedMaxChapter() >= 1 && pve->getPassedMaxSectionByChapter(1) >= 5;
        // Two ways in: section 5 of chapter 1 passed with no guide running, or a sign-in time on
        // record. A player at section 4 who never signed in is shown nothing; one with a recorded
        // time gets the view even during a guide.
        if ((pastChapterOneFive && !guideRunning) || PlayerInfoData::getInstance()->getCharDef().lastsignintime() > 0) {
            HallNotices::kActivityPanelShowSignInView.post();
        }
    }
    PopupNotices::kShowAnnounceBar.post();
}

void HallScene::onScaleTextTimer(float)
{
    for (ui::Button* button : {pveButton, cardShopButton, pvpButton, mallButton, activityCenterButton, wharfButton}) {
        pulseText(button);
    }
}

void HallScene::updatePVETextState()
{
    // Six points of action power and a playable section restart the PVE button's pulse. With 5
    // points nothing is started, and a pulse already running goes on.
    if (PlayerInfoData::getInstance()->getCharDef().actionpower() >= kMinActionPower && isFurthestSectionPlayable()) {
        pulseText(pveButton);
    }
}

void HallScene::onCharacterLevelChanged()
{
    updatePVETextState();
}

void HallScene::updateRemindFlag()
{
    ReminderManager* reminders = ReminderManager::instance();
    cardShopFlag->showRemindFlag(isActive("CardShopPanel") &&
                                 (reminders->isNormalDrawCardFree() || reminders->isAdvanceDrawCardFree()));
    activityCenterFlag->showRemindFlag(ActivityData::getInstance()->isCanGainReward());
    pveFlag->showRemindFlag(AlertProxy::getInstance()->isShowChapterPveStar(0));
}

void HallScene::validateReminderBar()
{
    if (characterLevel() >= kReminderLevel) {
        return;
    }
    ReminderManager* reminders = ReminderManager::instance();
    // All three conditions are evaluated when the table is built, also for modules the loop then
    // skips as inactive.
    const struct {
        ModuleViewFlag flag;
        const char* module;
        bool due;
    } rows[] = {
        {SOLDIER_UPGRADE_REMINDER, "SoldierUpgrade", reminders->isJoinBattleSoldierCanUpgrade()},
        {NEW_FASHION_REMINDER, "FashionPanel", reminders->hasNewFashion()},
        {FASHION_STRENGTHEN_REMINDER, "ManufacturePanel", reminders->hasEquippedFashionCanStrengthen()},
    };
    for (const auto& row : rows) {
        if (!isActive(row.module)) {
            continue;
        }
        if (row.due) {
            showReminderBar(row.flag);
        } else {
            remindBar->removeReminderFlag(row.flag);
        }
    }
}

void HallScene::showReminderBar(ModuleViewFlag flag)
{
    // The bar joins the layout with its first flag; the parent check keeps the widget from being
    // added twice.
    if (!remindBar->getParent()) {
        layoutGroup()->addWidget(remindBar);
    }
    remindBar->pushReminderFlag(flag);
}

void HallScene::activateModule(const std::string& module, bool active)
{
    VLLog("HallScene::activateModule---->module:%s", module.c_str());
    // The active argument counts for the card shop alone; for the wharf and the PVP names the
    // button regains its colour either way. A name that matches none of these changes no button.
    if (module == "CardShopPanel") {
        EffectManager::grayComponent(cardShopButton, !active);
    } else if (module == "TranscripCorpseMode") {
        EffectManager::grayComponent(wharfButton, false);
    } else {
        for (const char* pvp : kPvpModules) {
            if (module == pvp) {
                EffectManager::grayComponent(pvpButton, false);
            }
        }
    }
}

void HallScene::onPlayHelicopterAnimation()
{
    playAmbient(kHelicopterTimer, helicopter);
}

void HallScene::onPlayBirdAnimation()
{
    playAmbient(kBirdTimer, bird);
}

void HallScene::playAmbient(const char* timer, VLArmature* armature)
{
    TimerManager* timers = TimerManager::sharedTimerManager();
    // Re-armed with a fresh random interval before the armature is looked at, so the timer keeps
    // going even without an armature, and the gaps between passes vary.
    timers->resetTimer(timer);
    timers->updateTimer(timer, ambientInterval(), true);
    if (!armature) {
        return;
    }
    if (!armature->getParent()) {
        addChild(armature, 0);
    }
    armature->setVisible(true);
    armature->getAnimation()->playWithIndex(0, -1, -1, 0, kTweenEasing);
}

void HallScene::onRookieGuideActived(bool guideActive)
{
    // A guide that takes over hides the hand and its end shows it again. From kGuideHandLevel on,
    // the hand is left as it is.
    if (guideHand && characterLevel() < kGuideHandLevel) {
        guideHand->setVisible(!guideActive);
    }
}

void HallScene::onShowAsynchronousBlockView()
{
    // The guide's information is in: the blocker goes, once.
    if (!blocker || !blocker->getParent()) {
        return;
    }
    // Removal drops the parent's reference and releaseBlocker the one taken in onEnter. The
    // pointer is null afterwards, so a second notice returns at the check above.
    blocker->removeFromParent();
    releaseBlocker();
}

void HallScene::releaseBlocker()
{
    vlReleaseNull(blocker);
}

void HallScene::onUpdateHandGuide()
{
    // This method can show the hand but does not hide it; that is left to onTimer and
    // onRookieGuideActived. With the sign-in module active, a sign-in still open for today holds
    // the hand back.
    const bool signInPending = isActive("SignInPanel") && !ReminderManager::instance()->isTodayChecked();
    // A section to play points the newcomer at the PVE button, as long as the hand is theirs.
    if (!signInPending && isFurthestSectionPlayable() && guideHand && characterLevel() < kGuideHandLevel &&
        !isGuideRunning()) {
        guideHand->setVisible(true);
    }
}

void HallScene::onExit()
{
    TimerManager* timers = TimerManager::sharedTimerManager();
    timers->removeTimer(kHelicopterTimer);
    timers->removeTimer(kBirdTimer);
    GuideNotices::kHallSceneLeaved.post();
    unscheduleAllSelectors();
    // Gone before its first tick: the mask it raised must not lock the game.
    lowerTouchMask();
    BaseView::onExit();
    CacheManager::getInstance()->removeUnusedCaches();
}

void HallScene::onOpenPVP()
{
    // A locked mode gets the alert and returns before the click sound and the scene change.
    if (!isActive("RankSports")) {
        alert("ACTIVATE_MODULE_LEVEL_ALERT", kPvpModuleLevel);
        return;
    }
    AudioManager::sharedAudioManager()->playSound(kClickSound);
    ModelViews::current().replaceScene(SceneNames::kPvpModeChoose);
}

void HallScene::onOpenPVE()
{
    // Reached from the button and from the kActivityPanelShowPveView notice. The chapter and the
    // normal mode are set in PVEData before the scene is replaced, so that they are in place when
    // the next one is built.
    AudioManager::sharedAudioManager()->playSound(kClickSound);
    PVEData* pve = PVEData::getInstance();
    pve->updateCurrentMaxChapter(false);
    pve->setNormalMode(true);
    ModelViews::current().replaceScene(SceneNames::kPve);
}

void HallScene::onOpenCardShop()
{
    if (!isActive("CardShopPanel")) {
        alert("BUTTON_CROSS_CHAPTER1_SECSION_N", kCardShopSection);
        return;
    }
    MallNotices::kActivityPanelShowDrawCardView.post();
}

void HallScene::onOpenWharf()
{
    if (!isActive("TranscripCorpseMode")) {
        alert("ACTIVATE_MODULE_LEVEL_ALERT", kWharfModuleLevel);
        return;
    }
    // Unlike PVP and PVE this stays in the hall: the panel is asked for by notice and the scene is
    // not replaced.
    HallNotices::kShowTranscriptModePanel.post();
}
