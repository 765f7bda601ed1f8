#pragma once

#include "model/ModelViews.h"

// The game's answer to what the model asks of the views, as far as those
// views exist: alerts and confirm boxes are the tips', the blocking view is
// the application mediator's wait view. The rest (pop-ups, effects, scene
// switches) come with their views; until then they keep ModelViews' logged
// no-op. The start-up installs one for the whole run. Main thread only.
class GameViews : public ModelViews {
public:
    void showAlert(const std::string& text) override;
    void showConfirmBox(const std::string& text, vela::VLObject* target, SEL_ConfirmBoxHandler handler) override;
    void setBlockingView(bool shown) override;
};
