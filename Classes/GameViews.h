#pragma once

#include "model/ModelViews.h"
#include "support/VLNotificationSubscription.h"

#include <map>
#include <vector>

namespace vela {
class VLScene;
}

// The game's answer to what the model asks of the views, as far as those
// views exist: alerts and confirm boxes are the tips', the blocking view is
// the application mediator's wait view, the login's scene switches and the
// full-screen animations are the scenes' and the common views'. Of the
// model's pop-up notices it shows the level-up pop-up (the common views')
// and the attribute-change pop-up (the hall's). The rest (pop-ups, effects,
// the hall's other scenes) come with their views; until then a request
// logs and does nothing. The start-up installs one for the whole run. Main
// thread only.
class GameViews : public ModelViews {
public:
    static constexpr float kSceneFadeSeconds = 0.5f;

    GameViews();

    void showAlert(const std::string& text) override;
    void showConfirmBox(const std::string& text, vela::VLObject* owner, ConfirmBoxAnswer answer) override;
    void showNoticeBox(const std::string& text, vela::VLObject* owner, ConfirmBoxAnswer answer,
                       std::function<void()> takenAway) override;
    void setBlockingView(bool shown) override;
    // "createCharacter", "enterGame", "hall", "interlude" (the part due),
    // "interludeOpening" (its opening part again), "login", "pveLoading",
    // "pvpModeChoose", the elite season and the instance-mode chooser with
    // each mode's view (SceneNames); other names log.
    void replaceScene(SceneName scene) override;
    // The scenes of replaceScene, over the running one.
    OverlayId showSceneOverlay(SceneName scene) override;
    // The movement over the running scene at the top z-order (OverlayAnimationView).
    OverlayId playOverlayAnimation(const std::string& armatureFile, const std::string& armature,
                                   const std::string& movement, MovementEvents events) override;
    // The scene and animation overlays; others log.
    void removeOverlay(OverlayId overlay) override;
    void playFullScreenAnimation(const std::string& path, float x, float y, std::function<void()> done) override;
    // GeneralMapInfoPanel without its close button.
    vela::ui::Widget* makeGeneralCard(int templateId) override;
    // The armature cache's preloaded armatures (CacheManager::init).
    void preloadArmatures() override;
    // The hall's layer is in the running scene.
    bool isInHall() const override;
    // Through the platform's close, as every other exit.
    void closeGame() override;
    ~GameViews() override;

private:
    std::vector<vela::VLNotificationSubscription> popups;
    OverlayId lastOverlay = 0;
    std::map<OverlayId, vela::VLNode*> overlays;  // retained: scenes and animations
};
