#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"

#include <string>

namespace vela::ui {
class Button;
class Label;
}  // namespace vela::ui

// The option panel's innate tab: the five innate abilities of one owner (the leader, the empty id, or an
// owned general), each active for good from its star level, hired for a day with the hire's countdown, or
// closed: hireable once the ability before it is active or hired. The leader may refresh an active one.
// Hires and refreshes ask to confirm first, then go to the server; the tab refills from the model. While it
// shows, the countdowns tick every second and a hire run out closes its ability again. Main thread only.
class CharacterInnateAbility : public vela::ui::Widget {
public:
    static constexpr int kSlots = 5;
    // Money a hire of an innate ability costs per star level of the ability (the server's figure).
    static constexpr int kHireMoneyPerStar = 50;
    // Money a refresh of one of the leader's innate abilities costs (the server's figure).
    static constexpr int kRefreshMoney = 20;

    static CharacterInnateAbility* create(const std::string& generalId)
    {
        return vela::vlCreate<CharacterInnateAbility>(generalId);
    }
    using Widget::init;
    bool init(const std::string& generalId);
    void onExit() override;

    // Shows the owner's abilities (another owner, or the same again).
    void updateGeneralId(const std::string& generalId);

private:
    void fillSlot(int slot);
    int innateIdOf(int slot) const;
    // Seconds left of the hire of the slot's ability, 0 for none or one run out.
    int hireSecondsLeft(int slot) const;
    bool isHireOpen(int slot) const;
    void tick();
    // Asks to confirm the hire of the slot's ability, then sends it.
    void askHire(int slot);
    // Asks to confirm the refresh of the leader's ability in the slot, then sends it.
    void askRefresh(int slot);

    ViewLayout layout;
    std::string generalId;
    int starLevel = 0;  // the owner's
    vela::ui::Label* nameLabels[kSlots] = {};
    vela::ui::Label* countdownLabels[kSlots] = {};
    vela::ui::Button* hireButtons[kSlots] = {};
    vela::ui::Button* refreshButtons[kSlots] = {};
};
