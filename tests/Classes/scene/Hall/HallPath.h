#pragma once

#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UITextField.h"
#include "VLDirector.h"
#include "base/ViewNotices.h"
#include "battle/net/BattleNet.h"
#include "common/ConfigManager.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/login/LoginManager.h"
#include "model/login/ZoneManager.h"
#include "platform/PlatformManager.h"
#include "scene/CreateCharacter/CreateCharacterScene.h"
#include "scene/EnterGame/EnterGameScene.h"
#include "scene/Hall/HallScene.h"
#include "scene/Interlude/InterludeAnimationScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vela::test {

// The player's way into the hall on the view stage, against the local game
// server at `httpPort`: the title's login, character creation, the
// interlude and the first battle.

// The scene's layer of that class once it runs (past its fade), or null.
template <typename Layer>
Layer* running()
{
    VLScene* scene = VLDirector::sharedDirector()->getRunningScene();
    VLArray* children = scene ? scene->getChildren() : nullptr;
    for (unsigned int at = 0; children && at < children->count(); ++at) {
        if (auto* layer = dynamic_cast<Layer*>(children->objectAtIndex(at))) {
            return layer;
        }
    }
    return nullptr;
}

// The title screen logs the account into the recommended zone.
inline void logInFromTheTitle(ViewStage& stage, int httpPort, const std::string& account)
{
    ConfigManager::getInstance()->useServer("127.0.0.1", httpPort);
    ZoneManager::getInstance()->init();
    // The store's login (no store answers here) and the account logInNewPlayer verified with.
    PlatformManager::getInstance()->setPlatformUID(account);
    LoginManager::getInstance()->setAccount(account, "secret");
    VLDirector::sharedDirector()->replaceScene(EnterGameScene::scene());
    ASSERT_TRUE(stage.stepUntil([] { return running<EnterGameScene>() != nullptr; }));
    EnterGameScene* title = running<EnterGameScene>();
    ASSERT_TRUE(
        stage.stepUntil([title] { return title->layoutRoot() && LoginManager::getInstance()->getZoneId() != 0; }));
    stage.stepSeconds(4.0f);  // the title's animation and fade, then the announcements
    ViewNotices::kRookieGuideAutoRemoveView.post();
    stage.step();
    stage.tap(ViewStage::widget(title, "enter_game"));
}

// The hall runs, its guide's information has arrived and its blocker is gone.
inline bool hallReady(ViewStage& stage)
{
    return stage.stepUntil([] {
        HallScene* hall = running<HallScene>();
        return hall && !hall->blockingView();
    });
}

// A new account from the title on: character creation with the server's
// proposed name, the interlude's opening, the first story battle (its short
// count-down ends it), the second part brought back by its result, skipped,
// then the hall. The stage's frames take no real time: `letTimePass` moves
// the server's clock on by so many seconds (LocalGameServer::letTimePass)
// while the battle runs, which the server's replay of it takes.
inline void playTheNewCharactersWayIntoTheHall(ViewStage& stage, int httpPort, const std::string& account,
                                               const std::function<void(int)>& letTimePass)
{
    logInFromTheTitle(stage, httpPort, account);
    ASSERT_TRUE(stage.stepUntil([] { return running<CreateCharacterScene>() != nullptr; }));
    CreateCharacterScene* creation = running<CreateCharacterScene>();
    ASSERT_TRUE(stage.stepUntil([creation] {
        return !std::string(
                    static_cast<ui::TextField*>(ViewStage::widget(creation, "textfield_name"))->getStringValue())
                    .empty();
    })) << "the server proposed a name";
    stage.stepSeconds(0.5f);
    stage.tap(ViewStage::widget(creation, "enter_game"));

    ASSERT_TRUE(stage.stepUntil([] { return running<InterludeAnimationScene>() != nullptr; }));
    EXPECT_FALSE(InterludeAnimationScene::isFirstTimePlayOver) << "the opening part";
    CBattleNet* net = CBattleNet::sharedBattleNet();
    ASSERT_TRUE(stage.stepUntil([net] { return net->getBattleRoot() != nullptr; })) << "the opening ends in the battle";
    letTimePass(30);  // the first fight's 15 s count-down and its time-over
    EXPECT_TRUE(net->isNewbie());
    EXPECT_TRUE(InterludeAnimationScene::isFirstTimePlayOver);
    ASSERT_TRUE(stage.stepUntil([net] { return net->getBattleRoot() == nullptr; })) << "the count-down ends it";
    ASSERT_TRUE(stage.stepUntil([] { return running<InterludeAnimationScene>() != nullptr; })) << "the second part";
    EXPECT_EQ(running<HallScene>(), nullptr);
    stage.tap(VLPoint(1168, 720 - 48));  // its skip button
    ASSERT_TRUE(hallReady(stage)) << "the second part hands over to the hall";
}

}  // namespace vela::test
