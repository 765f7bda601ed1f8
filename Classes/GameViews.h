#pragma once

#include "model/ModelViews.h"

// The game's answer to what the model asks of the views, as far as those
// views exist: alerts and confirm boxes are the tips', the blocking view is
// the application mediator's wait view, the login's scene switches, the
// level-up pop-up and the full-screen animations are the scenes' and the
// common views', the attribute-change pop-up is the hall's. The rest
// (pop-ups, effects, the hall's other scenes) come with
// their views; until then they keep ModelViews' logged no-op. The start-up
// installs one for the whole run. Main thread only.
class GameViews : public ModelViews {
public:
    void showPopAttributeText(const std::vector<int>& codes, const std::vector<int>& amounts) override;
    void showAlert(const std::string& text) override;
    void showConfirmBox(const std::string& text, vela::VLObject* target, SEL_ConfirmBoxHandler handler) override;
    void setBlockingView(bool shown) override;
    // "createCharacter", "enterGame", "hall", "interlude", "pveLoading" and
    // "pvpModeChoose"; other names log.
    void replaceScene(const std::string& scene) override;
    void playFullScreenAnimation(const std::string& path, float x, float y, std::function<void()> done) override;
    void showLevelUpPopup() override;
    void closeGame() override;
};
