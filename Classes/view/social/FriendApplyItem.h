#pragma once

#include "view/social/FriendRowsPage.h"

// The friends panel's applications page: the players who asked to be
// friends, each refused or agreed on its row, both all-buttons refusing or
// agreeing to every one (grey without applications), and the number of
// friends. With no application the player card is blank. Main thread only.
class FriendApplyItem : public FriendRowsPage {
public:
    static FriendApplyItem* create() { return vela::vlCreate<FriendApplyItem>(); }
    using Widget::init;
    bool init() override;

    // Lists the applications the social store holds again.
    void updateInfo();
    void setFriendCount(int friends);

private:
    const pb::ImPlayerInfo* recordAt(int index) const override;
    void onButtonAllAgreeHandler();
    void onButtonAllRefusedHandler();
    // Answers every pending application at once.
    void answerAll(bool agree);
};
