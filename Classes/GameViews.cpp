/*
 * Carries out what the model asks of the screen: scene changes, overlays, boxes, full-screen
 * animations and pop-ups. A scene is asked for by name and made through a table of functions; it
 * then either replaces the running scene through the scene manager or is laid over it. An overlay
 * is retained and kept under an id until removeOverlay or the destructor lets it go. The pop-ups
 * come from notices subscribed to in the constructor. Whatever is laid over the screen needs a
 * running scene, so that is tested first.
 */
#include "GameViews.h"

#include "VLDirector.h"
#include "battle/layer/ui/AchievementLayer.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/CacheManager.h"
#include "manager/SceneManager.h"
#include "manager/ViewManager.h"
#include "model/PopupNotices.h"
#include "platform/PlatformManager.h"
#include "scene/CreateCharacter/CreateCharacterScene.h"
#include "scene/EnterGame/EnterGameScene.h"
#include "scene/Hall/HallScene.h"
#include "scene/Interlude/InterludeAnimationScene.h"
#include "scene/Login/KavrineLoginScene.h"
#include "scene/Login/LoginScene.h"
#include "scene/Login/RegisterView.h"
#include "scene/PVP/PVPModeChooseView.h"
#include "tips/ItemDropEffect.h"
#include "tips/TipsManager.h"
#include "view/activity/EarnGoldView.h"
#include "view/battlemode/BossRushModeView.h"
#include "view/battlemode/GeneralBattleModeView.h"
#include "view/battlemode/StreetOverlordModeView.h"
#include "view/common/CharacterLevelUpPopupPanel.h"
#include "view/common/FullScreenAnimationView.h"
#include "view/common/OverlayAnimationView.h"
#include "view/elite/AshvaneModeView.h"
#include "view/general/GeneralMapInfoPanel.h"
#include "view/hall/PopTextManager.h"
#include "view/pve/ClimbingTowerPanel.h"
#include "view/pve/CorpseModeView.h"
#include "view/pve/PVEView.h"
#include "view/pve/PveLoadingView.h"
#include "view/pve/SatanSealPanel.h"
#include "view/pve/TranscripModeChoseView.h"
#include "view/pvp/PVPFindOpponentModeView.h"

#include <climits>
#include <map>
#include <string>

using namespace vela;

