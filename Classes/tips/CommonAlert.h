#pragma once

#include "base/BaseView.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"

namespace vela {
class VLLabelTTF;
}

// The short message that needs no answer: one line of pale yellow text on
// a band as wide as the screen between two separator lines. From entering
// the scene it rises 128 points in 0.1 s while fading in over 0.4 s, starts
// fading out at 1.0 s and removes itself at 2.0 s. It takes no touch.
// TipsManager::showAlert makes, places and adds it. Main thread only.
class CommonAlert : public BaseView<vela::VLLayerColor> {
public:
    static constexpr float kBandHeight = 56;
    static constexpr float kRise = 128;

    static CommonAlert* create();

    const char* viewName() const override { return "CommonAlert"; }
    ViewDepth viewDepth() const override { return ViewDepths::kTips; }
    bool init() override;
    void onEnter() override;

    // The text as given (translated by the caller); before or after entering.
    void show(const char* text);
    vela::VLLabelTTF* label() const { return text; }
    // The scheduled start of the fade-out.
    void hide(float);
    // Leaves the scene (the fade-out's end).
    void clear();

private:
    vela::VLLabelTTF* text = nullptr;
};
