#include "battle/BattleDataManager.h"

#include "battle/BattlePresentation.h"
#include "battle/BattleSession.h"
#include "battle/BattleSound.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/player/BattlePlayer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

CBattleDataManager* registry()
{
    return CBattleDataManager::sharedBattleDataManager();
}

// Ten decimals as text let a drawn double be compared with a literal without its last bits
// mattering. The buffer is sized for draws, which lie between 0 and 1.
std::string printed(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.10f", value);
    return text;
}

// Turns the fixed-random switch on for one scope.
struct FixedRandom {
    // The destructor sets false and not the earlier value, so an inner scope would end the fixed
    // mode of an outer one.
    FixedRandom() { battle::BattleDebugFlag::getInstance()->m_bFixRandom = true; }
    ~FixedRandom() { battle::BattleDebugFlag::getInstance()->m_bFixRandom = false; }
};

// The expected values pin the generator itself: a changed algorithm, or one more draw per call,
// shifts them and fails here.
TEST(BattleDataManagerRandomTest, SeededDrawsFollowTheKnownSequences)
{
    registry()->setRandomSeed(0, 0);
    std::vector<std::string> numbers;
    for (int i = 0; i < 3; ++i) {
        numbers.push_back(printed(registry()->randomNumber(1)));
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"0.7309677828", "0.8314409986", "0.2405364203"}));

    // Seeding again with the same pair rewinds the sequence, so the integers below start from its
    // first draw and not after the three numbers above.
    registry()->setRandomSeed(0, 0);
    std::vector<unsigned int> uints;
    for (int i = 0; i < 5; ++i) {
        uints.push_back(registry()->randomUint(10, 10));
    }
    EXPECT_EQ(uints, (std::vector<unsigned int>{0, 8, 9, 7, 5}));

    // All non-zero ids share one sequence.
    registry()->setRandomSeed(0x10000, 0);
    std::vector<bool> flags;
    const unsigned int ids[] = {13, 1, 3, 4, 14};
    for (unsigned int id : ids) {
        flags.push_back(registry()->randomBoolean(id));
    }
    EXPECT_EQ(flags, (std::vector<bool>{true, true, false, true, true}));
}

// Id 0 has a sequence of its own. Three id 0 draws stand between two seeded ones, and the second
// seeded number is still 0.8314409986, the one that follows directly in the test above.
TEST(BattleDataManagerRandomTest, IdZeroDrawsLeaveTheSeededSequenceAndRepeatWithTheSeed)
{
    registry()->setRandomSeed(0, 0);
    const double first = registry()->randomNumber(1);
    // A braced list evaluates left to right, so number, integer and boolean are drawn in that
    // order. The repeat below must keep it, or each value would be compared with a different draw.
    std::vector<double> unseeded = {registry()->randomNumber(0), static_cast<double>(registry()->randomUint(0, 1000)),
                                    static_cast<double>(registry()->randomBoolean(0))};
    EXPECT_EQ(printed(first), "0.7309677828");
    EXPECT_EQ(printed(registry()->randomNumber(1)), "0.8314409986");

    registry()->setRandomSeed(0, 0);
    EXPECT_EQ(registry()->randomNumber(0), unseeded[0]);
    EXPECT_EQ(registry()->randomUint(0, 1000), unseeded[1]);
    EXPECT_EQ(registry()->randomBoolean(0), unseeded[2] != 0);

    // Changing the second seed alone is enough to change the id 0 draws.
    registry()->setRandomSeed(0, 1);
    EXPECT_NE(registry()->randomNumber(0), unseeded[0]);
}

TEST(BattleDataManagerRandomTest, BoundsAndTheFixedSwitch)
{
    registry()->setRandomSeed(7, 7);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_LT(registry()->randomUint(0, 3), 3u);
        ASSERT_EQ(registry()->randomUint(0, 1), 0u);
        const double r = registry()->randomNumber(1);
        ASSERT_TRUE(r >= 0.0 && r < 1.0);
    }
    // An empty range gives 0 for id 0 too, instead of dividing by nothing.
    EXPECT_EQ(registry()->randomUint(0, 0), 0u);

    // A seeded n of 0 or of 2^31 and more draws nothing.
    registry()->setRandomSeed(0, 0);
    // That these two take nothing from the sequence shows at the end of the test, where the next
    // seeded number is still the first one for seed 0, 0.
    EXPECT_EQ(registry()->randomUint(5, 0), 0u);
    EXPECT_EQ(registry()->randomUint(5, 0x80000000u), 0u);
    {
        // The fixed integer is 1 cut to the range: n of 5 or 2 gives 1, while n of 1 or 0 gives 0.
        // The fixed number is 1.0, which an ordinary draw, being below 1, does not reach.
        FixedRandom fixed;
        // The fixed 1 stays inside the asked range.
        EXPECT_EQ(registry()->randomUint(7, 5), 1u);
        EXPECT_EQ(registry()->randomUint(0, 2), 1u);
        EXPECT_EQ(registry()->randomUint(7, 1), 0u);
        EXPECT_EQ(registry()->randomUint(0, 1), 0u);
        EXPECT_EQ(registry()->randomUint(7, 0), 0u);
        EXPECT_TRUE(registry()->randomBoolean(7));
        EXPECT_EQ(registry()->randomNumber(1), 1.0);
        EXPECT_EQ(registry()->randomNumber(0), 1.0);
    }
    // The fixed answers used ids 7 and 1 as well, yet did not advance the seeded sequence.
    EXPECT_EQ(printed(registry()->randomNumber(1)), "0.7309677828");
}

