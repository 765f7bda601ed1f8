/*
 * Turns the texts of a skill into records of targets, conditions and acts, and holds the target
 * lists of one execution. One splitter serves each level: '#' parts groups, ';' the items of a
 * condition or act group, ',' the parts of a target group and a space the words. Groups belong
 * together by position: the first target group goes with the first animation, condition group and
 * act group. Words missing at the end leave the record's defaults in place.
 */
#include "battle/player/SkillRecords.h"

#include "battle/BattleText.h"
#include "battle/player/SkillActTable.h"
#include "cocoa/VLArray.h"

// Parameters stay text and are converted at each read. A missing one reads as 0, so a caller that
// must tell it from a written 0 checks the count first.
int SkillItem::intParam(unsigned int index) const
{
    return index < params.size() ? readSkillInt(params[index]) : 0;
}

double SkillItem::realParam(unsigned int index) const
{
    return index < params.size() ? readSkillReal(params[index]) : 0.0;
}

// Empty tokens are dropped: "a##b" gives "a" and "b", so an empty group holds no place and later
// ones move up. Empty text gives no tokens.
std::vector<std::string> splitSkillText(const std::string& text, char separator)
{
    std::vector<std::string> tokens;
    std::string::size_type start = 0;
    while (start < text.size()) {
        const std::string::size_type end = text.find(separator, start);
        const std::string::size_type stop = end == std::string::npos ? text.size() : end;
        if (stop > start) {
            tokens.push_back(text.substr(start, stop - start));
        }
        // Without a further separator `stop` is the text's size, so this step ends the loop.
        start = stop + 1;
    }
    return tokens;
}

// Read as every battle table's numbers are: in the C locale, saturating.
int readSkillInt(const std::string& text)
{
    return battle::parseInt(text.c_str());
}

double readSkillReal(const std::string& text)
{
    return battle::parseDouble(text.c_str());
}

namespace {

// The range part of a target group: its kind and two numbers.
void parseTargetInfoExt(const std::string& part, SkillTarget& target)
{
    const std::vector<std::string> words = splitSkillText(part, ' ');
    if (!words.empty()) {
        target.rangeType = words[0];
    }
    if (words.size() > 1) {
        target.rangeParam1 = readSkillInt(words[1]);
    }
    if (words.size() > 2) {
        target.rangeParam2 = readSkillInt(words[2]);
    }
}

// The filter part: kinds, sides, whether the first targets count, the most.
void parseTargetInfoFilter(const std::string& part, SkillTarget& target)
{
    // For example, "1 2 1 5" means kinds 1, sides 2, the first targets included and at most 5.
    const std::vector<std::string> words = splitSkillText(part, ' ');
    if (!words.empty()) {
        target.targetType = readSkillInt(words[0]);
    }
    if (words.size() > 1) {
        target.targetForce = readSkillInt(words[1]);
    }
    if (words.size() > 2) {
        target.isIncludeFirst = readSkillInt(words[2]) > 0;
    }
    if (words.size() > 3) {
        target.maxCount = readSkillInt(words[3]);
    }
}

// The first word is the name and the rest its parameters: "rate 30" gives the name "rate" and one
// parameter "30". Text without words gives an item with an empty name.
template <typename Item>
std::unique_ptr<Item> parseItem(const std::string& text)
{
    auto item = std::make_unique<Item>();
    std::vector<std::string> words = splitSkillText(text, ' ');
    if (!words.empty()) {
        item->name = words[0];
        item->params.assign(words.begin() + 1, words.end());
    }
    return item;
}

// One group of a condition or act text: its items split at ';'.
template <typename Item>
std::vector<std::unique_ptr<Item>> parseGroup(const std::string& group,
                                              std::unique_ptr<Item> (*parse)(const std::string&))
{
    std::vector<std::unique_ptr<Item>> items;
    for (const std::string& item : splitSkillText(group, ';')) {
        // The parser is passed in so that acts go through parseAct and get their code as well.
        items.push_back(parse(item));
    }
    return items;
}

// One target group: the first-target mask, the range part, the filter part.
std::unique_ptr<SkillTarget> parseTargetInfo(const std::string& group)
{
    auto target = std::make_unique<SkillTarget>();
    // Parts count by position after empty ones are dropped, so in "3,,1 0" the words "1 0" are
    // read as the range part.
    const std::vector<std::string> parts = splitSkillText(group, ',');
    if (!parts.empty()) {
        target->firstTargetMask = readSkillInt(parts[0]);
    }
    if (parts.size() > 1) {
        parseTargetInfoExt(parts[1], *target);
    }
    if (parts.size() > 2) {
        parseTargetInfoFilter(parts[2], *target);
    }
    return target;
}

}  // namespace

