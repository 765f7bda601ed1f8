#pragma once

#include "support/VLNotificationSubscription.h"
#include "view/social/FriendRowsPage.h"

#include <string>
#include <vector>

namespace vela {
class VLObject;
}

// The friends panel's gifts page: the friends whose gift of action power
// waits to be claimed, each claimed or given back on its row, one button
// claiming them all (and giving back where the day allows: once a friend a
// day, 20 gifts a day), and the player's action power over its ceiling
// (level + 100). The selected player stays selected through a refill while
// listed. It refills on the social proxy's gift notices while shown. Main
// thread only.
class FriendPhysicalStrengthItem : public FriendRowsPage {
public:
    static FriendPhysicalStrengthItem* create() { return vela::vlCreate<FriendPhysicalStrengthItem>(); }
    using Widget::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Lists the gifts not claimed again (the claimed ones dropped from the social store).
    void updatePlayerInfoCount(vela::VLObject* object);
    void setPowerAction();

private:
    const pb::ImPlayerInfo* recordAt(int index) const override;
    void onRowTapped(FriendInfoItem* row) override;
    void onButtonLeftHandler();

    vela::ui::Label* powerTitle = nullptr;
    std::string selectedCharId;
    std::vector<vela::VLNotificationSubscription> observations;
};
