#pragma once

#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"

#include <string>

namespace vela::ui {
class ImageView;
class Label;
}  // namespace vela::ui
class PVEView;

// The chapter map's icon of the mystery award battle: its picture with the battle's count-down (shown only
// within its last hour, with a shadow). A tap opens the mystery section on the map, which lets the player in
// once enough stars are gained. The map keeps it until the scene changes. Main thread only.
class PVEMysteryAwardBattleIco : public BaseView<vela::ui::TouchGroup> {
public:
    static constexpr const char* kPicture = "module/PVEView/mystery_award_ico.png";
    static constexpr int kTouchPriority = -10;

    static PVEMysteryAwardBattleIco* create(PVEView* view) { return vela::vlCreate<PVEMysteryAwardBattleIco>(view); }
    const char* viewName() const override { return "PVEMysteryAwardBattleIco"; }
    using TouchGroup::init;
    bool init(PVEView* view);
    void onEnter() override;
    void onExit() override;

    void setLeftTime(const std::string& text);
    vela::ui::ImageView* icon() const { return image; }
    vela::ui::Label* countDown() const { return leftTime; }

private:
    void onTimer();
    void onTouch(vela::ui::TouchEventType type);

    vela::ui::ImageView* image = nullptr;
    vela::ui::Label* shadow = nullptr;
    vela::ui::Label* leftTime = nullptr;
    PVEView* map = nullptr;  // not retained: the map holds the icon
};
