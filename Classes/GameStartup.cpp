/*
 * Builds the object behind each seam, installs them all, fills the table registry and registers
 * the mediator's routes. The constructor does this in one pass, and the rest of the game then
 * reaches these objects through their interfaces. installInput is a separate, later step because
 * it needs a running director. The destructor stops the mediator, takes the seams back and purges
 * the shared battle controller before the members are destroyed.
 */
#include "GameStartup.h"

#include "GameLoginPlatform.h"
#include "GamePlatformReports.h"
#include "GamePvpViews.h"
#include "GameScriptScenes.h"
#include "GameViews.h"
#include "base/ExitGameKeypadDelegate.h"
#include "base/GameTouchedShowDelegate.h"
#include "battle/config/BattleConfig.h"
#include "battle/net/BattleLayerWar.h"
#include "battle/net/BattleNet.h"
#include "battle/net/BattleRoots.h"
#include "battle/player/LoopbackBattleOrders.h"
#include "battle/script/BattleLuaHooks.h"
#include "battle/view/BattleAudio.h"
#include "battle/view/BattleFigures.h"
#include "battle/view/BattleScreen.h"
#include "battle/view/ModelBattleAchievements.h"
#include "battle/view/ModelBattleTemplates.h"
#include "battle/view/ProfileBattleSession.h"
#include "battle/view/RegistryBattleStatus.h"
#include "common/ConfigManager.h"
#include "common/GameFonts.h"
#include "manager/DataManager.h"
#include "mediator/ApplicationMediator.h"
#include "model/ModelRoutes.h"
#include "model/ModelSeams.h"
#include "model/ModelTables.h"
#include "platform/VLAssert.h"
#include "tips/TipsManager.h"
#include "view/ViewRoutes.h"
#include "view/battlemode/BattleModeStarts.h"
#include "view/formation/FormationBattleStart.h"
#include "view/guide/RookieGuide.h"

// All the members are made before the body installs any of them, so a constructor in this list
// cannot rely on a seam installed below. A new seam needs its member here, its install in the body
// and its withdrawal in the destructor.
GameStartup::GameStartup()
    : views(std::make_unique<GameViews>()),
      pvpViews(std::make_unique<GamePvpViews>()),
      battleStatus(std::make_unique<RegistryBattleStatus>()),
      screen(std::make_unique<BattleScreen>()),
      sound(std::make_unique<BattleAudio>()),
      session(std::make_unique<ProfileBattleSession>()),
      achievements(std::make_unique<ModelBattleAchievements>()),
      figures(std::make_unique<BattleFigures>()),
      storyHooks(std::make_unique<BattleLuaHooks>()),
      templates(std::make_unique<ModelBattleTemplates>()),
      orders(std::make_unique<LoopbackBattleOrders>()),
      tips(std::make_unique<TipsManager>()),
      loginPlatform(std::make_unique<GameLoginPlatform>()),
      platformReports(std::make_unique<GamePlatformReports>()),
      bossRushStarts(std::make_unique<ControllerBattleModeStarts>()),
      formationStarts(std::make_unique<ControllerFormationStart>()),
      roots(std::make_unique<RootsOf<CBattleLayerWar>>()),
      scriptScenes(std::make_unique<GameScriptScenes>())
{
    // This only registers the loaders; no table is read yet.
    registerTableLoaders(DataManager::sharedDataManager()->templateLoaders());
    // The font comes from the configuration, so ConfigManager::init must have run. AppDelegate
    // calls it just before it makes this object.
    GameFonts::mapLayoutFonts(ConfigManager::getInstance()->cjkFont);
    installModelSeams();
    ModelViews::install(views.get());
    PvpViews::install(pvpViews.get());
    BattleStatus::install(battleStatus.get());
    LoginPlatform::install(loginPlatform.get());
    BattleReports::install(platformReports.get());
    // One screen object answers both the battle and the skill presentation, so both seams have to
    // be withdrawn before it is destroyed.
    BattlePresentation::install(screen.get());
    SkillPresentation::install(screen.get());
    BattleTemplates::install(templates.get());
    BattleOrders::install(orders.get());
    BattleSound::install(sound.get());
    BattleSession::install(session.get());
    BattleAchievementModel::install(achievements.get());
    // The figures are shared in the same way by the city and soldier seams.
    CityViews::install(figures.get());
    SoldierViews::install(figures.get());
    BattleScriptHooks::install(storyHooks.get());
    // The controller is a shared instance and no member of this class, so the destructor has to
    // purge it explicitly.
    BattleController::install(CBattleNet::sharedBattleNet());
    BattleRoots::install(roots.get());
    ConfirmBoxPresenter::install(tips.get());
    BattleModeStarts::install(bossRushStarts.get());
    FormationBattleStart::install(formationStarts.get());
    ScriptScenes::install(scriptScenes.get());
    // The guide is a singleton as well: withdrawing it later only clears the seam and destroys
    // nothing here.
    GuideEngine::install(RookieGuide::getInstance());

    // The mediator routes its own overlays; each feature adds its routes.
    ApplicationMediator::start();
    // Both calls need the mediator started above. The check on refused names comes after them, so
    // it also catches a name that the model and the views both claim.
    registerModelRoutes(*ApplicationMediator::getInstance());
    registerViewRoutes(*ApplicationMediator::getInstance());
    // A name registered twice would leave one of its screens or flows unreachable.
    VL_ASSERT(ApplicationMediator::getInstance()->refusedNames().empty(),
              "a route is registered twice (the log names it): the start-up stops");
}

// Kept out of the constructor because the application makes this object before the director has
// its view; applicationDidFinishLaunching calls it right after runWithScene.
void GameStartup::installInput()
{
    ExitGameKeypadDelegate::install();
    GameTouchedShowDelegate::install();
}

// Static and given its registry, so a registry can be filled without making a GameStartup or
// installing any seam.
void GameStartup::registerTableLoaders(TemplateLoaderRegistry& registry)
{
    registerModelTableLoaders(registry);
    registerBattleTableLoaders(registry);
}

// The members outlive this body, so each seam is emptied while the object behind it still exists.
// Leaving out a withdrawal would leave that seam pointing at a destroyed object.
GameStartup::~GameStartup()
{
    // Stopped first, so its routes are gone before the seams are withdrawn.
    ApplicationMediator::stop();
    GuideEngine::install(nullptr);
    ScriptScenes::install(nullptr);
    FormationBattleStart::install(nullptr);
    BattleModeStarts::install(nullptr);
    ConfirmBoxPresenter::install(nullptr);
    // The controller is withdrawn and purged ahead of the roots, the one departure from the strict
    // reverse order: the root layers and the battle's other seams are still installed while it is
    // purged.
    BattleController::install(nullptr);
    // It goes at the process's end, after the director's end purged the engine's caches.
    CBattleNet::purgeSharedBattleNet(false);
    BattleRoots::install(nullptr);
    BattleScriptHooks::install(nullptr);
    SoldierViews::install(nullptr);
    CityViews::install(nullptr);
    BattleAchievementModel::install(nullptr);
    BattleSession::install(nullptr);
    BattleSound::install(nullptr);
    BattleOrders::install(nullptr);
    BattleTemplates::install(nullptr);
    SkillPresentation::install(nullptr);
    BattlePresentation::install(nullptr);
    BattleReports::install(nullptr);
    LoginPlatform::install(nullptr);
    BattleStatus::install(nullptr);
    PvpViews::install(nullptr);
    ModelViews::install(nullptr);
    withdrawModelSeams();
}
