#pragma once

#include "model/PvpNotices.h"
#include "model/PvpViews.h"
#include "support/VLNotificationSubscription.h"

class PVPFindOpponentModeView;
namespace vela {
class VLScene;
}

// The game's answers to what PVP matching asks: a battle runs while the
// battle's status says so, the find-opponent view is up while it says so,
// the player is in the hall while the hall runs, an invitation match found
// elsewhere opens the PVP scene with the find-opponent view showing the
// players, another player's invitation shows its banner on the running
// scene, a failed search offers the tips' alert box to search again or
// to invite anyone, and the released guided match goes back to the
// find-opponent view. The start-up installs one for the whole run. Main
// thread only.
class GamePvpViews : public PvpViews {
public:
    GamePvpViews();

    bool isBattleRunning() const override;
    bool isFindOpponentViewShown() const override;
    // The hall's layer is in the running scene.
    bool isInHall() const override;
    void showInvitationMatch(const std::vector<pb::MatchPlayerDef>& players) override;
    void showNobodyFoundBox(const std::string& text, vela::VLObject* owner, ConfirmBoxAnswer answer) override;
    // Stops the guide, and fades to the PVP scene with the find-opponent view.
    void endGuidedMatch() override;

private:
    static void showInvitationBanner(const PvpNotices::Invitation& invitation);
    // A new PVP scene with a find-opponent view open on its hub; null when either cannot be made.
    static vela::VLScene* findOpponentScene(PVPFindOpponentModeView** view);

    vela::VLNotificationSubscription invitationBanners;
};
