#pragma once

#include "battle/city/CityDataDef.h"
#include "battle/include/BattleDef.h"
#include "battle/include/BattleTableRows.h"
#include "battle/random/RandomSeed.h"
#include "pb/battle.pb.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class CBattleLayer;
class CStateWriter;
class CBattlePlayer;

// The battle's one process-wide registry: the static tables read at start-up
// (cities, bullets, frame animations, PVP maps, city bases, character levels,
// general cities, the constants), the players of the current battle and the
// local player's id, the running battle root layer, the pause and audio
// switches and the battle's random numbers. It reaches the game around the
// battle only through the seams the start-up installs: BattleSession (the
// local player), BattleSound and BattlePresentation (the pause).
//
// Random numbers: every draw names a call id. Non-zero ids take the next value
// of the one seeded sequence, in call order, which every client of a battle
// draws alike. Id 0 draws from a second generator of the battle's own, seeded
// from the battle seed too, so that such draws are reproducible but never
// move the seeded sequence.
//
// Main thread only; nothing is locked.
//
//     CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
//     registry->setRandomSeed(high, low);
//     if (registry->randomNumber(1) < chance) ...
class CBattleDataManager {
public:
    static CBattleDataManager* sharedBattleDataManager();
    // Deletes the instance; the next call makes a fresh one.
    static void purgeSharedBattleDataManager();

    // Whether a battle runs (what the start-up answers the model's
    // BattleStatus with).
    bool isBattleRunning() const { return running; }

    // A battle runs: binds its root layer (not retained; null for a battle
    // run without a screen, as a replay is) and clears m_bAutoEnterCity.
    void init(CBattleLayer* battle);
    // Forgets the battle and its layer and deletes the players.
    void clear();
    CBattleLayer* getBattle() const { return m_pBattle; }

    // Tables; each add replaces an entry with the same key.
    void addCityDefInfo(pb::CityDef& city);
    // Null, with a log line, for an unknown id.
    pb::CityDef* getCityDefInfo(int cityId);
    void addBulletDefInfo(pb::BulletDef& bullet);
    pb::BulletDef* getBulletDefInfo(unsigned int bulletId);
    void addGamePvpInfo(_GamePvpMap& map);
    _GamePvpMap* getGamePvpMap(unsigned int mapId);
    void addCityBaseInfo(_CityBase& base);
    _CityBase* getCityBaseInfo(unsigned int id);
    void addCharacterLevelConf(CharacterLevel_& level);
    // The general cities by their CityId. A record keeps its address for the
    // registry's life: a later one of the same id is copied over it.
    void addAttackGeneralCity(const AttackGeneralCityDef& city);
    void addConscribeGeneralCity(const ConscribeGeneralCityDef& city);
    void addSynthesizeGeneralCity(const SynthesizeGeneralCityDef& city);
    const AttackGeneralCityDef* getAttackGeneralCity(int cityId) const;
    const ConscribeGeneralCityDef* getConscribeGeneralCity(int cityId) const;
    const SynthesizeGeneralCityDef* getSynthesizeGeneralCity(int cityId) const;
    // Replaces the frame animation of the same name (battle/config reads them).
    void addFrameAnimConfig(_FrameAnimConfig config);
    // The frame animations by name, to read.
    const std::map<std::string, _FrameAnimConfig>& getFrameAnimConfigs() const { return m_frameAnimConfigs; }
    // A PVP map of no more than 200000 without occupy targets, made for
    // `players`, with `targets` occupy targets unless `targets` is negative;
    // chosen with call id 0. Null when none qualifies.
    _GamePvpMap* getRandomGamePvpMap2(unsigned int players, int targets);

    // The constants record (not owned); null before the first load.
    void setBattleDef(BattleDef* def) { m_pBattleDef = def; }
    BattleDef* getBattleDef() const { return m_pBattleDef; }
    // Whether the constants are in place. The battle set-up (initWar, which
    // comes with the battle layer) is to ask it first and refuse to start,
    // with a log line, while it is false: no formula can run without them.
    bool hasBattleDef() const { return m_pBattleDef != nullptr; }

