#pragma once

#include "cocoa/VLObject.h"
#include "seams/InstalledSeam.h"

#include <functional>
#include <string>

namespace vela {
class VLNode;
}

// What the wealth and action-power checks need of the player's record and
// of the alert box, as interfaces that the model and the tips implement.
// Main thread only.

// The results handed to an alert box's handler.
enum ConfirmBoxResultType {
    CONFIRM_BOX_CLOSE = 1,
    CONFIRM_BOX_CONFIRM = 2,
    CONFIRM_BOX_CANCEL = 3,
    // A touch outside the buttons of an open box, or (to an exit handler) the box left the scene.
    CONFIRM_BOX_DISMISS = 4,
};

// What an alert box calls with its result.
using ConfirmBoxAnswer = std::function<void(ConfirmBoxResultType result)>;

// The model's form of an answer: a member of the target taking the box's
// user object (null) and the result.
typedef void (vela::VLObject::*SEL_ConfirmBoxHandler)(vela::VLObject* userObject, ConfirmBoxResultType result);
#define CONFIRM_BOX_SELECTOR(member) static_cast<SEL_ConfirmBoxHandler>(&member)

// The answer that calls the member on the target; empty when either is null.
ConfirmBoxAnswer confirmBoxMember(vela::VLObject* target, SEL_ConfirmBoxHandler handler);

// The player's character record, as the checks read it. The model answers
// it (installed by the start-up); while nothing is installed the player has
// nothing, no battle record, and a purchase request logs and sends nothing.
class PlayerWealth : public InstalledSeam<PlayerWealth> {
public:
    virtual ~PlayerWealth() = default;
    virtual int gold() const { return 0; }
    virtual int money() const { return 0; }
    virtual int actionPower() const { return 0; }
    // Action-power purchases made today.
    virtual int exchangeActionPowerTimes() const { return 0; }
    virtual int vipLevel() const { return 0; }
    // Action-power purchases the VIP level allows per day.
    virtual int buyActionPowerTimesPerDay() const { return 0; }
    // Resets of a PVE section made today; negative when the player has no
    // battle record of it.
    virtual int pveTodayResetTimes(int /*chapter*/, int /*section*/) const { return -1; }
    // Sends the action-power purchase request.
    virtual void sendExchangeSinewReq();

    // The money price of the day's n-th action-power purchase: 25 up to the
    // second, 50 for the third and fourth, 100 for the fifth and sixth, then 150.
    static int exchangeSinewPrice(int purchase);
    // The fixed amount of action power the purchase text names.
    static constexpr int kSinewPerPurchase = 60;
};

// Shows the confirm box of a translated text with confirm and cancel
// buttons in the running scene; the answer (which may be empty) gets the
// result, and the box holds its owner (the object it runs for, or null)
// until the box leaves the scene. Returns the box, which leaves the scene when it
// closes, however it closes (an answer, or "CLOSE_ALERT_BOX"); null when no
// box was shown. The tips install the alert box's; until then a box is
// only logged (and null returned).
class ConfirmBoxPresenter : public InstalledSeam<ConfirmBoxPresenter> {
public:
    virtual ~ConfirmBoxPresenter() = default;
    virtual vela::VLNode* showAlertBox(const std::string& text, vela::VLObject* owner, ConfirmBoxAnswer answer);
    // The same box with the confirm button alone (and its close button): a
    // notice to acknowledge, not a question. `takenAway` (which may be
    // empty) runs when the notices that clear every box take it away before
    // an answer. A presenter without one asks the two-button box.
    virtual vela::VLNode* showNoticeBox(const std::string& text, vela::VLObject* owner, ConfirmBoxAnswer answer,
                                        std::function<void()> /*takenAway*/)
    {
        return showAlertBox(text, owner, std::move(answer));
    }
};

// A PVE section, as the reset check names it.
struct PveMapInfo {
    int chapter;
    int section;
};
