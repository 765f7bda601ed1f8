#pragma once

#include <cstdint>

// The battle's timing and counting probes, which battle code brackets its
// work with. The timing probes do nothing; the counting probes only count,
// so a leak shows as a probe of creations and removals whose creations
// outnumber its removals once a battle is torn down. Nothing in the battle
// reads them: they change no outcome. Main thread only.
//
//     BattleDebugTest::getInstance()->memory[BattleDebugTest::kArmies].create();
class BattleDebugTest {
public:
    // Three counters a timing probe keeps; begin and ended measure nothing.
    struct ElapsedCalc {
        uint32_t calls = 0;
        uint32_t total = 0;
        uint32_t longest = 0;

        void begin() {}
        void ended() {}
        void clear() { calls = total = longest = 0; }
    };

    struct MemoryCalc {
        uint32_t created = 0;
        uint32_t removed = 0;

        void create() { ++created; }
        void remove() { ++removed; }
    };

    // The counting probes by what they count (6, 9 and 10 are not used).
    enum MemoryProbe {
        kArmies = 0,
        kSoldiers = 1,
        kSoldiersAddedToWorld = 2,  // creations only
        kSoldierInits = 3,          // creations only
        kCacheAnims = 4,
        kCacheAvatars = 5,
        kCollisionManagerBodies = 7,
        kCollisionGridBodies = 8,
    };

    // The timing probes by what they time.
    enum ElapsedProbe {
        kSkillUpdates = 0,  // an owner's walk over its skills, each step
        kSkillCasts = 1,    // a side's or general's cast at its agreed frame
    };

    static constexpr int kElapsedProbes = 52;
    static constexpr int kMemoryProbes = 11;

    // Made on first use, never destroyed.
    static BattleDebugTest* getInstance();

    // printLog, then every timing probe back to zero; the counts stay.
    void clear();
    // Writes nothing.
    void printLog() {}

    ElapsedCalc elapsed[kElapsedProbes];
    MemoryCalc memory[kMemoryProbes];
    uint32_t value = 0;

private:
    BattleDebugTest() = default;
};

// The counting probe of `probe`, in one call where the battle counts.
inline void countCreated(BattleDebugTest::MemoryProbe probe)
{
    BattleDebugTest::getInstance()->memory[probe].create();
}

inline void countRemoved(BattleDebugTest::MemoryProbe probe)
{
    BattleDebugTest::getInstance()->memory[probe].remove();
}
