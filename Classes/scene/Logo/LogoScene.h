#pragma once

#include "layers_scenes_transitions_nodes/VLLayer.h"

#include <string>

namespace vela {
class VLScene;
class VLSprite;
}  // namespace vela

// The first scene of a normal start: on white, the channel's logo (channel
// "qv" only, for 1.5 s), then the maker's logo fading in and out, then the
// scene that checks for resource updates, through a 0.5 s fade. Touches do
// not skip it. Main thread only.
//
//     director->runWithScene(LogoScene::scene());
class LogoScene : public vela::VLLayer {
public:
    // How long each step lasts, by channel name.
    struct Timing {
        bool channelLogo;  // "Logo/qv_logo.png" first, for kChannelLogoSeconds
        float fade;        // the maker's logo fades in, then out, this long each
        float untilNext;   // from the maker's logo to the next scene
    };
    static Timing timingFor(const std::string& channel);

    // Makes the scene the logo hands over to (the asset-update scene).
    using NextSceneMaker = vela::VLScene* (*)();
    static void setNextSceneMaker(NextSceneMaker maker) { nextSceneMaker = maker; }

    // A new scene holding one logo layer.
    static vela::VLScene* scene();
    static LogoScene* create();

    bool init() override;
    void onChannelLogoComplete(float elapsed);
    void onShowAnimation();
    void onTimer(float elapsed);

    static constexpr float kChannelLogoSeconds = 1.5f;
    static constexpr const char* kChannelLogoFile = "Logo/qv_logo.png";
    static constexpr const char* kMakerLogoFile = "Logo/maker.png";

private:
    // A sprite of the file at the centre of the visible area, added to the
    // layer; null (and a log line) when the image does not load.
    vela::VLSprite* addCentredSprite(const char* file);

    Timing timing{};
    vela::VLSprite* channelLogo = nullptr;  // a child while shown
    static NextSceneMaker nextSceneMaker;
};