    // The battle mode (a pb::BattleMode) of the set-up whose players are
    // made: set before them, since the skills a side is made with read it;
    // 0 when none is set.
    void setBattleMode(int mode) { m_battleMode = mode; }
    int getBattleMode() const { return m_battleMode; }
    // Players: the player with the definition's char id, made (and owned) on first sight.
    CBattlePlayer* addBattlePlayer(pb::BattlePlayerDef player);
    unsigned int getBattlePlayerCount() const { return static_cast<unsigned int>(m_battlePlayers.size()); }
    CBattlePlayer* getBattlePlayerByIdx(unsigned int index) const;
    const std::vector<CBattlePlayer*>& getAllBattlePlayer() const { return m_battlePlayers; }
    CBattlePlayer* getBattlePlayer(const char* charId) const;
    // The id set for this battle, else the session's profile character id.
    std::string getSelfCharId() const;
    void setSelfCharId(const char* charId);
    CBattlePlayer* getSelfBattlePlayer() const;
    CBattlePlayer* getAnyEnemyBattlePlayer() const;
    // Empties the self id and the battle mode and deletes every player.
    void clearBattlePlayer();

    // Pause: the running battle's pause flag, logic state that units read at
    // every step (so it is the same with or without a picture); nothing
    // without a battle, and a pause or resume of a relayed battle (one run by
    // the server) is refused and logged. The scripts' timers follow it
    // (BattlePresentation).
    void pauseBattle();
    void resumeBattle();
    // The opening's pause, which every client makes before the first step
    // and lifts at one logic message: taken in relayed battles too.
    void pauseForOpening();
    void endOpeningPause();
    bool isPause() const;
    // Told whenever the battle's pause is set; null tells nobody.
    void setPauseObserver(std::function<void()> observer) { pauseObserver = std::move(observer); }

    // Audio: muting stops no music already playing; the looping music last
    // asked for plays again when the audio resumes.
    void pauseBattleAudio() { m_bAudioPaused = true; }
    void resumeBattleAudio();
    bool isBattleAudioPaused() const { return m_bAudioPaused; }
    void playBackgroundMusic(const char* file, bool loop);
    void playSound(const char* file);
    // A sound of the local client only: BattleSound::playSoundVariant.
    void playSoundVariant(const char* folder, unsigned int variants, float chance);
    void playTalkSound(const char* file);
    // The music stops and is forgotten, so that resuming the audio does not
    // bring it back.
    void stopBackgroundMusic();
    void stopSounds();

    // Random numbers.
    void setRandomSeed(unsigned int high, unsigned int low);
    // [0, n)
    unsigned int randomUint(unsigned int callId, unsigned int n);
    bool randomBoolean(unsigned int callId);
    // [0, 1); id 0 can also give 1.0.
    double randomNumber(unsigned int callId);
    // Both generators' state, part of every step's state hash.
    void writeRandomState(CStateWriter& writer) const;

    // Switches shared by the HUD, the battle networking and the scripts.
    bool m_bShowBattleUI = true;
    std::string m_sGuideText;
    bool m_bNewbieBattle = false;
    bool m_bAutoEnterCity = false;

    CBattleDataManager(const CBattleDataManager&) = delete;
    CBattleDataManager& operator=(const CBattleDataManager&) = delete;

private:
    CBattleDataManager();
    // The id-0 path: a draw of 0..2147483647 like the C library's rand().
    unsigned int drawUnseeded();
    void setBattlePaused(bool pause);
    bool isRelayed() const;

    std::map<unsigned int, pb::CityDef> m_cityDefs;
    std::map<unsigned int, pb::BulletDef> m_bulletDefs;
    std::map<std::string, _FrameAnimConfig> m_frameAnimConfigs;
    std::map<unsigned int, _GamePvpMap> m_pvpMaps;
    std::map<unsigned int, _CityBase> m_cityBases;
    std::map<unsigned int, CharacterLevel_> m_characterLevels;
    std::map<int, AttackGeneralCityDef> m_attackGeneralCities;
    std::map<int, ConscribeGeneralCityDef> m_conscribeGeneralCities;
    std::map<int, SynthesizeGeneralCityDef> m_synthesizeGeneralCities;
    BattleDef* m_pBattleDef = nullptr;
    CRandomSeed m_randomSeed;
    CRandomSeed unseededRandom;
    std::vector<CBattlePlayer*> m_battlePlayers;
    std::string m_sSelfCharId;
    int m_battleMode = 0;
    CBattleLayer* m_pBattle = nullptr;
    bool running = false;
    bool battlePaused = false;
    std::function<void()> pauseObserver;
    bool m_bAudioPaused = false;
    std::string m_sBackgroundMusic;
};
