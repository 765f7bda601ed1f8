#include "GameStartup.h"

#include "GameViews.h"
#include "battle/BattleDataManager.h"
#include "battle/view/BattleScreen.h"
#include "mediator/ApplicationMediator.h"
#include "model/ModelRoutes.h"
#include "model/ModelSeams.h"

GameStartup::GameStartup() : views(std::make_unique<GameViews>()), screen(std::make_unique<BattleScreen>())
{
    installModelSeams();
    ModelViews::install(views.get());
    BattleStatus::install(CBattleDataManager::sharedBattleDataManager());
    BattlePresentation::install(screen.get());

    // The mediator routes its own overlays; each feature adds its routes.
    ApplicationMediator::start();
    registerModelRoutes(*ApplicationMediator::getInstance());
}

GameStartup::~GameStartup()
{
    ApplicationMediator::stop();
    BattlePresentation::install(nullptr);
    BattleStatus::install(nullptr);
    ModelViews::install(nullptr);
    withdrawModelSeams();
}
