// The progress rules of PVEData: pass and battle records, stars, the
// chapter reached, locks and the recommended section.
#include "common/ConfigManager.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"

#include <cstdlib>
#include <ctime>

namespace {

// The local calendar date of a stamp; false when it has none.
bool localDate(int64_t stamp, struct tm& date)
{
    const time_t time = static_cast<time_t>(stamp);
    // localtime_r returns null when the stamp's year does not fit into the calendar struct, so
    // `date` is read only after a true result. The date follows the device's time zone.
    return localtime_r(&time, &date) != nullptr;
}

}  // namespace

// The records are destroyed here, so pointers handed out earlier by getPVEPassRecord or
// getPVEBattleRecord must not be used afterwards. The map, award and NPC tables stay loaded.
void PVEData::clearPlayerState()
{
    passRecords_.clear();
    battleRecords_.clear();
    currentChapter_ = currentSection_ = 0;
    isNormalMode_ = true;
    newPassChapter_ = newPassSection_ = 0;
    targetChapter_ = targetSection_ = 0;
    isOverlayBattle_ = false;
}

void PVEData::setPVEPassRecord(const pb::PvePassRecord& record)
{
    if (pb::PvePassRecord* held = getPVEPassRecord(record.chapter(), record.section())) {
        held->set_mapid(record.mapid());
        held->set_times(record.times());
        // A record without stars leaves the held count as it was.
        if (record.has_starcount()) {
            held->set_starcount(record.starcount());
        }
        // Returning here keeps a repeated pass from touching the new-pass values, which move only
        // when a section is stored for the first time.
        return;
    }
    // The deque grows at its end, so record pointers already handed out stay valid.
    passRecords_[record.chapter()].push_back(record);
    if (record.chapter() > newPassChapter_) {
        newPassChapter_ = record.chapter();
    }
    if (record.section() > newPassSection_) {
        newPassSection_ = record.section();
    }
}

pb::PvePassRecord* PVEData::getPVEPassRecord(int chapter, int section)
{
    return findSection(passRecords_, chapter, section);
}

bool PVEData::isPassSection(int chapter, int section)
{
    return getPVEPassRecord(chapter, section) != nullptr;
}

void PVEData::setPVEBattleRecord(const pb::PveBattleRecord& record)
{
    if (pb::PveBattleRecord* held = getPVEBattleRecord(record.chapter(), record.section())) {
        held->set_mapid(record.mapid());
        held->set_todaybattletimes(record.todaybattletimes());
        held->set_lastbattletime(record.lastbattletime());
        return;
    }
    // The first record of a section is copied whole, reset count and time included; later ones
    // take the branch above.
    battleRecords_[record.chapter()].push_back(record);
}

pb::PveBattleRecord* PVEData::getPVEBattleRecord(int chapter, int section)
{
    return findSection(battleRecords_, chapter, section);
}

int PVEData::getPveTodayBattleCount(int chapter, int section)
{
    pb::PveBattleRecord* record = getPVEBattleRecord(chapter, section);
    struct tm last = {};
    struct tm now = {};
    // A section never fought has no record and counts as 0 battles. This test comes first because
    // the record is read next.
    if (!record || !localDate(record->lastbattletime(), last) ||
        !localDate(TimeData::getInstance()->getNowTimeStamp(), now)) {
        return 0;
    }
    // Calendar days are compared, not elapsed hours: a battle at 23:59 no longer counts at 00:00.
    if (last.tm_year == now.tm_year && last.tm_mon == now.tm_mon && last.tm_mday == now.tm_mday) {
        return record->todaybattletimes();
    }
    // The stored record is changed too, so code that reads it through getPVEBattleRecord sees the
    // reset as well, but only once this method has run for the section.
    record->set_todaybattletimes(0);
    record->set_lastbattletime(0);
    return 0;
}

int PVEData::getCurrentGainedStarCount() const
{
    int stars = 0;
    for (const auto& [chapter, records] : passRecords_) {
        // Passes in mystery and other special chapters add no stars to this sum, which
        // isSectionLocked compares with a map's star limit.
        if (chapter < 100) {
            stars += getGainedStarCountByChapter(chapter);
        }
    }
    return stars;
}

