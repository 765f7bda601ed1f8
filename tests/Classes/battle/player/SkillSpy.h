/*
 * Puts a recorder in place of the skill display for the lifetime of one object: the constructor
 * installs it, the destructor installs null, and in between each shown thing is appended or
 * counted for a test to read.
 */
#pragma once

#include "battle/SkillPresentation.h"

#include <string>
#include <vector>

// Records what the skills show: the animations on units in order, the
// floating numbers, and the number of cast banners.
class SkillSpy : public SkillPresentation {
public:
    SkillSpy() { SkillPresentation::install(this); }
    // Installs null, not what was installed before, so of two spies alive together the first
    // destroyed uninstalls the other.
    ~SkillSpy() override { SkillPresentation::install(nullptr); }
    SkillSpy(const SkillSpy&) = delete;
    SkillSpy& operator=(const SkillSpy&) = delete;

    void showUnitAnim(CSkillOwner* unit, const std::string& name, bool) override
    {
        marks.push_back(unit);
        names.push_back(name);
    }
    void showPictureBanner(const std::string&, const std::string&, bool) override { ++banners; }
    void showAvatarBanner(const std::string&, const pb::AvatarInfo*, int, int) override { ++banners; }
    void showResist(CSkillOwner*) override { ++resists; }
    void showUnitValue(CSkillOwner* unit, float value, int kind) override { values.push_back({unit, value, kind}); }

    struct Value {
        CSkillOwner* unit;
        float value;
        int kind;
    };

    std::vector<CSkillOwner*> marks;
    std::vector<std::string> names;
    std::vector<Value> values;
    int banners = 0;
    int resists = 0;
};
