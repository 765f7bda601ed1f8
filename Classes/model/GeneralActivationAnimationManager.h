#pragma once

#include "cocoa/VLObject.h"
#include "model/CardInfoStruct.h"
#include "seams/Singleton.h"
#include "support/VLNotificationSubscription.h"

#include <deque>
#include <vector>

// The queue of the shows of generals a card draw completed, and of a draw's
// result that waits for them: one show at a time, the next when the one up
// closes ("ON_EXIT_GENERAL_ACTIVATE_PANEL"), and the pending cards' result
// once no show is left. A show is the general's activation panel over the
// draw (PopupNotices::kShowDrawnGeneralActivated); the result is the draw
// effect view in normal mode with the draw sound. Main thread only.
//
//     GeneralActivationAnimationManager* shows = GeneralActivationAnimationManager::getInstance();
//     shows->addGeneral(templateId);
//     shows->playGeneralActivationAnimation();
class GeneralActivationAnimationManager : public vela::VLObject, public Singleton<GeneralActivationAnimationManager> {
    friend Singleton<GeneralActivationAnimationManager>;

public:
    // A show is queued and not yet up.
    bool hasGeneralActivated() const { return !generals.empty(); }
    bool isPlaying() const { return playing; }
    int currentGeneral() const { return current; }

    void addGeneral(int templateId) { generals.push_back(templateId); }
    // The result shown after the queued shows (replacing cards still pending).
    void setPendingCards(const std::vector<CardInfoStruct>& cards) { pending = cards; }
    bool hasPendingCards() const { return !pending.empty(); }

    // Nothing while a show is up; else the next show, or the pending result once no show is queued.
    void playGeneralActivationAnimation();
    void onPreviousAnimationCompleted(vela::VLObject* sender);

private:
    GeneralActivationAnimationManager();

    std::deque<int> generals;
    std::vector<CardInfoStruct> pending;
    bool playing = false;
    int current = 0;
    vela::VLNotificationSubscription closed;
};
