#pragma once

#include "pb/pve.pb.h"
#include "seams/Singleton.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

// One possible award of a mystery section ("pve_mystery_award.json").
struct PVEMysteryAwardConfig {
    int awardId = 0;
    int chapter = 0;
    int section = 0;
    int gold = 0;
    int money = 0;
    int goodsTemplateId = 0;
    int goodsCount = 0;
};

// The award of a section's first pass ("pve_first_award.json").
struct PVEFirstAwardConfig {
    int chapter = 0;
    int section = 0;
    int moneyPrize = 0;
    int goldPrize = 0;
    int templateId1 = 0;
    int count1 = 0;
    int templateId2 = 0;
    int count2 = 0;
    int templateId3 = 0;
    int count3 = 0;
};

// A star box of a chapter, gained for the stars collected in it ("pve_star_prize.json").
struct PveStarPrizeConfig {
    int prizeId = 0;
    int chapter = 0;
    int needStar = 0;
    int prizeGold = 0;
    int prizeMoney = 0;
    int prizeGoods1 = 0;
    int prizeGoods1Count = 0;
    int prizeGoods2 = 0;
    int prizeGoods2Count = 0;
    int prizeGoods3 = 0;
    int prizeGoods3Count = 0;
    int prizeGoods4 = 0;
    int prizeGoods4Count = 0;
};

// The prize for raising an equipment piece to a quality ("equip_upgrade_prize.json").
struct GeneralUpEuqipPrzieConfig {
    int prizeId = 0;
    int pos = 0;
    int quality = 0;
    int gold = 0;
    int money = 0;
    int templateId1 = 0;
    int count1 = 0;
    int templateId2 = 0;
    int count2 = 0;
    int templateId3 = 0;
    int count3 = 0;
};

// One computer-led opponent ("npc_info.json").
struct NpcInfo {
    int npcId = 0;
    std::string npcName;
    std::string npcSysName;
    int npcLevel = 0;
    int warSoldierTemplateId = 0;
    int defaultWarGeneralId = 0;
    int warGeneral1Id = 0;
    int warGeneral2Id = 0;
    int warGeneral3Id = 0;
    int warGeneral4Id = 0;
};

// The single-player chapters: the map table (one record per section, from
// "dbc/pve_map.json" and later from the server), the award and NPC tables,
// the player's pass and battle records with the rules that tell what is open,
// and a few values the chapter map and the battle share. Chapters: story 1-99,
// mystery 101-199 (c + 100 for story chapter c), corpse 201, boss rush 301,
// gold mode 401, tower 501; in a story chapter the normal sections 1-99,
// their advanced form n + 100 and third difficulty n + 200. Lookups hand out
// pointers that stay valid for the run: nothing is ever removed. Main thread
// only.
//
//     PVEData::getInstance()->parseJsonData("dbc/");
//     if (!data->isSectionLocked(data->getPveMap(3, 5))) ...
class PVEData : public Singleton<PVEData> {
    friend Singleton<PVEData>;

public:
    // ---- the tables (loading and lookups) ----

    // Loads every table under `prefix`; without "pve_map.json" none at all.
    void parseJsonData(const std::string& prefix);
    void loadMysteryAwardConfigs(const char* prefix);
    void loadPveFirstAwardConfigs(const char* prefix);
    void loadPveStarPrizeConfigs(const char* prefix);
    void loadGeneralUpEquipPrizeConfigs(const char* prefix);
    void loadNpcInfoConfigs(const char* prefix);

    // Appends a copy to its chapter's list, after the rows held there.
    void setPVEMap(const pb::PveMap& map);
    pb::PveMap* getPveMap(int chapter, int section);
    // Difficulty 0 or 1: section n, 2: n + 100, 3: n + 200; null otherwise.
    pb::PveMap* getPVEMapByChapterAndSection(int chapter, int section, int difficulty);
    pb::PveMap* getPveMapById(int mapId);
    // The chapter's records of one difficulty (see getStarLevelBySectionId).
    std::vector<pb::PveMap*> getPVEMapsByChapter(int chapter, int starLevel);
    // 1 for sections 1-99, 2 for 100-199, 3 for 200-299, else 0.
    static int getStarLevelBySectionId(int section);
    // The largest section up to 100, and the largest in 101-200; 0 without one.
    int getPveMaxSectionByChapter(int chapter) const;
    int getPveMaxSectionByChapterStar2(int chapter) const;

    // The NPC named by the first entry of the map's npcInfo.
    NpcInfo* getPveNpcInfo(const pb::PveMap* map);
    NpcInfo* getNpcInfo(int npcId);
    // Appends the numbers of a comma-separated list to `out`.
    static void parseAwardsString(const char* text, std::vector<int>& out);

    // Every award of the section, in table order.
    std::vector<PVEMysteryAwardConfig*> getMysteryAwardCandidates(int chapter, int section);
    // Up to `count` different awards of the section, drawn with rand().
    std::vector<PVEMysteryAwardConfig*> getMysteryAwards(int chapter, int section, int count);
    PVEMysteryAwardConfig* getMysteryAward(int awardId);
    PVEFirstAwardConfig* getPveFirstAwardConfig(int chapter, int section);
    PveStarPrizeConfig* getPveStarPrizeConfig(int prizeId);
    std::vector<PveStarPrizeConfig*> getPveStarPrizeConfigsByChapter(int chapter);
    GeneralUpEuqipPrzieConfig* getgeneralUpEquipPrizeConfig(int prizeId);
    // 0 when no row has that quality and position.
    int byQualityPosGetPrizeId(int quality, int pos) const;

