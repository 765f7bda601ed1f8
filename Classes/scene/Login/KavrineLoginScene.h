#pragma once

#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseTouchSprite.h"
#include "base/BaseView.h"

namespace vela {
class VLScene;
}  // namespace vela

// The login screen of the firm's store channel: the firm's two social
// account kinds as buttons, the automatic login once the scene is shown
// (unless it was opened to switch accounts), and the title screen as soon
// as the platform reports the firm's login. A login that never completes
// leaves it waiting; either button may be pressed again. Main thread only.
//
//     ModelViews::current().replaceScene(SceneNames::kChannelLogin);
class KavrineLoginScene : public BaseView<vela::ui::TouchGroup> {
public:
    // Null when the scene's layer cannot be made.
    static vela::VLScene* scene(bool switchAccount);
    static KavrineLoginScene* create(bool switchAccount);
    const char* viewName() const override { return "KavrineLoginScene"; }

    bool init(bool switchAccount);
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    void update(float elapsed) override;

    void onVBLoginHandler(vela::VLObject* sender, VLTouchEventType type);
    void onYFLoginHandler(vela::VLObject* sender, VLTouchEventType type);

private:
    using vela::ui::TouchGroup::init;
    void addLoginButton(const char* normal, const char* down, float x, VLTouchListener handler);

    bool switchAccount = false;
};
