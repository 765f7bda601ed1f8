/*
 * Answers PVP matching while no game view is installed: state questions get false without a log
 * line, and requests for a view are logged and dropped.
 */
#include "model/PvpViews.h"

#include "model/data/RookieGuideData.h"
#include "platform/VLCommon.h"

namespace {

void skipped(const char* what)
{
    vela::VLLog("no PVP view is installed: %s skipped", what);
}

}  // namespace

bool PvpViews::isFindOpponentViewShown() const
{
    return false;
}

// The one default that reads live data, so guide checks give real answers even without views.
bool PvpViews::isGuideModuleActive(const std::string& module) const
{
    return RookieGuideData::getInstance()->isModuleActived(module);
}

bool PvpViews::isInHall() const
{
    return false;
}

bool PvpViews::isBattleRunning() const
{
    return false;
}

void PvpViews::showInvitationMatch(const std::vector<pb::MatchPlayerDef>&)
{
    skipped("invitation match");
}

// The answer is never called, so neither a new search nor an invitation follows.
void PvpViews::showNobodyFoundBox(const std::string&, vela::VLObject*, ConfirmBoxAnswer)
{
    skipped("nobody-found box");
}

void PvpViews::endGuidedMatch()
{
    skipped("end of the guided match");
}
