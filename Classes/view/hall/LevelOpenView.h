#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"

namespace vela::ui {
class Label;
}
struct LevelOpenLevelInfoItem;

// The notice under the player header of the next feature a higher level
// opens: the level and the feature's title, each drawn twice.
class LevelOpenView : public vela::ui::Widget {
public:
    static LevelOpenView* create();
    bool init() override;
    void updateInfo(const LevelOpenLevelInfoItem* item);

private:
    ViewLayout layout;
    vela::ui::Label* levelText = nullptr;
    vela::ui::Label* infoText = nullptr;
    vela::ui::Label* levelTextTwin = nullptr;
    vela::ui::Label* infoTextTwin = nullptr;
};