int PVEData::getGainedStarCountByChapter(int chapter) const
{
    const auto records = passRecords_.find(chapter);
    int stars = 0;
    if (records != passRecords_.end()) {
        for (const pb::PvePassRecord& record : records->second) {
            stars += record.starcount();
        }
    }
    return stars;
}

int PVEData::getTotalStarCountByChapter(int chapter) const
{
    const auto maps = pveMaps_.find(chapter);
    // The halving is done in whole numbers before the multiplication: 20 records give 10 * 3 = 30
    // stars, and 21 give 30 as well.
    return maps == pveMaps_.end() ? 0 : static_cast<int>(maps->second.size() / 2) * 3;
}

int PVEData::getPassedMaxSectionByChapter(int chapter) const
{
    int found = 0;
    const auto records = passRecords_.find(chapter);
    if (records != passRecords_.end()) {
        for (const pb::PvePassRecord& record : records->second) {
            if (record.section() <= 100 && record.section() > found) {
                found = record.section();
            }
        }
    }
    return found % 100;
}

int PVEData::getPassedMaxSectionByChapter2Star(int chapter) const
{
    int found = 0;
    const auto records = passRecords_.find(chapter);
    if (records != passRecords_.end()) {
        for (const pb::PvePassRecord& record : records->second) {
            if (record.section() >= 100 && record.section() <= 200 && record.section() > found) {
                found = record.section();
            }
        }
    }
    // The advanced offset stays in the result: after passes of 101 to 107 it is 107, which
    // compares directly with getPveMaxSectionByChapterStar2.
    return found;
}

int PVEData::getPassedMaxChapter() const
{
    int found = 0;
    for (const auto& [chapter, records] : passRecords_) {
        if (chapter < 100 && chapter > found) {
            found = chapter;
        }
    }
    return found;
}

int PVEData::getPassedMaxChapterByStar2() const
{
    // Finishing the normal sections of chapter 1 counts as reaching it here, even before any
    // advanced pass.
    int reached = getPassedMaxSectionByChapter(1) == getPveMaxSectionByChapter(1) ? 1 : 0;
    for (const auto& [chapter, records] : passRecords_) {
        if (chapter >= 100 || chapter <= reached) {
            continue;
        }
        for (const pb::PvePassRecord& record : records) {
            if (record.section() > 100) {
                reached = chapter;
                break;
            }
        }
    }
    // The cap matters with no maps loaded: 0 == 0 above then yields 1, and this brings it back to
    // 0.
    return reached > getMaxChapter() ? getMaxChapter() : reached;
}

int PVEData::getMaxChapter() const
{
    int found = 0;
    for (const auto& [chapter, maps] : pveMaps_) {
        if (chapter < 100 && chapter > found) {
            found = chapter;
        }
    }
    return found;
}

int PVEData::getMinChapter() const
{
    // The map is sorted by chapter, so its first key is the smallest.
    return pveMaps_.empty() ? 0 : pveMaps_.begin()->first;
}

void PVEData::updateCurrentMaxChapter(bool advanced)
{
    if (advanced) {
        currentChapter_ = getPassedMaxChapterByStar2();
        const int last = getPveMaxSectionByChapterStar2(currentChapter_);
        // `last > 0` keeps a chapter without such sections from looking finished, as both sides
        // would then be 0.
        if (last > 0 && getPassedMaxSectionByChapter2Star(currentChapter_) == last) {
            ++currentChapter_;
        }
    } else {
        currentChapter_ = getPassedMaxChapter();
        const int last = getPveMaxSectionByChapter(currentChapter_);
        if (last > 0 && getPassedMaxSectionByChapter(currentChapter_) == last) {
            ++currentChapter_;
        }
    }
    // With chapter 12 the last story chapter and fully passed, the step above gives 13 and this
    // returns it to 12.
    if (currentChapter_ > getMaxChapter()) {
        currentChapter_ = getMaxChapter();
    }
}

