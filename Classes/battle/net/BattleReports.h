#pragma once

#include "seams/InstalledSeam.h"

// What the battle's controller reports of a PVE battle's course: the
// platform's analytics of its start and end, and the client's funnel point
// of a story section, whose layer (the platform's) stands above the
// battle's. The start-up installs GamePlatformReports; while nothing is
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
};
