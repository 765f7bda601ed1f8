/*
 * Compares battle counters and elapsed time with each star condition's parameters.
 * updateBattleStar and updateNotShowStar walk the same three conditions and both end in judge, one
 * asking whether a condition is met, the other whether it is out of reach. Both answers are false
 * while a star is still open, so the earned and lost marks carry the result from call to call.
 */
#include "battle/BattleStarConditions.h"

namespace {
CBattleStarConditions* s_battleStarConditions = nullptr;

// How many parameters each condition type reads (index = type).
constexpr int kParamsRead[16] = {0, 1, 1, 1, 1, 0, 0, 0, 1, 2, 2, 2, 1, 2, 2, 2};
}  // namespace

CBattleStarConditions* CBattleStarConditions::sharedStarConditions()
{
    if (!s_battleStarConditions) {
        s_battleStarConditions = new CBattleStarConditions();
    }
    return s_battleStarConditions;
}

void CBattleStarConditions::purgeSharedStarConditions()
{
    delete s_battleStarConditions;
    s_battleStarConditions = nullptr;
}

void CBattleStarConditions::clear()
{
    // Assigning a fresh object below resets every field at once, so the values that must survive
    // are copied out first.
    const double keptTotal = totalTime;
    const int keptSection = section;
    const int keptChapter = chapter;
    *this = CBattleStarConditions();
    totalTime = keptTotal;
    section = keptSection;
    chapter = keptChapter;
}

void CBattleStarConditions::addGeneralEnter(int generalType)
{
    if (generalType >= 1 && generalType <= 3) {
        ++generalEnters[generalType - 1];
    }
}

int CBattleStarConditions::getGeneralEnters(int generalType) const
{
    return generalType >= 1 && generalType <= 3 ? generalEnters[generalType - 1] : 0;
}

void CBattleStarConditions::setBattleOver()
{
    // Set before judging, since types 1 to 7 are met only once the battle is over.
    battleOver = true;
    updateBattleStar();
}

bool CBattleStarConditions::isEarned(int n) const
{
    return n >= 1 && n <= 3 && earned[n - 1];
}

bool CBattleStarConditions::isLost(int n) const
{
    return n >= 1 && n <= 3 && lost[n - 1] != 0;
}

int CBattleStarConditions::typeOf(int n) const
{
    return n == 1 ? conditions.cond1 : n == 2 ? conditions.cond2 : conditions.cond3;
}

const std::vector<int>* CBattleStarConditions::paramsOf(int n) const
{
    switch (n) {
    case 1:
        return &conditions.params1;
    case 2:
        return &conditions.params2;
    case 3:
        return &conditions.params3;
    default:
        return nullptr;
    }
}

void CBattleStarConditions::judgeSection(const pb::PveMap& map)
{
    clear();
    setConditions({map.star1cond(),
                   {map.star1condparams().begin(), map.star1condparams().end()},
                   map.star2cond(),
                   {map.star2condparams().begin(), map.star2condparams().end()},
                   map.star3cond(),
                   {map.star3condparams().begin(), map.star3condparams().end()}});
    setSection(map.section());
    setChapter(map.chapter());
}

void CBattleStarConditions::updateBattleStar()
{
    for (int n = 1; n <= 3; ++n) {
        // The earned test keeps repeated calls from counting a star twice.
        if (!earned[n - 1] && lost[n - 1] == 0 && checkComplete(typeOf(n), n)) {
            earned[n - 1] = true;
            ++starCount;
        }
    }
}

void CBattleStarConditions::updateNotShowStar()
{
    for (int n = 1; n <= 3; ++n) {
        // Earned stars are not skipped here, so one star can add to both counts.
        if (lost[n - 1] == 0 && checkNotComplete(typeOf(n), n)) {
            lost[n - 1] = 1;
            ++lostCount;
        }
    }
}

bool CBattleStarConditions::checkComplete(int type, int n) const
{
    return judge(Judgement::kMet, type, n);
}

bool CBattleStarConditions::checkNotComplete(int type, int n) const
{
    return judge(Judgement::kLost, type, n);
}

bool CBattleStarConditions::judge(Judgement judgement, int type, int n) const
{
    const std::vector<int>* params = paramsOf(n);
    // The type is range-checked before it indexes kParamsRead. A type 9 condition holding only
    // {100} is neither met nor lost.
    if (params == nullptr || type < 1 || type > 15 || static_cast<int>(params->size()) < kParamsRead[type]) {
        return false;
    }
    const bool met = judgement == Judgement::kMet;
    const double t = elapsedTime;
    const int p0 = params->empty() ? 0 : (*params)[0];
    const int p1 = params->size() < 2 ? 0 : (*params)[1];
    const double limit = p0;
    // Types 2 to 4, 5 to 7 and 13 to 15 each read the entries of general types 1, 2, 3.
    const int g = type <= 4   ? getGeneralEnters(type - 1)
                  : type <= 7 ? getGeneralEnters(type - 4)
                              : getGeneralEnters(type - 12);
    switch (type) {
    case 1:
        // {3} allows 180 seconds: ending at exactly 180 earns the star, passing 180 loses it.
        return met ? battleOver && t <= static_cast<double>(p0 * 60) : t > static_cast<double>(p0 * 60);
    case 2:
    case 3:
    case 4:
        return met ? battleOver && g <= p0 : g > p0;
    case 5:
    case 6:
    case 7:
        return met ? battleOver && g == 0 : g != 0;
    case 8:
        // With {60}, a first cast at 40 loses the star. Once marked, that loss is what stops the
        // met rule from passing at 61, when the count is still 1.
        return met ? (t > limit && skillCasts == 1) || (t >= limit && skillCasts == 0) : t <= limit && skillCasts == 1;
    case 9:
        // With {100, 3}, the third capture by 100 seconds earns the star without waiting for the
        // battle's end; two captures at 100 lose it.
        return met ? t <= limit && captures >= p1 : t >= limit && captures < p1;
    case 10:
        return met ? t <= limit && playerCityCaptures >= p1 : t >= limit && playerCityCaptures < p1;
    case 11:
        // With {100, 2}, a third city taken by 100 seconds loses the star; a third taken later, or
        // an end with at most two, earns it.
        return met ? (t > limit && ownCitiesTaken == p1 + 1) || (battleOver && ownCitiesTaken <= p1)
                   : t <= limit && ownCitiesTaken == p1 + 1;
    case 12:
        // Type 11 with an allowance of zero cities.
        return met ? (t > limit && ownCitiesTaken == 1) || (battleOver && ownCitiesTaken == 0)
                   : t <= limit && ownCitiesTaken == 1;
    default:  // 13 to 15
        // Met needs the exact count: with {100, 2} it holds at two entries but no longer at three.
        return met ? t <= limit && g == p1 : t >= limit && g < p1;
    }
}