bool PVEData::isSectionLocked(const pb::PveMap* map)
{
    // The star limit comes before every other rule, so it also holds for special chapters and for
    // the first section.
    if (!map || getCurrentGainedStarCount() < map->enterstarlimit()) {
        return true;
    }
    const int chapter = map->chapter();
    const int section = map->section();
    if (chapter > 100) {
        if (section < 100) {
            return false;
        }
        const ConfigManager& settings = *ConfigManager::getInstance();
        const int vipLevel = PlayerInfoData::getInstance()->getCharDef().viplevel();
        // Reaching the limit is enough: with a limit of 3, level 2 is locked and level 3 is open.
        return vipLevel < (section < 200 ? settings.mysteryAward2StarLimitVip : settings.mysteryAward3StarLimitVip);
    }
    if (section <= 100) {
        if (section == 1) {
            // The first section of a later chapter waits for the last normal section of the
            // chapter before it; chapter 1 has none to wait for.
            return chapter != 1 && getPassedMaxSectionByChapter(chapter - 1) < getPveMaxSectionByChapter(chapter - 1);
        }
        return !isPassSection(chapter, section - 1);
    }
    if (section <= 200) {
        return isAdvancedSectionLocked(chapter, section);
    }
    if (section <= 300) {
        // Third difficulty needs the advanced form of the same section: 205 asks for a pass of
        // 105.
        return !isPassSection(chapter, section % 100 + 100);
    }
    return false;
}

bool PVEData::isAdvancedSectionLocked(int chapter, int section)
{
    const int last = getPveMaxSectionByChapter(chapter);
    // Both the section's normal form and the chapter's last normal section must be passed: with 10
    // normal sections, 105 needs 5 and 10.
    if (!isPassSection(chapter, section % 100) || !isPassSection(chapter, last)) {
        return true;
    }
    if (chapter > 1 && !isPassSection(chapter - 1, last + 100)) {
        return true;
    }
    // Section 101 has no advanced section before it, so the first test spares it the lookup; 105
    // needs 104.
    return section % 100 > 1 && !isPassSection(chapter, section - 1);
}

bool PVEData::isSectionCanEnter(const pb::PveMap* map)
{
    // isPassed takes null as not passed, so a null map, or a lookup below that finds no record,
    // ends in false.
    if (!isPassed(map)) {
        return false;
    }
    const int last = getPveMaxSectionByChapter(map->chapter());
    // Without a last normal section below 100 nothing can be entered.
    if (last % 100 == 0 || !isPassed(getPVEMapByChapterAndSection(map->chapter(), last % 100, 1))) {
        return false;
    }
    return isPassed(getPVEMapByChapterAndSection(map->chapter(), (map->section() - 1) % 100, 2));
}

pb::PveMap* PVEData::getRecommendPveMap()
{
    for (int chapter = 1; chapter < 100; ++chapter) {
        const auto maps = pveMaps_.find(chapter);
        if (maps == pveMaps_.end()) {
            // Chapters are expected without gaps: the first one missing ends the search, even if
            // later ones exist.
            return nullptr;
        }
        pb::PveMap* easiest = nullptr;
        int easiestDifficulty = 0;
        for (pb::PveMap& map : maps->second) {
            const int difficulty = std::atoi(map.difficultydesc().c_str());
            // The strict comparison keeps the earlier record on equal difficulty. A description
            // that does not start with a number reads as 0 and so sorts before 1. Locks are not
            // consulted, so the section returned may still be locked.
            if (!isPassed(&map) && (!easiest || difficulty < easiestDifficulty)) {
                easiest = &map;
                easiestDifficulty = difficulty;
            }
        }
        if (easiest) {
            return easiest;
        }
    }
    return nullptr;
}

pb::PveMap* PVEData::getMysterySection()
{
    // With story chapters up to 12 this looks up chapter 112, section 1; the result is null when
    // the table has no such record.
    return getPveMap(getMaxChapter() + 100, 1);
}
