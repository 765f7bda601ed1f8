#include "GameStartup.h"

#include "GameViews.h"
#include "battle/BattleScriptHooks.h"
#include "battle/city/CityView.h"
#include "battle/config/BattleConfig.h"
#include "battle/player/LoopbackBattleOrders.h"
#include "battle/soldier/SoldierView.h"
#include "battle/view/BattleAudio.h"
#include "battle/view/BattleScreen.h"
#include "battle/view/ModelBattleTemplates.h"
#include "battle/view/ProfileBattleSession.h"
#include "battle/view/RegistryBattleStatus.h"
#include "manager/DataManager.h"
#include "mediator/ApplicationMediator.h"
#include "model/ModelRoutes.h"
#include "model/ModelSeams.h"
#include "model/ModelTables.h"
#include "model/proxy/BattleModeProxy.h"
#include "tips/TipsManager.h"
#include "view/ViewRoutes.h"

GameStartup::GameStartup()
    : views(std::make_unique<GameViews>()),
      battleStatus(std::make_unique<RegistryBattleStatus>()),
      screen(std::make_unique<BattleScreen>()),
      sound(std::make_unique<BattleAudio>()),
      session(std::make_unique<ProfileBattleSession>()),
      templates(std::make_unique<ModelBattleTemplates>()),
      orders(std::make_unique<LoopbackBattleOrders>()),
      scriptHooks(std::make_unique<BattleScriptHooks>()),
      cityViews(std::make_unique<CityViews>()),
      soldierViews(std::make_unique<SoldierViews>()),
      tips(std::make_unique<TipsManager>())
{
    registerTableLoaders(DataManager::sharedDataManager()->templateLoaders());
    installModelSeams();
    ModelViews::install(views.get());
    BattleStatus::install(battleStatus.get());
    BattlePresentation::install(screen.get());
    SkillPresentation::install(screen.get());
    BattleTemplates::install(templates.get());
    BattleOrders::install(orders.get());
    // Until the battle's script host and its pictures of cities and units
    // exist, their seams give their empty answers.
    BattleScriptHooks::install(scriptHooks.get());
    CityViews::install(cityViews.get());
    SoldierViews::install(soldierViews.get());
    BattleSound::install(sound.get());
    BattleSession::install(session.get());
    ConfirmBoxPresenter::install(tips.get());

    // The mediator routes its own overlays; each feature adds its routes.
    ApplicationMediator::start();
    registerModelRoutes(*ApplicationMediator::getInstance());
    registerViewRoutes(*ApplicationMediator::getInstance());
    // The battle's table of achievements is the boss-rush proxy's to check.
    CBattleConfig::sharedBattleConfigManager()->setAchievementSink([](AchievementConfigs& row) {
        CBattleModeProxy::getInstance()->addConfig(
            {row.AchievementId, row.AchievementType, row.Title, row.TargetValue, row.Description});
    });
}

void GameStartup::registerTableLoaders(TemplateLoaderRegistry& registry)
{
    registerModelTableLoaders(registry);
    registerBattleTableLoaders(registry);
}

GameStartup::~GameStartup()
{
    CBattleConfig::sharedBattleConfigManager()->setAchievementSink(nullptr);
    ApplicationMediator::stop();
    ConfirmBoxPresenter::install(nullptr);
    BattleSession::install(nullptr);
    BattleSound::install(nullptr);
    SoldierViews::install(nullptr);
    CityViews::install(nullptr);
    BattleScriptHooks::install(nullptr);
    BattleOrders::install(nullptr);
    BattleTemplates::install(nullptr);
    SkillPresentation::install(nullptr);
    BattlePresentation::install(nullptr);
    BattleStatus::install(nullptr);
    ModelViews::install(nullptr);
    withdrawModelSeams();
}