namespace {

constexpr int kEliteModeZOrder = 100;
// In seconds, for the switch to the elite season only; the other named scenes take
// SceneManager::kFadeSeconds.
constexpr float kEliteSeasonFade = 0.2f;

// Null while the director runs no scene, so each caller tests it before adding a child.
VLScene* runningScene()
{
    return VLDirector::sharedDirector()->getRunningScene();
}

void showLevelUpPopup()
{
    CharacterLevelUpPopupPanel* panel = CharacterLevelUpPopupPanel::create();
    VL_RETURN_IF(!panel || !runningScene(), , "no level-up pop-up");
    // INT_MAX is the highest depth there is, so no sibling can be placed above the panel by its z
    // order.
    runningScene()->addChild(panel, INT_MAX);
}

// The model's rewards fall over the running scene and take themselves away,
// above the pop-up that gave them (a collected task's panel), whose frame
// would hide their words.
void showDropItems(const PopupNotices::ItemDrop* drop)
{
    using Item = PopupNotices::DropItem;
    ItemDropEffect* effect = ItemDropEffect::create(drop->touchPriority);
    VL_RETURN_IF(!effect || !runningScene(), , "no drop effect");
    runningScene()->addChild(effect, ViewDepths::kTips.zOrder);
    for (const Item& item : drop->items) {
        // There is no default case: an item of a kind not listed here drops nothing, and the rest
        // still fall. A new kind needs its own case.
        switch (item.kind) {
        case Item::GOLD:
            effect->dropGold(item.count);
            break;
        case Item::MONEY:
            effect->dropMoney(item.count);
            break;
        case Item::EXPERIENCE:
            effect->dropExperience(item.count);
            break;
        case Item::ACTION_POWER:
            effect->dropActionPower(item.count);
            break;
        case Item::RANK_SPORTS_EXPERIENCE:
            effect->dropRankSportsExp(item.count);
            break;
        case Item::GOODS:
            effect->dropGoods(item.name.c_str(), item.iconFile.c_str(), item.count, item.quality);
            break;
        }
    }
    // Played once, after all the items have been handed over, so they belong to one effect with
    // one starting point and one fall height.
    effect->playEffect(drop->from, drop->fallHeight);
}

// The interlude from its opening part, which starts the first battle anew.
VLScene* interludeOpening()
{
    // The flag has to be cleared before the scene is made. The plain kInterlude entry makes the
    // same scene but leaves the flag as it stands.
    InterludeAnimationScene::isFirstTimePlayOver = false;
    return InterludeAnimationScene::scene();
}

VLScene* channelLogin()
{
    // The table below holds functions without parameters, so a scene that takes an argument needs
    // a small wrapper such as this one.
    return KavrineLoginScene::scene(true);
}

// The mode choice with the elite season's mode view over it.
VLScene* eliteSeason()
{
    VLScene* scene = PVPModeChooseView::scene();
    if (AshvaneModeView* view = AshvaneModeView::create()) {
        scene->addChild(view, kEliteModeZOrder);
    }
    return scene;
}

// The mode choice with the opponent search over it, as its button opens it.
VLScene* findOpponent()
{
    VLScene* scene = PVPModeChooseView::scene();
    if (PVPFindOpponentModeView* view = PVPFindOpponentModeView::create()) {
        scene->addChild(view);
    }
    return scene;
}

// The instance-mode chooser with a mode's view over it, as its card opens it.
template <typename ModeView>
VLScene* instanceMode()
{
    VLScene* scene = TranscripModeChoseView::scene();
    // When the view cannot be made the chooser is returned alone, so the player still reaches a
    // usable scene. A mode fits this template when it has a static create() returning a node.
    if (ModeView* view = ModeView::create()) {
        scene->addChild(view);
    }
    return scene;
}

// A new scene of that name; null for a name no scene has.
VLScene* sceneNamed(const std::string& scene)
{
    // Built once, at the first call. It holds functions rather than scenes, so nothing is made
    // until its name is asked for. Names must differ: the map keeps the first entry of a name and
    // ignores a later one.
    static const std::map<std::string, VLScene* (*)()> kScenes = {
        {SceneNames::kCreateCharacter.name, &CreateCharacterScene::scene},
        {SceneNames::kEnterGame.name, &EnterGameScene::scene},
        {SceneNames::kHall.name, &HallScene::scene},
        {SceneNames::kInterlude.name, &InterludeAnimationScene::scene},
        {SceneNames::kInterludeOpening.name, &interludeOpening},
        {SceneNames::kLogin.name, &LoginScene::scene},
        {SceneNames::kPve.name, &PVEView::scene},
        {SceneNames::kPveLoading.name, &CPveLoadingView::scene},
        {SceneNames::kPvpModeChoose.name, &PVPModeChooseView::scene},
        {SceneNames::kFindOpponent.name, &findOpponent},
        {SceneNames::kEliteSeason.name, &eliteSeason},
        {SceneNames::kInstanceModes.name, &TranscripModeChoseView::scene},
        {SceneNames::kClimbingTower.name, &instanceMode<ClimbingTowerPanel>},
        {SceneNames::kLiveSeal.name, &instanceMode<SatanSealPanel>},
        {SceneNames::kEarnGold.name, &instanceMode<EarnGoldView>},
        {SceneNames::kCorpseMode.name, &instanceMode<CorpseModeView>},
        {SceneNames::kGeneralMode.name, &instanceMode<CGeneralBattleModeView>},
        {SceneNames::kBossRush.name, &instanceMode<CBossRushModeView>},
        {SceneNames::kStreetRush.name, &instanceMode<StreetOverlordModeView>},
        {SceneNames::kRegister.name, &RegisterView::scene},
        {SceneNames::kChannelLogin.name, &channelLogin},
    };
    const auto found = kScenes.find(scene);
    // The function runs anew at each call, so asking twice for the hall makes two separate scenes.
    return found == kScenes.end() ? nullptr : found->second();
}

}  // namespace

// Subscribes to the four pop-up notices and keeps the subscriptions in the popups member. The
// handlers capture nothing, so they work without this object's state.
GameViews::GameViews()
{
    using namespace PopupNotices;
    popups.push_back(kShowPopAttributeText.observe([](const AttributeChanges* changes) {
        PopTextManager::sharedPopTextManager()->popAttributeText(changes->codes, changes->amounts);
    }));
    popups.push_back(kShowLevelUpPopup.observe(&showLevelUpPopup));
    popups.push_back(kShowDropItems.observe(&showDropItems));
    popups.push_back(kShowBattleAchievement.observe([](const AchievementReached* reached) {
        AchievementLayer::showAnimation(reached->title, reached->description);
    }));
}

void GameViews::showAlert(const std::string& text)
{
    TipsManager::showAlert(text);
}

// Goes through the installed presenter, not to TipsManager directly, so whatever is installed on
// that seam answers. showAlert above calls TipsManager itself and does not depend on the seam.
void GameViews::showConfirmBox(const std::string& text, VLObject* owner, ConfirmBoxAnswer answer)
{
    ConfirmBoxPresenter::current().showAlertBox(text, owner, std::move(answer));
}

void GameViews::showNoticeBox(const std::string& text, VLObject* owner, ConfirmBoxAnswer answer,
                              std::function<void()> takenAway)
{
    ConfirmBoxPresenter::current().showNoticeBox(text, owner, std::move(answer), std::move(takenAway));
}

