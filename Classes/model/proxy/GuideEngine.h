#pragma once

#include "seams/InstalledSeam.h"

#include <string>

// The rookie guide as the model reaches it: guide events (a condition key
// and a value) for the main line, the server's progress handed on, and
// whether a guide runs. The views' guide (view/guide/RookieGuide) answers
// it once the start-up installs it; until then every event is skipped with
// a log line and no guide runs. Main thread only.
class GuideEngine : public InstalledSeam<GuideEngine> {
public:
    virtual ~GuideEngine() = default;

    // True when the event started a step or applied to the running one.
    virtual bool checkMainLineGuideCondition(const std::string& key, const std::string& value);
    virtual bool isActived() const;
    // The last passed main-line step; the step after it becomes current.
    virtual void setPassedMainLineGuideInfo(int progress);
    // The passed independent guides, joined by "|".
    virtual void setPassedIndependentGuideInfo(const std::string& passed);
    // Offers the standing conditions again.
    virtual void refreshGuide();
    // Ends a pause a guide step asked for and offers the standing conditions again.
    virtual void resumeGuide();
};
