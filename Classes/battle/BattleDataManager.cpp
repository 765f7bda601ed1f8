/*
 * Holds the tables, players, pause state, audio switches and random generators that the rest of
 * the battle looks up through one shared object. Table rows are copied into maps and handed out as
 * pointers into them. Script, opening and time-over pauses meet in setBattlePaused, which stores
 * the flag before passing it on. Sound requests pass a mute switch on their way to BattleSound.
 * Random draws split by call id between two generators, both set by setRandomSeed, which has to
 * run before the first draw that clients must share.
 */
#include "battle/BattleDataManager.h"

#include "battle/base/sync_processor/StateWriter.h"

#include "battle/BattlePresentation.h"
#include "battle/BattleSession.h"
#include "battle/BattleSound.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattlePlayer.h"
#include "platform/VLCommon.h"

#include <algorithm>

using battle::BattleDebugFlag;

namespace {
constexpr unsigned int kInitialSeedHigh = 0x7FFFFFFF;
constexpr unsigned int kHighestRandomPvpMap = 200000;

// A miss gives null and inserts nothing, as operator[] would. The pointer stays valid while other
// entries are added, because std::map does not move its entries.
template <typename Map>
typename Map::mapped_type* findEntry(Map& map, const typename Map::key_type& key)
{
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

template <typename Map>
const typename Map::mapped_type* findRecord(const Map& map, int key)
{
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}
CBattleDataManager* s_battleDataManager = nullptr;

}  // namespace

CBattleDataManager* CBattleDataManager::sharedBattleDataManager()
{
    if (!s_battleDataManager) {
        s_battleDataManager = new CBattleDataManager();
    }
    return s_battleDataManager;
}

void CBattleDataManager::purgeSharedBattleDataManager()
{
    delete s_battleDataManager;
    s_battleDataManager = nullptr;
}

// The same state setRandomSeed(0x7FFFFFFF, 0) would give, since ~0 is the inverted low word. Draws
// made before a seed arrives are therefore repeatable.
CBattleDataManager::CBattleDataManager() : m_randomSeed(kInitialSeedHigh, 0), unseededRandom(kInitialSeedHigh, ~0u) {}

// Players, their own id and the battle mode are left alone, so a set-up may fill them in before
// this call.
void CBattleDataManager::init(CBattleLayer* battle)
{
    m_pBattle = battle;
    running = true;
    // Written directly rather than through setBattlePaused, so neither the scripts nor the
    // observer are told.
    battlePaused = false;
    m_bAutoEnterCity = false;
}

void CBattleDataManager::clear()
{
    m_pBattle = nullptr;
    running = false;
    battlePaused = false;
    // The tables, the generators and the remembered music outlive the battle.
    clearBattlePlayer();
}

// ---- tables ----

void CBattleDataManager::addCityDefInfo(pb::CityDef& city)
{
    // The id is cast to unsigned here and again in getCityDefInfo, so even -1 is found, under the
    // key 4294967295.
    m_cityDefs[static_cast<unsigned int>(city.cityid())] = city;
}

pb::CityDef* CBattleDataManager::getCityDefInfo(int cityId)
{
    pb::CityDef* city = findEntry(m_cityDefs, static_cast<unsigned int>(cityId));
    VL_RETURN_NULL_IF(city == nullptr, "no CITY resource %d", cityId);
    return city;
}

void CBattleDataManager::addBulletDefInfo(pb::BulletDef& bullet)
{
    m_bulletDefs[static_cast<unsigned int>(bullet.bulletid())] = bullet;
}

pb::BulletDef* CBattleDataManager::getBulletDefInfo(unsigned int bulletId)
{
    return findEntry(m_bulletDefs, bulletId);
}

void CBattleDataManager::addGamePvpInfo(_GamePvpMap& map)
{
    m_pvpMaps[map.MapId] = map;
}

_GamePvpMap* CBattleDataManager::getGamePvpMap(unsigned int mapId)
{
    return findEntry(m_pvpMaps, mapId);
}

void CBattleDataManager::addCityBaseInfo(_CityBase& base)
{
    m_cityBases[static_cast<unsigned int>(base.id)] = base;
}

_CityBase* CBattleDataManager::getCityBaseInfo(unsigned int id)
{
    return findEntry(m_cityBases, id);
}

void CBattleDataManager::addCharacterLevelConf(CharacterLevel_& level)
{
    m_characterLevels[static_cast<unsigned int>(level.Level)] = level;
}

void CBattleDataManager::addAttackGeneralCity(const AttackGeneralCityDef& city)
{
    m_attackGeneralCities[city.CityId] = city;
}

void CBattleDataManager::addConscribeGeneralCity(const ConscribeGeneralCityDef& city)
{
    m_conscribeGeneralCities[city.CityId] = city;
}

void CBattleDataManager::addSynthesizeGeneralCity(const SynthesizeGeneralCityDef& city)
{
    m_synthesizeGeneralCities[city.CityId] = city;
}

const AttackGeneralCityDef* CBattleDataManager::getAttackGeneralCity(int cityId) const
{
    return findRecord(m_attackGeneralCities, cityId);
}

const ConscribeGeneralCityDef* CBattleDataManager::getConscribeGeneralCity(int cityId) const
{
    return findRecord(m_conscribeGeneralCities, cityId);
}

const SynthesizeGeneralCityDef* CBattleDataManager::getSynthesizeGeneralCity(int cityId) const
{
    return findRecord(m_synthesizeGeneralCities, cityId);
}

void CBattleDataManager::addFrameAnimConfig(_FrameAnimConfig config)
{
    // The name is copied out first because the record is moved in the next statement. Moving
    // config.name into the key would store a record with its name emptied.
    std::string name = config.name;
    m_frameAnimConfigs[std::move(name)] = std::move(config);
}

_GamePvpMap* CBattleDataManager::getRandomGamePvpMap2(unsigned int players, int targets)
{
    // Candidates stand in rising map id, the order of std::map, so the same table and the same
    // draw pick the same map.
    std::vector<_GamePvpMap*> candidates;
    for (auto& [mapId, map] : m_pvpMaps) {
        const bool targetsMatch = targets < 0 || map.OccupyTargetCitys.size() == static_cast<size_t>(targets);
        if (mapId <= kHighestRandomPvpMap && map.OccupyTargetCitys.empty() &&
            map.MaxPlayers == static_cast<int>(players) && targetsMatch) {
            candidates.push_back(&map);
        }
    }
    // Returning here means that an empty list uses up no draw.
    if (candidates.empty()) {
        return nullptr;
    }
    return candidates[randomUint(0, static_cast<unsigned int>(candidates.size()))];
}

// ---- players ----

CBattlePlayer* CBattleDataManager::addBattlePlayer(pb::BattlePlayerDef player)
{
    // A second definition with a known char id is dropped: the first player comes back unchanged.
    if (CBattlePlayer* known = getBattlePlayer(player.charid().c_str())) {
        return known;
    }
    m_battlePlayers.push_back(new CBattlePlayer(std::move(player)));
    return m_battlePlayers.back();
}

CBattlePlayer* CBattleDataManager::getBattlePlayerByIdx(unsigned int index) const
{
    return index < m_battlePlayers.size() ? m_battlePlayers[index] : nullptr;
}

CBattlePlayer* CBattleDataManager::getBattlePlayer(const char* charId) const
{
    // Comparing a std::string with a null pointer is undefined, so null has to be caught before
    // the search.
    if (charId == nullptr) {
        return nullptr;
    }
    auto it = std::find_if(m_battlePlayers.begin(), m_battlePlayers.end(),
                           [charId](CBattlePlayer* player) { return player->getInfo().charid() == charId; });
    return it == m_battlePlayers.end() ? nullptr : *it;
}

std::string CBattleDataManager::getSelfCharId() const
{
    if (!m_sSelfCharId.empty()) {
        return m_sSelfCharId;
    }
    return BattleSession::current().profileCharId();
}

void CBattleDataManager::setSelfCharId(const char* charId)
{
    m_sSelfCharId = charId != nullptr ? charId : "";
}

CBattlePlayer* CBattleDataManager::getSelfBattlePlayer() const
{
    return getBattlePlayer(getSelfCharId().c_str());
}

// Takes the first player, in the order they were added, whose char id differs from the local one.
// Teams are not looked at.
CBattlePlayer* CBattleDataManager::getAnyEnemyBattlePlayer() const
{
    const std::string self = getSelfCharId();
    auto it = std::find_if(m_battlePlayers.begin(), m_battlePlayers.end(),
                           [&self](CBattlePlayer* player) { return player->getInfo().charid() != self; });
    return it == m_battlePlayers.end() ? nullptr : *it;
}

void CBattleDataManager::clearBattlePlayer()
{
    m_sSelfCharId.clear();
    m_battleMode = 0;
    for (CBattlePlayer* player : m_battlePlayers) {
        // The list gives up its hold on the player, so pointers taken from the getters must not be
        // used after this.
        player->release();
    }
    m_battlePlayers.clear();
}

// ---- pause and audio ----

void CBattleDataManager::pauseBattle()
{
    VL_RETURN_IF(isRelayed(), , "battle pause refused: the battle is relayed");
    setBattlePaused(true);
}

void CBattleDataManager::resumeBattle()
{
    VL_RETURN_IF(isRelayed(), , "battle resume refused: the battle is relayed");
    setBattlePaused(false);
}

void CBattleDataManager::pauseForOpening()
{
    // This skips the relay check but not the one for a running battle, so init has to come first
    // or the pause is lost.
    setBattlePaused(true);
}

void CBattleDataManager::endOpeningPause()
{
    setBattlePaused(false);
}

bool CBattleDataManager::isRelayed() const
{
    // Every client of a relayed battle steps it alike from the server's
    // ticks: a pause or resume on one would hold or free its units while the
    // others' go on. Whatever asks (the script, the time-over, a tip, the
    // HUD), the answer is no; only the opening's pause, the same on every
    // client, is taken.
    const CMapLayer* map = CMapLayer::current();
    // Without a current map layer the battle counts as not relayed, and pauses are taken.
    return running && map != nullptr && map->isServerRun();
}

void CBattleDataManager::setBattlePaused(bool pause)
{
    if (!running) {
        return;
    }
    // The flag changes before anyone is told, so an observer that asks isPause gets the new
    // answer. Setting the same value again still notifies.
    battlePaused = pause;
    BattlePresentation::current().pauseScripts(pause);
    if (pauseObserver) {
        pauseObserver();
    }
}

bool CBattleDataManager::isPause() const
{
    return running && battlePaused;
}

void CBattleDataManager::resumeBattleAudio()
{
    m_bAudioPaused = false;
    // Music asked for while muted starts here, because playBackgroundMusic remembers a looping
    // file even when it does not play it.
    if (!m_sBackgroundMusic.empty()) {
        BattleSound::current().playBackgroundMusic(m_sBackgroundMusic.c_str(), true);
    }
}

void CBattleDataManager::playBackgroundMusic(const char* file, bool loop)
{
    // A piece played once does not replace the remembered loop, so a later resume brings the loop
    // back. A null file with loop set forgets it.
    if (loop) {
        m_sBackgroundMusic = file != nullptr ? file : "";
    }
    if (!m_bAudioPaused) {
        BattleSound::current().playBackgroundMusic(file, loop);
    }
}

void CBattleDataManager::stopBackgroundMusic()
{
    m_sBackgroundMusic.clear();
    BattleSound::current().pauseBackgroundMusic();
}

void CBattleDataManager::stopSounds()
{
    BattleSound::current().pauseSound();
}

void CBattleDataManager::playSound(const char* file)
{
    if (!m_bAudioPaused) {
        BattleSound::current().playSound(file);
    }
}

void CBattleDataManager::playSoundVariant(const char* folder, unsigned int variants, float chance)
{
    if (!m_bAudioPaused) {
        BattleSound::current().playSoundVariant(folder, variants, chance);
    }
}

void CBattleDataManager::playTalkSound(const char* file)
{
    if (!m_bAudioPaused) {
        BattleSound::current().playTalkSound(file);
    }
}

// ---- random numbers ----

void CBattleDataManager::setRandomSeed(unsigned int high, unsigned int low)
{
    m_randomSeed.SetSeed(high, low);
    // The id-0 generator starts from the same seed with the low word
    // inverted, so that its draws do not repeat the seeded sequence.
    unseededRandom.SetSeed(high, ~low);
    if (BattleDebugFlag::getInstance()->m_bLogRandom) {
        BattleDebugFlag::SyncLog("String - random-seed : high:%d low:%d", high, low);
    }
}

unsigned int CBattleDataManager::drawUnseeded()
{
    return unseededRandom.Next(31);
}

unsigned int CBattleDataManager::randomUint(unsigned int callId, unsigned int n)
{
    BattleDebugFlag* flags = BattleDebugFlag::getInstance();
    // The fixed answer returns before either generator moves, so no draw is used up while the
    // switch is on.
    if (flags->m_bFixRandom) {
        // The fixed answer is 1, kept inside [0, n) so a caller indexing a
        // list of one still reads its only item.
        return n > 1 ? 1 : 0;
    }
    if (callId == 0) {
        // With n = 6, a draw of 1073741824 gives t = 0.5 and the value 3. The top draw,
        // 2147483647, becomes 2147483648 as a float, so t is 1 and the value 6 is cut to 5 below.
        const float t = static_cast<float>(drawUnseeded()) / 2147483648.0f;
        const auto value = static_cast<unsigned int>(static_cast<float>(n) * t);
        // Single precision rounds draws near the top up to n itself.
        return n == 0 ? 0 : std::min(value, n - 1);
    }
    // n passes through int, so it must not exceed 2147483647. One extra draw here on a single
    // client shifts all its later seeded values.
    const auto value = static_cast<unsigned int>(m_randomSeed.NextInt(static_cast<int>(n)));
    if (flags->m_bLogRandom) {
        BattleDebugFlag::SyncLog("String - random-uint : callId:%d value:%d", callId, value);
    }
    return value;
}

bool CBattleDataManager::randomBoolean(unsigned int callId)
{
    BattleDebugFlag* flags = BattleDebugFlag::getInstance();
    if (flags->m_bFixRandom) {
        return true;
    }
    // For id 0, draws below 1073741824 give 0 and those from there on give 1. Draws that round up
    // to 2147483648 give 2, which the remainder below turns into false.
    const int value = callId == 0 ? static_cast<int>(2.0f * (static_cast<float>(drawUnseeded()) / 2147483648.0f))
                                  : m_randomSeed.NextInt(2);
    if (flags->m_bLogRandom) {
        BattleDebugFlag::SyncLog("String - random-uint : callId:%d value:%d", callId, value);
    }
    return value % 2 > 0;
}

double CBattleDataManager::randomNumber(unsigned int callId)
{
    BattleDebugFlag* flags = BattleDebugFlag::getInstance();
    if (flags->m_bFixRandom) {
        // A test such as randomNumber(1) < chance fails under the fixed switch for a chance up to
        // 1, while randomBoolean answers true.
        return 1.0;
    }
    if (callId == 0) {
        // The divisor equals the highest draw, so that draw gives exactly 1.0. The seeded path
        // below draws from a range that ends one lower and stays under 1.
        return static_cast<double>(drawUnseeded()) / 2147483647.0;
    }
    const double value = static_cast<double>(m_randomSeed.NextInt(2147483647)) / 2147483647.0;
    if (flags->m_bLogRandom) {
        BattleDebugFlag::SyncLog("String - random : callId:%d value:%.10f", callId, value);
    }
    return value;
}

void CBattleDataManager::writeRandomState(CStateWriter& writer) const
{
    // Id-0 draws leave the seeded state untouched, so a difference in them shows up only through
    // the second field. Writing the states draws nothing.
    writer.field("random", m_randomSeed.state());
    writer.field("randomIdZero", unseededRandom.state());
}