pb::BattlePlayerDef playerDef(const char* charId, int team)
{
    pb::BattlePlayerDef def;
    def.set_charid(charId);
    def.set_team(team);
    return def;
}

struct FixedSession : BattleSession {
    std::string profileCharId() const override { return "profile"; }
};

// The own id comes from the session's profile until setSelfCharId overrides it, and clear() drops
// the override along with the players.
TEST(BattleDataManagerPlayersTest, PlayersByIdIndexAndSide)
{
    registry()->clearBattlePlayer();
    EXPECT_EQ(registry()->getSelfCharId(), "");  // no session: no profile
    FixedSession session;
    BattleSession::install(&session);
    EXPECT_EQ(registry()->getSelfCharId(), "profile");

    registry()->setSelfCharId("me");
    CBattlePlayer* me = registry()->addBattlePlayer(playerDef("me", 1));
    EXPECT_EQ(registry()->getAnyEnemyBattlePlayer(), nullptr);
    // Adding an id twice returns the player already there and ignores the new definition, so the
    // team stays 1 and not 2.
    EXPECT_EQ(registry()->addBattlePlayer(playerDef("me", 2)), me);
    EXPECT_EQ(me->getTeam(), 1);
    CBattlePlayer* enemy = registry()->addBattlePlayer(playerDef("other", 2));

    EXPECT_EQ(registry()->getBattlePlayerCount(), 2u);
    // Indexes follow the order of adding, and one past the last gives null.
    EXPECT_EQ(registry()->getBattlePlayerByIdx(0), me);
    EXPECT_EQ(registry()->getBattlePlayerByIdx(1), enemy);
    EXPECT_EQ(registry()->getBattlePlayerByIdx(2), nullptr);
    EXPECT_EQ(registry()->getBattlePlayer("other"), enemy);
    EXPECT_EQ(registry()->getBattlePlayer("nobody"), nullptr);
    EXPECT_EQ(registry()->getSelfBattlePlayer(), me);
    EXPECT_EQ(registry()->getAnyEnemyBattlePlayer(), enemy);

    registry()->clear();
    EXPECT_EQ(registry()->getBattlePlayerCount(), 0u);
    EXPECT_EQ(registry()->getSelfCharId(), "profile");
    // The own id is "profile" again, but no player was added under it, so the lookup finds none.
    EXPECT_EQ(registry()->getSelfBattlePlayer(), nullptr);
    BattleSession::install(nullptr);
}

// The scripts' pauses in order.
struct PauseLog : BattlePresentation {
    void pauseScripts(bool pause) override { scripts.push_back(pause); }
    std::vector<bool> scripts;
};

// Without a battle set by init(), a pause changes no state and does not reach the scripts.
TEST(BattleDataManagerPauseTest, PauseReachesOnlyARunningBattle)
{
    PauseLog view;
    BattlePresentation::install(&view);
    registry()->clear();
    registry()->pauseBattle();
    EXPECT_FALSE(registry()->isPause());
    EXPECT_FALSE(registry()->isBattleRunning());
    EXPECT_TRUE(view.scripts.empty());

    // Used for its address alone, as a non-null battle to compare. It points to no CBattleLayer,
    // so what this test calls must not dereference it.
    auto* battle = reinterpret_cast<CBattleLayer*>(&view);
    // Set beforehand so that the reset by init() can be seen.
    registry()->m_bAutoEnterCity = true;
    registry()->init(battle);
    EXPECT_EQ(registry()->getBattle(), battle);
    EXPECT_TRUE(registry()->isBattleRunning());
    EXPECT_FALSE(registry()->m_bAutoEnterCity);
    registry()->pauseBattle();
    EXPECT_TRUE(registry()->isPause());
    registry()->resumeBattle();
    EXPECT_FALSE(registry()->isPause());
    EXPECT_EQ(view.scripts, (std::vector<bool>{true, false}));
    // A new battle starts unpaused.
    registry()->pauseBattle();
    registry()->init(battle);
    EXPECT_FALSE(registry()->isPause());

    registry()->clear();
    EXPECT_EQ(registry()->getBattle(), nullptr);
    EXPECT_FALSE(registry()->isBattleRunning());
    BattlePresentation::install(nullptr);
}

// An empty target list makes a plain map; naming any target city, as map 150 does, keeps it from
// the random choice.
_GamePvpMap pvpMap(unsigned int id, int players, std::vector<int> targets = {})
{
    _GamePvpMap map;
    map.MapId = id;
    map.MaxPlayers = players;
    map.OccupyTargetCitys = std::move(targets);
    return map;
}

