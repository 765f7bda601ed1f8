#pragma once

#include "model/ModelViews.h"

// The game's answer to what the model asks of the views, as far as those
// views exist: the blocking view is the application mediator's wait view.
// The rest (alerts and boxes, pop-ups, effects, scene switches) come with
// their views; until then they keep ModelViews' logged no-op. The start-up
// installs one for the whole run. Main thread only.
class GameViews : public ModelViews {
public:
    void setBlockingView(bool shown) override;
};
