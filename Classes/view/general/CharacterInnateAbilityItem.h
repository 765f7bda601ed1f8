#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"

#include <cstdint>
#include <string>

namespace vela::ui {
class Button;
class ImageView;
class Label;
}  // namespace vela::ui

// One row of the innate tab: an innate ability of its owner (the leader, the empty id, or an owned
// general), locked (its stars needed shown, hireable once the ability before it is active or hired),
// hired for a day (its countdown) or active for good from the owner's star level, where the leader may
// refresh it. A hire or a refresh asks to confirm first; it goes to the server only when the money is
// more than the price. Main thread only.
//
//     CharacterInnateAbilityItem* row = CharacterInnateAbilityItem::create();
//     row->updateInfo(generalId, starLevel, previousId, innateId);   // previousId 0 for the first row
class CharacterInnateAbilityItem : public vela::ui::Widget {
public:
    static constexpr const char* kLayout = "ui/character_innate_ability_item.json";
    // Money a hire costs per star level of the ability (the server's figure).
    static constexpr int kHireMoneyPerStar = 50;
    // Money a refresh of one of the leader's abilities costs (the server's figure).
    static constexpr int kRefreshMoney = 20;

    static CharacterInnateAbilityItem* create() { return vela::vlCreate<CharacterInnateAbilityItem>(); }
    bool init() override;

    // The owner, its star level, the ability the row's needs before it (0 for none) and the row's own.
    void updateInfo(const std::string& generalId, int starLevel, int preInnateAbilityId, int innateAbilityId);
    void setInnateAbilityId(int id) { innateAbilityId = id; }
    int getInnateAbilityId() const { return innateAbilityId; }
    // Shows the row's state from the model.
    void refreshItem();
    // The hire's time of the ability (server seconds), 0 when it is not hired.
    int64_t getInnateHireTime(int id) const;
    // Whether the ability before this row's is active or hired (true when there is none).
    bool isActivatedPreInnateAbility() const;
    // The countdown's tick: a hire run out locks the row again.
    void onSecond();

private:
    void onHireHandler();
    void onRefreshHandler();
    static void showButton(vela::ui::Button* button, bool shown);

    int64_t hireTime = 0;
    int innateAbilityId = 0;
    int preInnateAbilityId = 0;
    int starLevel = 0;
    std::string generalId;
    ViewLayout layout;
    vela::ui::Label* nameText = nullptr;
    vela::ui::Label* desText = nullptr;
    vela::ui::Label* countDownText = nullptr;
    vela::ui::Button* hireButton = nullptr;
    vela::ui::Button* refreshButton = nullptr;
    vela::ui::ImageView* countDownBg = nullptr;
    vela::ui::ImageView* starBg = nullptr;
    vela::ui::ImageView* noActivatedBg = nullptr;
    vela::ui::ImageView* stars[5] = {};
};
