#pragma once

#include "cocoa/VLObject.h"
#include "support/VLNotificationSubscription.h"

#include <vector>

// The guide of a new player's first PVP match, a scripted one: a guide
// character takes the opponent's place and speaks at the match's named
// moments (the greeting, the card choice, two closing lines); closing the
// greeting has the find-opponent view start the guided match
// ("pvp_find_completed_go"), closing the fourth line ends the card choice
// ("hide_pvp_choose_view") and brings the closing lines. A line whose
// dialogue cannot be made counts as closed at once, so the match never
// waits for a touch on nothing. One guide runs at a time, from start() to
// stop() (or the next start()). Main thread only.
class CPVPFirstGuide : public vela::VLObject {
public:
    // A new guide in place of any earlier one, observing the moments.
    static CPVPFirstGuide* start();
    static void stop();
    // The running guide, or null.
    static CPVPFirstGuide* running();

    void addAllObserver();
    void removeObserver();

    void findAnimationPlay();
    void enterCardChooseView();
    void chooseFirstCard();
    void chooseSecondCard();
    // A dialogue with a listener was closed (or could not be made).
    void onViewEventOver(vela::VLObject*);

    int getStep() const { return step; }

private:
    // The dialogue of a step, with the guide as its listener or without one.
    void showDialog(int dialogueStep, bool listened);

    int step = 0;
    std::vector<vela::VLNotificationSubscription> observations;
};