void parseTargetInfoList(const std::string& text, std::vector<std::unique_ptr<SkillTarget>>& targets)
{
    // Groups are appended to what `targets` already holds, as in the other list parsers.
    for (const std::string& group : splitSkillText(text, '#')) {
        targets.push_back(parseTargetInfo(group));
    }
}

void parseTargetAnims(const std::string& text, std::vector<std::unique_ptr<SkillTarget>>& targets)
{
    const std::vector<std::string> groups = splitSkillText(text, '#');
    // Needs the targets parsed beforehand. Surplus texts are ignored, and targets without a text
    // keep the animation they have.
    for (size_t i = 0; i < groups.size() && i < targets.size(); ++i) {
        if (targets[i]) {
            parseTargetAnimInfo(groups[i], *targets[i]);
        }
    }
}

void parseTargetAnimInfo(const std::string& text, SkillTarget& target)
{
    parseAnimInfo(text, target.animName, target.isAnimUnder);
}

std::unique_ptr<SkillCond> parseCond(const std::string& item)
{
    return parseItem<SkillCond>(item);
}

std::unique_ptr<SkillAct> parseAct(const std::string& item)
{
    std::unique_ptr<SkillAct> act = parseItem<SkillAct>(item);
    // The code is looked up by name, so this can only follow parseItem, which fills the name in.
    act->code = skillActCode(act->name);
    return act;
}

SkillConds parseCondInfo(const std::string& group)
{
    return parseGroup<SkillCond>(group, &parseCond);
}

SkillActs parseActInfo(const std::string& group)
{
    return parseGroup<SkillAct>(group, &parseAct);
}

void parseCondInfoList(const std::string& text, std::vector<SkillConds>& groups)
{
    // A group of only ";" yields no items but keeps its place: "rate 30#;#nostate 5" makes three
    // groups, the middle one without conditions.
    for (const std::string& group : splitSkillText(text, '#')) {
        groups.push_back(parseCondInfo(group));
    }
}

void parseActInfoList(const std::string& text, std::vector<SkillActs>& groups)
{
    // An act group left empty in the same way makes execSkill pass over its target group.
    for (const std::string& group : splitSkillText(text, '#')) {
        groups.push_back(parseActInfo(group));
    }
}

void parseAnimInfo(const std::string& text, std::string& name, bool& under)
{
    const std::vector<std::string> parts = splitSkillText(text, ':');
    name = parts.empty() ? std::string() : parts[0];
    // Any text after the colon counts: "x:1" and "x:0" both set `under`, while "x" and "x:" do
    // not. Both outputs are overwritten even when the text is empty.
    under = parts.size() > 1;
}

_SkillActParams::_SkillActParams() : primaryTargets(vela::VLArray::create()), secondaryTargets(vela::VLArray::create())
{
    // The lists must last from the selection of targets until the acts have run, so the record
    // holds its own references.
    primaryTargets->retain();
    secondaryTargets->retain();
}

_SkillActParams::~_SkillActParams()
{
    // Emptied first, so the units are let go even if something else still holds a list.
    primaryTargets->removeAllObjects();
    secondaryTargets->removeAllObjects();
    primaryTargets->release();
    secondaryTargets->release();
}
