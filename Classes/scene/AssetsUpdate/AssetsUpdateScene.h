#pragma once

#include "base/ViewLayout.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"
#include "support/VLNotificationSubscription.h"

#include <string>
#include <vector>

namespace vela {
class VLArray;
class VLScene;
class VLSprite;
namespace ui {
class Label;
class LoadingBar;
}  // namespace ui
}  // namespace vela
class UpdateManager;
struct AssetsUpdateProgressInfo;

// The second scene of every start, after the logo: a progress screen while
// the update manager checks for and installs new resources (three pictures
// taking turns every 10 s, the bar with its cursor, the download speed),
// then the loading of the configuration, every template table, the
// tutorial files and the language's extension package, the announcement
// and zone-list requests, and the next scene through a 0.5 s fade: the
// login scene on a debug build or the channel "beta_publisher", else the
// enter-game scene (both made by the makers the program sets). A table,
// tutorial file or extension package that does not load stops the scene
// there with a message box naming it. Main thread only.
//
//     AssetsUpdateScene::setSceneMakers(&LoginScene::scene, &EnterGameScene::scene);
//     SceneManager::getInstance()->replaceScene(AssetsUpdateScene::scene());
class AssetsUpdateScene : public vela::VLLayer {
public:
    using SceneMaker = vela::VLScene* (*)();
    static void setSceneMakers(SceneMaker login, SceneMaker enterGame);
    // Whether the login scene follows (else the enter-game scene).
    static bool nextIsLogin();

    static vela::VLScene* scene();
    static AssetsUpdateScene* create();
    ~AssetsUpdateScene() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void onAssetsUpdateProgress(const AssetsUpdateProgressInfo* info);
    void onAssetsUpdateCompleted();
    void onAssetsExtractAtFirstInstall();
    void onRefreshCurrentDownloadSpeedInfo(float elapsed);
    void onLoopPlayPicture(float elapsed);
    void updateTime(float elapsed);
    void onRemoveLastPicture();

    static constexpr const char* kLayoutFile = "ui/assets_update.json";
    static constexpr const char* kLoopPictureFormat = "ui_background/assets_update_loop_picture_%d.jpg";
    static constexpr int kPictureCount = 3;
    static constexpr float kBarWidth = 1280;

private:
    // The configuration, the tables, the tutorial, the extension texts and
    // the requests; false (after the message box) when one is missing.
    bool loadGameData();
    void addEffects();

    ViewLayout layout;
    vela::ui::Label* infoLabel = nullptr;
    vela::ui::Label* tipsLabel = nullptr;
    vela::ui::Label* speedLabel = nullptr;
    UpdateManager* updateManager = nullptr;
    vela::ui::LoadingBar* progressBar = nullptr;
    std::vector<vela::VLSprite*> pictures;  // retained
    int pictureIndex = -1;
    vela::VLSprite* currentPicture = nullptr;
    vela::VLSprite* nextPicture = nullptr;
    vela::VLNode* barEffect = nullptr;
    vela::VLNode* cursorEffect = nullptr;
    double lastDownloadedBytes = 0;
    int countdown = 30;
    int spotNum = 3;
    std::vector<vela::VLNotificationSubscription> observations;

    static SceneMaker loginMaker;
    static SceneMaker enterGameMaker;
};