void GameViews::setBlockingView(bool shown)
{
    ViewManager::showAsynchronousBlockView(shown);
}

void GameViews::replaceScene(SceneName scene)
{
    VLScene* made = sceneNamed(scene.name);
    if (made == nullptr) {
        // A name missing from the table falls back to the interface's own member, and the running
        // scene stays.
        ModelViews::replaceScene(scene);
        return;
    }
    // Compared as a std::string, so the characters decide and not the addresses of the two names.
    const bool elite = scene.name == std::string(SceneNames::kEliteSeason.name);
    SceneManager::getInstance()->replaceScene(made, elite ? kEliteSeasonFade : SceneManager::kFadeSeconds);
}

// Lays a whole scene over the running one as its child. The scene manager is not involved, so the
// scene beneath stays the running one and is uncovered again by removeOverlay. Returns the id to
// remove it with, or 0 when there is no running scene.
ModelViews::OverlayId GameViews::showSceneOverlay(SceneName scene)
{
    VL_RETURN_IF(runningScene() == nullptr, 0, "no scene to show %s over", scene.name);
    VLScene* made = sceneNamed(scene.name);
    if (made == nullptr) {
        return ModelViews::showSceneOverlay(scene);
    }
    // The parent's hold ends when the running scene goes away. This extra one keeps the pointer in
    // the map valid until removeOverlay or the destructor releases it.
    made->retain();
    runningScene()->addChild(made, INT_MAX);
    // Incremented before use, so the id stored and the id returned are the same: with lastOverlay
    // at 4, the new overlay is stored under 5 and 5 is returned.
    overlays[++lastOverlay] = made;
    return lastOverlay;
}

// Shares the ids and the map with showSceneOverlay, so removeOverlay takes away either kind. It
// returns 0 without a running scene or when the view cannot be made, and in both cases nothing is
// stored or retained.
ModelViews::OverlayId GameViews::playOverlayAnimation(const std::string& armatureFile, const std::string& armature,
                                                      const std::string& movement, MovementEvents events)
{
    VL_RETURN_IF(runningScene() == nullptr, 0, "no scene to play %s over", movement.c_str());
    OverlayAnimationView* view = OverlayAnimationView::create(armatureFile, armature, movement, std::move(events));
    if (view == nullptr) {
        return 0;
    }
    view->retain();
    runningScene()->addChild(view, INT_MAX);
    overlays[++lastOverlay] = view;
    return lastOverlay;
}

// An id that is unknown, already removed or 0 from a failed showing is not in the map and goes to
// the interface's own member.
void GameViews::removeOverlay(OverlayId overlay)
{
    const auto found = overlays.find(overlay);
    if (found == overlays.end()) {
        ModelViews::removeOverlay(overlay);
        return;
    }
    VLNode* shown = found->second;
    // The node is copied out first because erasing invalidates the iterator. With the entry gone
    // before the node leaves its parent, a second request for the same id made during the removal
    // finds nothing and cannot release twice.
    overlays.erase(found);
    shown->removeFromParent();
    // Balances the retain from the showing; the node may be destroyed here, so it must not be used
    // afterwards.
    shown->release();
}

GameViews::~GameViews()
{
    // Overlays that were never removed still carry their retain. The loop leaves the map itself
    // untouched, so the iteration stays valid.
    for (const auto& [id, shown] : overlays) {
        shown->removeFromParent();
        shown->release();
    }
}

// On failure done runs at once, before this returns, so a caller must have its own state ready
// before the call. Otherwise it runs when the view reports its end.
void GameViews::playFullScreenAnimation(const std::string& path, float x, float y, std::function<void()> done)
{
    FullScreenAnimationView* view = FullScreenAnimationView::create(path, x, y);
    if (!view || !runningScene()) {
        VLLog("no full-screen animation %s", path.c_str());
        if (done) {
            done();  // what follows the animation still follows
        }
        return;
    }
    // Attached before the view joins the scene, so the completion cannot be missed.
    view->addOnCompleteEventListener(std::move(done));
    runningScene()->addChild(view, 0);
}

// Nothing here retains the card or adds it to a scene; that is left to the caller, who must also
// expect null when the panel cannot be made.
vela::ui::Widget* GameViews::makeGeneralCard(int templateId)
{
    GeneralMapInfoPanel* card = GeneralMapInfoPanel::create(templateId);
    if (card) {
        card->hideCloseButton(false);
    }
    return card;
}

void GameViews::preloadArmatures()
{
    CacheManager::getInstance()->init();
}

bool GameViews::isInHall() const
{
    // The same question GamePvpViews::isInHall asks, so the two seams give the same answer.
    return HallScene::isInRunningScene();
}

void GameViews::closeGame()
{
    PlatformManager::getInstance()->closeGame();
}