    // ---- the player's progress ----

    // Empties the pass and battle records and the shared values (a fresh login, tests).
    void clearPlayerState();

    // Stores a pass record, replacing the fields of the section's one; a new
    // section raises the new-pass chapter and section.
    void setPVEPassRecord(const pb::PvePassRecord& record);
    pb::PvePassRecord* getPVEPassRecord(int chapter, int section);
    bool isPassSection(int chapter, int section);
    // Stores a battle record; a held one keeps its reset count and time.
    void setPVEBattleRecord(const pb::PveBattleRecord& record);
    pb::PveBattleRecord* getPVEBattleRecord(int chapter, int section);
    // The section's battles on the server's local date; a record of another
    // date is zeroed on the way.
    int getPveTodayBattleCount(int chapter, int section);

    // Stars of every story chapter, of one chapter, and the most one
    // difficulty of a chapter gives (its records halved, times 3).
    int getCurrentGainedStarCount() const;
    int getGainedStarCountByChapter(int chapter) const;
    int getTotalStarCountByChapter(int chapter) const;
    int getPassedMaxSectionByChapter(int chapter) const;
    int getPassedMaxSectionByChapter2Star(int chapter) const;
    int getPassedMaxChapter() const;
    int getPassedMaxChapterByStar2() const;
    int getMaxChapter() const;
    int getMinChapter() const;
    // Sets currentChapter_ to the chapter reached in that mode.
    void updateCurrentMaxChapter(bool advanced);

    bool isSectionLocked(const pb::PveMap* map);
    bool isSectionCanEnter(const pb::PveMap* map);
    // The unpassed section of lowest difficulty in the first unfinished chapter.
    pb::PveMap* getRecommendPveMap();
    // Section 1 of the mystery chapter of the last story chapter.
    pb::PveMap* getMysterySection();
    static bool isStoryMode(int chapter) { return chapter > 0 && chapter < 100; }
    static bool isMysteryScene(int chapter) { return chapter > 100 && chapter < 200; }
    static bool isCorpseLevel(int chapter, int /*section*/) { return chapter == 201; }
    static bool isTowerMode(int chapter, int /*section*/) { return chapter == 501; }

    // ---- values the chapter map, the section detail and the battle share ----
    // The section the chapter map shows (0, 0: none picked).
    int currentChapter() const { return currentChapter_; }
    int currentSection() const { return currentSection_; }
    void setCurrentSection(int chapter, int section)
    {
        currentChapter_ = chapter;
        currentSection_ = section;
    }
    // The chapter map shows the normal sections (true) or the advanced ones.
    bool isNormalMode() const { return isNormalMode_; }
    void setNormalMode(bool normal) { isNormalMode_ = normal; }
    // The newest passed section, for the chapter map's pass animation; raised by setPVEPassRecord.
    int newPassChapter() const { return newPassChapter_; }
    int newPassSection() const { return newPassSection_; }
    void clearNewPass() { newPassChapter_ = newPassSection_ = 0; }
    // The section the chapter map is asked to open at (used when both are at least 1).
    int targetChapter() const { return targetChapter_; }
    int targetSection() const { return targetSection_; }
    void setTargetSection(int chapter, int section)
    {
        targetChapter_ = chapter;
        targetSection_ = section;
    }
    // The coming PVE battle runs over the current scene.
    bool isOverlayBattle() const { return isOverlayBattle_; }
    void setOverlayBattle(bool overlay) { isOverlayBattle_ = overlay; }

private:
    PVEData() = default;
    ~PVEData();

    // Records of one chapter: a deque keeps them in place as it grows.
    template <typename Record>
    using Chapters = std::map<int, std::deque<Record>>;

    template <typename Record>
    static Record* findSection(Chapters<Record>& chapters, int chapter, int section);
    bool isPassed(const pb::PveMap* map) { return map && isPassSection(map->chapter(), map->section()); }
    bool isAdvancedSectionLocked(int chapter, int section);

    int currentChapter_ = 0;
    int currentSection_ = 0;
    bool isNormalMode_ = true;
    int newPassChapter_ = 0;
    int newPassSection_ = 0;
    int targetChapter_ = 0;
    int targetSection_ = 0;
    bool isOverlayBattle_ = false;

    Chapters<pb::PveMap> pveMaps_;
    Chapters<pb::PvePassRecord> passRecords_;
    Chapters<pb::PveBattleRecord> battleRecords_;
    std::vector<PVEMysteryAwardConfig> mysteryAwardConfigs_;
    std::vector<PVEFirstAwardConfig> firstAwardConfigs_;
    std::vector<PveStarPrizeConfig> starPrizeConfigs_;
    std::vector<GeneralUpEuqipPrzieConfig> equipPrizeConfigs_;
    std::map<int, NpcInfo*> npcInfos_;
};

template <typename Record>
inline Record* PVEData::findSection(Chapters<Record>& chapters, int chapter, int section)
{
    const auto records = chapters.find(chapter);
    if (records == chapters.end()) {
        return nullptr;
    }
    for (Record& record : records->second) {
        if (record.section() == section) {
            return &record;
        }
    }
    return nullptr;
}
