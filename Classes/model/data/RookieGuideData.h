#pragma once

#include "seams/Singleton.h"

#include <string>

// How far the player has come in the tutorial, as the server keeps it: the
// last passed main-line step, the passed independent guides and the
// unlocked modules, each list one text of names joined by "|" in the order
// they were added. Names are compared as whole entries. Main thread only.
class RookieGuideData : public Singleton<RookieGuideData> {
    friend Singleton<RookieGuideData>;

public:
    // An entry of the unlocked modules; the empty name counts as unlocked.
    bool isModuleActived(const std::string& module) const;
    // Appends a module not yet unlocked; returns the list.
    std::string activateModule(const std::string& module);
    std::string getCurrentActivedModule() const { return activeModules; }
    void setCurrentActivedModule(const std::string& modules) { activeModules = modules; }

    bool isIndependentGuidePassed(const std::string& guide) const;
    // Appends a guide not yet passed.
    void saveIndependentGuideInfo(const std::string& guide);
    std::string getCurrentPassedIndependentGuide() const { return passedGuides; }
    void setCurrentPassedIndependentGuideInfo(const std::string& guides) { passedGuides = guides; }

    int getCurrentGuideProgress() const { return progress; }
    void setMainLineGuideProgress(int step) { progress = step; }
    // False for step 0.
    bool isGuidePassed(int step) const { return step != 0 && progress >= step; }

    // Set while the tutorial's arrow mask is on the screen.
    bool m_bArrowMaskShowing = false;

private:
    RookieGuideData() = default;

    int progress = 0;
    std::string passedGuides;
    std::string activeModules;
};
