#pragma once

#include "manager/WealthSeams.h"
#include "pb/match.pb.h"
#include "seams/InstalledSeam.h"

#include <string>
#include <vector>

// What PVP matching asks of the views, the rookie guide and the battle: is
// the find-opponent view up, has the guide opened the PVP module, is the
// player in the hall, is a battle running; and the matching scene of an
// invitation match, the nobody-found box and the way back from the guided
// first match (the invitation banner is a notice,
// PvpNotices::kShowInvitationBanner). The
// start-up installs the game's; while nothing is installed the guide
// question is answered from the guide data (RookieGuideData), every other
// answers false and every view is skipped with a log line. Main thread only.
class PvpViews : public InstalledSeam<PvpViews> {
public:
    virtual ~PvpViews() = default;

    virtual bool isFindOpponentViewShown() const;
    virtual bool isGuideModuleActive(const std::string& module) const;
    virtual bool isInHall() const;
    virtual bool isBattleRunning() const;
    // The PVP scene with the find-opponent view showing the matched players, in place of the running scene.
    virtual void showInvitationMatch(const std::vector<pb::MatchPlayerDef>& players);
    // The box offering to search again (confirm) or to invite (cancel), its
    // two buttons swapped; the answer gets the button, the box holding its
    // owner while it is open.
    virtual void showNobodyFoundBox(const std::string& text, vela::VLObject* owner, ConfirmBoxAnswer answer);
    // The guided first match was released: its guide stops, and the PVP
    // scene with the find-opponent view comes in place of the running scene.
    virtual void endGuidedMatch();
};
