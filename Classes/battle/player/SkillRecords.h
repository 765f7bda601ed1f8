#pragma once

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace vela {
class VLArray;
}

// The plain records a skill's texts are parsed into, once, when the skill
// is made: target groups, and for each group its conditions and its acts,
// paired by index. The grammar: groups split at '#', a target group's parts
// at ',', words at ' ', conditions and acts at ';' then ' '. Runs of a
// separator count as one and no empty token is ever made, so an empty
// group vanishes and shifts the pairing. Numbers read by atoi and atof
// rules in the C locale whatever the process's is, integers saturating
// (battle/BattleText.h; 0 for what is not a number); parsing never fails.

// Who one target group hits (see CSkillTargetSelect).
struct SkillTarget {
    // 1 the owner's city, 2 the owner's soldiers, 8 the trigger source's
    // city, 16 the trigger source's soldier; 0 with no range: the whole map.
    int firstTargetMask = 0;
    // "range" or "distance": a second selection around the owner.
    std::string rangeType;
    int rangeParam1 = 0;
    int rangeParam2 = 0;
    // 1 soldiers, 2 cities.
    int targetType = 0;
    // 1 neutral, 2 self, 4 ally, 8 enemy.
    int targetForce = 0;
    bool isIncludeFirst = true;
    int maxCount = INT_MAX;
    std::string animName;
    bool isAnimUnder = false;
};

// A condition or an act: a name and its words, unconverted.
struct SkillItem {
    virtual ~SkillItem() = default;
    std::string name;
    std::vector<std::string> params;

    unsigned int paramCount() const { return static_cast<unsigned int>(params.size()); }
    // Parameter `index` (from 0) by atoi or atof rules; 0 when absent.
    int intParam(unsigned int index) const;
    double realParam(unsigned int index) const;
};

struct SkillCond : SkillItem {};

struct SkillAct : SkillItem {
    // The row of the act table the name selects, resolved when parsed
    // (exact, case-sensitive); -1 for a name of no row.
    int code = -1;
};

using SkillConds = std::vector<std::unique_ptr<SkillCond>>;
using SkillActs = std::vector<std::unique_ptr<SkillAct>>;

// The tokens of `text` between runs of `separator`.
std::vector<std::string> splitSkillText(const std::string& text, char separator);
int readSkillInt(const std::string& text);
double readSkillReal(const std::string& text);

// Appends one target per group of a target text.
void parseTargetInfoList(const std::string& text, std::vector<std::unique_ptr<SkillTarget>>& targets);
// Sets the animation of target i from animation group i.
void parseTargetAnims(const std::string& text, std::vector<std::unique_ptr<SkillTarget>>& targets);
void parseTargetAnimInfo(const std::string& text, SkillTarget& target);
// One condition or act: its first word is the name, the rest its words.
std::unique_ptr<SkillCond> parseCond(const std::string& item);
std::unique_ptr<SkillAct> parseAct(const std::string& item);
// One group of a condition or act text: its items in order.
SkillConds parseCondInfo(const std::string& group);
SkillActs parseActInfo(const std::string& group);
// Appends one list per group of a condition or act text.
void parseCondInfoList(const std::string& text, std::vector<SkillConds>& groups);
void parseActInfoList(const std::string& text, std::vector<SkillActs>& groups);
// Name, and whether a second ':' part exists (the animation goes under).
void parseAnimInfo(const std::string& text, std::string& name, bool& under);

// One target group taking part in one execution: the units it hit and the
// acts to run on them. The lists are retained arrays of units; the acts and
// the target record are the skill's.
struct _SkillActParams {
    _SkillActParams();
    ~_SkillActParams();
    _SkillActParams(const _SkillActParams&) = delete;
    _SkillActParams& operator=(const _SkillActParams&) = delete;

    vela::VLArray* primaryTargets;
    vela::VLArray* secondaryTargets;
    std::vector<SkillAct*> acts;
    SkillTarget* target = nullptr;
};
