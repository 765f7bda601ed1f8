#include "GameStartup.h"

#include "GameViews.h"
#include "battle/config/BattleConfig.h"
#include "battle/view/BattleAudio.h"
#include "battle/view/BattleScreen.h"
#include "battle/view/ProfileBattleSession.h"
#include "battle/view/RegistryBattleStatus.h"
#include "mediator/ApplicationMediator.h"
#include "model/ModelRoutes.h"
#include "model/ModelSeams.h"
#include "model/proxy/BattleModeProxy.h"

GameStartup::GameStartup()
    : views(std::make_unique<GameViews>()),
      battleStatus(std::make_unique<RegistryBattleStatus>()),
      screen(std::make_unique<BattleScreen>()),
      sound(std::make_unique<BattleAudio>()),
      session(std::make_unique<ProfileBattleSession>())
{
    installModelSeams();
    ModelViews::install(views.get());
    BattleStatus::install(battleStatus.get());
    BattlePresentation::install(screen.get());
    BattleSound::install(sound.get());
    BattleSession::install(session.get());

    // The mediator routes its own overlays; each feature adds its routes.
    ApplicationMediator::start();
    registerModelRoutes(*ApplicationMediator::getInstance());
    // The battle's table of achievements is the boss-rush proxy's to check.
    CBattleConfig::sharedBattleConfigManager()->setAchievementSink([](AchievementConfigs& row) {
        CBattleModeProxy::getInstance()->addConfig(
            {row.AchievementId, row.AchievementType, row.Title, row.TargetValue, row.Description});
    });
}

GameStartup::~GameStartup()
{
    CBattleConfig::sharedBattleConfigManager()->setAchievementSink(nullptr);
    ApplicationMediator::stop();
    BattleSession::install(nullptr);
    BattleSound::install(nullptr);
    BattlePresentation::install(nullptr);
    BattleStatus::install(nullptr);
    ModelViews::install(nullptr);
    withdrawModelSeams();
}
