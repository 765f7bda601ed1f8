#pragma once

#include "seams/InstalledSeam.h"

#include <string>

// What the battle's controller reports of a battle's course: the
// platform's analytics of a PVE battle's start and end, the client's funnel
// point of a story section, and a relayed battle's state where it went out
// of step, to the server that relayed it; the reports' layer (the
// platform's) stands above the battle's. The start-up installs GamePlatformReports; while nothing is
// installed nothing is reported. Main thread only.
class BattleReports : public InstalledSeam<BattleReports> {
public:
    // The funnel point of a story section's battle is the section's own
    // point plus the step: asked for, created, released.
    enum class StoryStep { kRequested = 0, kCreated = 1, kReleased = 2 };

    virtual ~BattleReports() = default;
    virtual void pveBattleStarted(int /*chapter*/, int /*section*/) {}
    virtual void pveBattleEnded(int /*chapter*/, int /*section*/, bool /*won*/) {}
    virtual void storyBattleReached(int /*chapter*/, int /*section*/, StoryStep /*step*/) {}
    // Our state's text at the step of a relayed battle where another client's hash differed.
    virtual void outOfStepState(unsigned int /*battleId*/, const std::string& /*charId*/, unsigned int /*frame*/,
                                const std::string& /*state*/)
    {}
};
