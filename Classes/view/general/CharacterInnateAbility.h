#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"
#include "support/VLNotificationSubscription.h"

#include <string>
#include <vector>

namespace pb {
class HireInnateAbilityInfo;
class msg_refurbishPlayerInnateAbilityRes;
}  // namespace pb
namespace vela::ui {
class ListView;
}

class CharacterInnateAbilityItem;

// The option panel's innate tab: a row (CharacterInnateAbilityItem) for each innate ability of one owner
// (the leader, the empty id, or an owned general; ids below 1 make no row), each row needing the one
// before it. A hire's success refreshes its row and the next, a refresh's success gives the leader's row
// its new ability; while on stage the hires' countdowns tick every second. Main thread only.
class CharacterInnateAbility : public vela::ui::Widget {
public:
    static CharacterInnateAbility* create(const std::string& generalId)
    {
        return vela::vlCreate<CharacterInnateAbility>(generalId);
    }
    using Widget::init;
    virtual bool init(const std::string& generalId);
    void onEnter() override;
    void onExit() override;

    // Shows the owner's abilities (another owner, or the same again): every row rebuilt.
    void updateGeneralId(const std::string& generalId);
    // The rows, in the owner's order.
    const std::vector<CharacterInnateAbilityItem*>& rows() const { return items; }

private:
    void refreshItemList();
    void addInnateId(int id);
    void refreshInfos();
    void hireInnateSuccess(const pb::HireInnateAbilityInfo* info);
    void refreshInnateSuccess(const pb::msg_refurbishPlayerInnateAbilityRes* reply);
    void onSecondTimer();

    ViewLayout layout;
    vela::ui::ListView* listView = nullptr;
    std::string generalId;
    std::vector<int> innateIds;
    int starLevel = 0;                               // the owner's
    std::vector<CharacterInnateAbilityItem*> items;  // held by the list
    std::vector<vela::VLNotificationSubscription> observations;
};