// Of the four maps added, 200000 alone qualifies for 41 players: 200001 is above the limit, 150
// has target cities and 151 is for 42 players.
TEST(BattleDataManagerTablesTest, RandomPvpMapTakesOnlyPlainMapsUpTo200000)
{
    // Player counts of their own, so that other maps of the registry do not qualify.
    for (_GamePvpMap map : {pvpMap(200000, 41), pvpMap(200001, 41), pvpMap(150, 41, {3}), pvpMap(151, 42)}) {
        registry()->addGamePvpInfo(map);
    }
    registry()->setRandomSeed(1, 2);
    // Repeated, since a wrongly admitted map could be missed by a single random draw.
    for (int i = 0; i < 20; ++i) {
        ASSERT_NE(registry()->getRandomGamePvpMap2(41, -1), nullptr);
        EXPECT_EQ(registry()->getRandomGamePvpMap2(41, -1)->MapId, 200000u);
    }
    // A second argument of -1 picks at random, while 0 and up index the qualifying maps: 0 is the
    // one match and 1 is past the end.
    EXPECT_EQ(registry()->getRandomGamePvpMap2(41, 0)->MapId, 200000u);
    EXPECT_EQ(registry()->getRandomGamePvpMap2(41, 1), nullptr);
    EXPECT_EQ(registry()->getRandomGamePvpMap2(43, -1), nullptr);

    // The choice draws with id 0 and leaves the seeded sequence alone.
    registry()->setRandomSeed(0, 0);
    registry()->getRandomGamePvpMap2(42, -1);
    EXPECT_EQ(printed(registry()->randomNumber(1)), "0.7309677828");
}

// A definition added under a known id replaces the earlier one, unlike a player added twice.
TEST(BattleDataManagerTablesTest, LookupsGiveNullForUnknownIds)
{
    pb::CityDef city;
    city.set_cityid(9001);
    city.set_cityname("first");
    registry()->addCityDefInfo(city);
    city.set_cityname("second");
    registry()->addCityDefInfo(city);
    ASSERT_NE(registry()->getCityDefInfo(9001), nullptr);
    EXPECT_EQ(registry()->getCityDefInfo(9001)->cityname(), "second");
    EXPECT_EQ(registry()->getCityDefInfo(9002), nullptr);
    EXPECT_EQ(registry()->getBulletDefInfo(9002), nullptr);
    EXPECT_EQ(registry()->getGamePvpMap(9002), nullptr);
    EXPECT_EQ(registry()->getCityBaseInfo(9002), nullptr);
    EXPECT_EQ(registry()->getAttackGeneralCity(9002), nullptr);
    EXPECT_EQ(registry()->getConscribeGeneralCity(9002), nullptr);
    EXPECT_EQ(registry()->getSynthesizeGeneralCity(9002), nullptr);
}

// The battle's mute over whatever plays its sound: a recording sound here,
// the game's audio manager in the game (battle/view/BattleAudioTest).
struct RecordingSound : BattleSound {
    // The prefix records which call arrived and whether it loops, so one list checks both kind and
    // order.
    void playBackgroundMusic(const char* file, bool loop) override
    {
        played.push_back(std::string(loop ? "loop " : "once ") + file);
    }
    void playSound(const char* file) override { played.push_back(std::string("sound ") + file); }
    void playTalkSound(const char* file) override { played.push_back(std::string("talk ") + file); }
    std::vector<std::string> played;
};

// While muted, looping music is remembered but effects and talk are dropped, so the first resume
// plays the battle music and nothing else.
TEST(BattleDataManagerAudioTest, MutedMusicIsRememberedAndPlaysOnResume)
{
    RecordingSound sound;
    registry()->playSound("before.wav");  // no sound installed: nothing plays
    BattleSound::install(&sound);
    registry()->pauseBattleAudio();
    registry()->playBackgroundMusic("music/battle.wav", true);
    registry()->playSound("hit.wav");
    registry()->playTalkSound("hello.wav");
    EXPECT_TRUE(sound.played.empty());
    registry()->resumeBattleAudio();
    EXPECT_FALSE(registry()->isBattleAudioPaused());

    // Music played once is not remembered.
    registry()->playBackgroundMusic("music/boss.wav", false);
    registry()->playSound("hit.wav");
    registry()->playTalkSound("hello.wav");
    registry()->pauseBattleAudio();
    registry()->resumeBattleAudio();
    // The last entry comes from the second resume: the boss music, played once, did not displace
    // the remembered loop, so the battle music starts again.
    EXPECT_EQ(sound.played, (std::vector<std::string>{"loop music/battle.wav", "once music/boss.wav", "sound hit.wav",
                                                      "talk hello.wav", "loop music/battle.wav"}));
    BattleSound::install(nullptr);
    // Music is still remembered here, but with no sound installed the resume adds no sixth entry.
    registry()->resumeBattleAudio();
    EXPECT_EQ(sound.played.size(), 5u);
}

}  // namespace
