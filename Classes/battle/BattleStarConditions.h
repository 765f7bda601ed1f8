#pragma once

#include "pb/pve.pb.h"

#include <vector>

// The three star conditions of a story level and the battle counters they
// are judged on. The battle's parts add to the counters as things happen
// (a general entering an own city, a capture, a cast, the battle's end) and
// then call updateBattleStar, which earns the stars whose conditions are
// met; the HUD calls updateNotShowStar once per logic step, which marks
// those that can no longer be met. A lost star is never earned; an earned
// one may still be marked lost and stays earned. The counters are the
// battle's logic state; one process-wide object, main thread only.
//
//     CBattleStarConditions* stars = CBattleStarConditions::sharedStarConditions();
//     stars->clear();
//     stars->setConditions({1, {3}, 5, {}, 9, {100, 3}});
//     ...
//     stars->setBattleOver();
//     int earned = stars->getStarCount();
class CBattleStarConditions {
public:
    struct ConditionsData {
        int cond1 = 0;
        std::vector<int> params1;
        int cond2 = 0;
        std::vector<int> params2;
        int cond3 = 0;
        std::vector<int> params3;
    };

    static CBattleStarConditions* sharedStarConditions();
    // Deletes the instance; the next call makes a fresh, zero-filled one.
    static void purgeSharedStarConditions();

    // Zeroes the counters, the elapsed time, the marks and the conditions;
    // the total time, the section and the chapter stay.
    void clear();
    void setConditions(const ConditionsData& data) { conditions = data; }
    // Cleared, then judging the section's three conditions (its chapter and
    // section kept): what the screen and a replay of a story battle start with.
    void judgeSection(const pb::PveMap& map);
    const ConditionsData& getConditions() const { return conditions; }
    void setSection(int value) { section = value; }
    int getSection() const { return section; }
    void setChapter(int value) { chapter = value; }
    int getChapter() const { return chapter; }

    // Earns every star whose condition is met and that is not lost.
    void updateBattleStar();
    // Marks lost every star whose condition can no longer be met.
    void updateNotShowStar();
    // Whether condition `type`, with the parameters of condition n (1 to 3),
    // is met, or can no longer be met. A type outside 1 to 15, or a list
    // without a parameter the rule reads, is neither.
    bool checkComplete(int type, int n) const;
    bool checkNotComplete(int type, int n) const;

    // The counters; each change is followed by updateBattleStar.
    // General types other than 1, 2 and 3 count nowhere.
    void addGeneralEnter(int generalType);
    void addCapture() { ++captures; }
    void addPlayerCityCapture() { ++playerCityCaptures; }
    void addOwnCityTaken() { ++ownCitiesTaken; }
    void addSkillCast() { ++skillCasts; }
    void setElapsedTime(double seconds) { elapsedTime = seconds; }
    void setTotalTime(double seconds) { totalTime = seconds; }
    double getTotalTime() const { return totalTime; }
    // The battle's end: marks it over and judges the stars a last time.
    void setBattleOver();

    int getGeneralEnters(int generalType) const;
    int getCaptures() const { return captures; }
    int getSkillCasts() const { return skillCasts; }
    double getElapsedTime() const { return elapsedTime; }
    bool isEarned(int n) const;
    bool isLost(int n) const;
    int getStarCount() const { return starCount; }
    int getLostCount() const { return lostCount; }

private:
    enum class Judgement { kMet, kLost };

    CBattleStarConditions() = default;
    bool judge(Judgement judgement, int type, int n) const;
    const std::vector<int>* paramsOf(int n) const;
    int typeOf(int n) const;

    int generalEnters[3] = {0, 0, 0};
    int captures = 0;
    int playerCityCaptures = 0;
    int ownCitiesTaken = 0;
    int skillCasts = 0;
    double elapsedTime = 0;
    double totalTime = 0;
    bool earned[3] = {false, false, false};
    int lost[3] = {0, 0, 0};
    bool battleOver = false;
    int starCount = 0;
    int lostCount = 0;
    int section = 0;
    ConditionsData conditions;
    int chapter = 0;
};
