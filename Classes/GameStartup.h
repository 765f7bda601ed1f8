#pragma once

#include <memory>

class BattleAudio;
class BattleFigures;
class BattleScreen;
class ControllerBattleModeStarts;
class ControllerFormationStart;
class BattleLuaHooks;
class CBattleLayerWar;
template <typename War>
class RootsOf;
class GameLoginPlatform;
class GamePlatformReports;
class GamePvpViews;
class GameScriptScenes;
class GameViews;
class LoopbackBattleOrders;
class ModelBattleAchievements;
class ModelBattleTemplates;
class ProfileBattleSession;
class RegistryBattleStatus;
class TemplateLoaderRegistry;
class TipsManager;

// Every seam between the game's layers, installed in one place and in one
// style (an interface of InstalledSeam, whose members do nothing but log
// while nothing is installed):
//   within the model   ModelLookups, ModelReactions, SocialMarks (the
//                      model's own answers)
//   managers -> model  PlayerWealth, ReminderSource (the player's record)
//   model -> views     ModelViews (GameViews), PvpViews (GamePvpViews)
//   model -> battle    BattleStatus (RegistryBattleStatus)
//   model -> platform  LoginPlatform (GameLoginPlatform)
//   battle -> platform BattleReports (GamePlatformReports: the PVE
//                      battles' analytics and the story's funnel points)
//   battle -> views    BattlePresentation (BattleScreen), BattleSound
//                      (BattleAudio), BattleSession (ProfileBattleSession),
//                      BattleAchievementModel (ModelBattleAchievements),
//                      CityViews and SoldierViews (BattleFigures, drawing on
//                      the map layer the battle shows them) and
//                      BattleScriptHooks (BattleLuaHooks, the story script
//                      of the running battle); the battle's controller
//                      (CBattleNet) answers BattleController and plays its
//                      battles on the root layer (BattleRoots:
//                      RootsOf<CBattleLayerWar>)
//   managers -> tips   ConfirmBoxPresenter (TipsManager)
//   views -> battle    BattleModeStarts (ControllerBattleModeStarts) and
//                      FormationBattleStart (ControllerFormationStart),
//                      the battle controller's starts by mode, which the
//                      views' tests record in its place
//   scripts -> scenes ScriptScenes (GameScriptScenes: the director's
//                      switches as scripts call them go to SceneManager)
//   views <- anyone    the application mediator, with every feature's routes
//   player -> game     the back key's exit confirmation and the tap ripple,
//                      registered with the director once it runs a scene
//                      (installInput); they go with the director
// It also puts the table loaders of the model and the battle in the shared
// data manager's registry (the tables load later, when the manager runs it).
// The game's application holds one from its construction to its
// destruction; destroying it withdraws every seam in the reverse order.
// Main thread only; one at a time.
//
//     GameStartup startup;   // after the configuration is read
//     ...                    // the director runs its first scene
//     startup.installInput();
//     ...                    // the game runs
//                            // ~GameStartup: every seam withdrawn
class GameStartup {
public:
    GameStartup();
    ~GameStartup();
    GameStartup(const GameStartup&) = delete;
    GameStartup& operator=(const GameStartup&) = delete;

    // Registers the back key's exit confirmation and the tap ripple with the
    // director's dispatchers, which keep them until the director ends. Once,
    // after the director has its view and first scene.
    void installInput();

    // Puts every table loader of the program in `registry`: the model's and the battle's.
    static void registerTableLoaders(TemplateLoaderRegistry& registry);

private:
    std::unique_ptr<GameViews> views;
    std::unique_ptr<GamePvpViews> pvpViews;
    std::unique_ptr<RegistryBattleStatus> battleStatus;
    std::unique_ptr<BattleScreen> screen;
    std::unique_ptr<BattleAudio> sound;
    std::unique_ptr<ProfileBattleSession> session;
    std::unique_ptr<ModelBattleAchievements> achievements;
    std::unique_ptr<BattleFigures> figures;
    std::unique_ptr<BattleLuaHooks> storyHooks;
    std::unique_ptr<ModelBattleTemplates> templates;
    std::unique_ptr<LoopbackBattleOrders> orders;
    std::unique_ptr<TipsManager> tips;
    std::unique_ptr<GameLoginPlatform> loginPlatform;
    std::unique_ptr<GamePlatformReports> platformReports;
    std::unique_ptr<ControllerBattleModeStarts> bossRushStarts;
    std::unique_ptr<ControllerFormationStart> formationStarts;
    std::unique_ptr<RootsOf<CBattleLayerWar>> roots;
    std::unique_ptr<GameScriptScenes> scriptScenes;
};
