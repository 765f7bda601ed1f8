// Loading template tables at start-up: the goods, soldier, equipment and
// skill tables of 25,000 rows each, with the columns of the shipped ones and
// stored scrambled, read by the model's own loaders through the loader
// registry, against a bare RapidJSON parse of the same plain files read with
// fread, in the same run. Two comparisons:
//
//   ratio template_reader   the shared reader alone (file utilities,
//                           descramble, parse) / bare parse
//   ratio template_loading  the whole load as start-up does it (the reader,
//                           then the table readers filling the records of
//                           the data owners by id) / bare parse
//
// The comparisons run as the system's transparent huge pages allow (the run
// names the setting) and again with them turned off for the process
// (template_reader_no_thp, template_loading_no_thp), with the page faults
// of one turn of each side and the heap blocks that one load takes per
// record (allocations template_loading). Both sides are timed by the processor time of
// their thread, their reads and page faults included, so that other work
// on a shared machine, which takes the processor from them, does not count.
#include "manager/DataManager.h"
#include "model/ModelTables.h"
#include "model/data/EquipData.h"
#include "model/data/GoodsData.h"
#include "model/data/SkillData.h"
#include "model/data/SoldierData.h"
#include "platform/linux/VLFileUtilsLinux.h"
#include "utils/FileIOUtil.h"

#include "BestRounds.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

// The heap blocks taken while `countingBlocks` is on: the program's malloc,
// calloc and realloc stand in front of the C library's, which also serve
// operator new. Off, a call costs one test of a flag more.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
}

namespace {

bool countingBlocks = false;
size_t countedBlocks = 0;
size_t countedBytes = 0;

void countBlock(size_t size)
{
    if (countingBlocks) {
        ++countedBlocks;
        countedBytes += size;
    }
}

}  // namespace

extern "C" void* malloc(size_t size)
{
    countBlock(size);
    return __libc_malloc(size);
}

extern "C" void* calloc(size_t count, size_t size)
{
    countBlock(count * size);
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* block, size_t size)
{
    countBlock(size);
    return __libc_realloc(block, size);
}

namespace {

constexpr int kRows = 25000;

// A big table: every row is `row` after its id column `idKey`.
struct BigTable {
    const char* name;
    const char* idKey;
    const char* row;
};

const BigTable kBigTables[] = {
    {"goods_template.json", "TemplateId",
     R"row("Name": "Scout cap", "Quality": 1, "SecondTypeId": 1001, "Description": "A light cap for scouts.",
     "Resource": "Goods_101001", "BuyLimitType": 0, "BuyLimitTimes": 0, "NeedSex": 0, "NeedCharacterLevel": 1,
     "NeedTitle": 0, "DailyUseCountLimit": 0, "OverlappedCount": 1, "BindType": 0, "Level": 1, "ThirdType": 0,
     "Attack": 0, "Defence": 4, "WalkSpeed": 0, "Conscribe": 0, "Crit": 0, "AntiCrit": 0, "Hit": 0, "Evade": 2,
     "Data": "", "Property1": 1, "Property2": 0, "Property3": 0, "Property4": 0, "Property5": 0, "Property6": 0,
     "Property7": 0, "Property8": 0, "DefaultValidDays": 0, "BuyGoodsValidDaysLimit": 7, "GoldPrice": 0,
     "GoldPriceAgio": 0, "MoneyPrice": 200, "MoneyPriceAgio": 80, "VoucherPrice": 0, "VoucherPriceAgio": 0,
     "RenewType": 0, "SaleType": 2, "IsNew": 0, "IsHot": 0, "Sort": 101001, "From": [[1, 2], [3, 4]])row"},
    {"soldier_template.json", "TemplateId",
     R"row("Name": "Spearman", "Description": "Holds the line with a long spear.", "Resource": "soldier_10001",
     "Attack": 10000, "Defence": 10000, "Conscribe": 10000, "WalkSpeed": 10000, "Crit": 10000, "AntiCrit": 10000,
     "Evade": 10000, "Hit": 10000, "WalkFrameCount": 8, "AttackFrameCount": 6, "DeathFrameCount": 5,
     "NeedCharacterLevel": 0, "NeedVipLevel": 0)row"},
    {"equip_template.json", "EquipId",
     R"row("Resource": "equip_10001", "Name": "Iron helm", "Description": "A plain helm of iron.", "BaseAttack": 10,
     "BaseDefence": 5, "BaseWalkSpeed": 0, "BaseConscribe": 2, "BaseCrit": 1, "BaseAntiCrit": 1, "BaseHit": 1,
     "BaseEvade": 1, "Pos": 1, "InlayGemList": [1, 2, 3], "StrengthenAttackInc": 1.5, "StrengthenDefenceInc": 0.8,
     "StrengthenWalkSpeedInc": 0, "StrengthenConscribeInc": 0.2, "StrengthenCritInc": 0.1,
     "StrengthenAntiCritInc": 0.1, "StrengthenHitInc": 0.1, "StrengthenEvadeInc": 0.1,
     "Quality1NeedGoodsList": [[300101, 1]], "Quality2NeedGoodsList": [[300101, 2]], "Quality3NeedGoodsList": [],
     "Quality4NeedGoodsList": [], "Quality5NeedGoodsList": [], "Quality6NeedGoodsList": [],
     "Quality7NeedGoodsList": [], "Quality8NeedGoodsList": [], "Quality9NeedGoodsList": [],
     "Quality10NeedGoodsList": [], "Quality11NeedGoodsList": [], "Quality12NeedGoodsList": [],
     "Quality13NeedGoodsList": [], "Quality14NeedGoodsList": [], "Quality15NeedGoodsList": [],
     "Quality16NeedGoodsList": [])row"},
    {"skill.json", "SkillId",
     R"row("Name": "Rally", "Description": "Raises the attack of nearby troops.", "Resource": "skill_1",
     "NameAnim": "", "CastAnim": "cast", "TriggerAnim": "", "DurationAnim": "", "CastSound": "",
     "TriggerSound": "", "DurationSound": "", "SecondType": 1, "SkillType": 1, "Level": 1, "LearnLevel": 5,
     "CoolDown": 8, "Duration": 0, "Target": "enemy", "TargetAnims": "", "CastPoint": "", "CastCond": "",
     "CastAct": "damage(120)", "TriggerPoint": "", "TriggerCond": "", "TriggerAct": "", "OverCond": "",
     "FightingCapacity": 20, "CastTime": 1, "IsNoTargetExec": 0, "Desc1": "", "Desc2": "",
     "LearnNeedGold": 1000, "LearnNeedGoods": [[503001, 1]])row"},
};

// The other tables that the same loaders read, present and empty.
const char* const kEmptyTables[] = {
    "goods_first_type.json",
    "goods_second_type.json",
    "rank_shop.json",
    "general_template.json",
    "general_level.json",
    "star_level_config.json",
    "yuanfen_config.json",
    "adjutant_general_config.json",
    "equip_quality_config.json",
    "equip_strengthen_level_config.json",
    "equip_inlay_gem_config.json",
    "skill_state.json",
    "innate_ability.json",
    "anger_skill.json",
};

std::string bigTable(const BigTable& table)
{
    std::string out = "{\"Items\": [\n";
    for (int i = 0; i < kRows; ++i) {
        out += std::string(i == 0 ? "" : ",\n") + "{\"" + table.idKey + "\": " + std::to_string(100000 + i) + ", " +
               table.row + "}";
    }
    return out + "\n]}\n";
}

std::vector<std::string> tableNames()
{
    std::vector<std::string> names;
    for (const BigTable& table : kBigTables) {
        names.push_back(table.name);
    }
    names.insert(names.end(), std::begin(kEmptyTables), std::end(kEmptyTables));
    return names;
}

// The generated tables: scrambled under res/dbc/ for the loaders, plain in
// plain/ for the bare parse.
const std::string& folder()
{
    static const std::string root = [] {
        char name[] = "/tmp/vela-bench-tables-XXXXXX";
        if (mkdtemp(name) == nullptr) {
            std::abort();
        }
        const std::string base = name;
        for (const char* sub : {"/res", "/res/dbc", "/plain", "/writable"}) {
            mkdir((base + sub).c_str(), 0700);
        }
        auto write = [&](const std::string& tableName, std::string plain) {
            std::ofstream(base + "/plain/" + tableName, std::ios::binary) << plain;
            FileIOUtil::encode(FileIOUtil::m_sPassword.c_str(), plain.data(), static_cast<unsigned>(plain.size()));
            std::ofstream(base + "/res/dbc/" + tableName, std::ios::binary) << plain;
        };
        for (const BigTable& table : kBigTables) {
            write(table.name, bigTable(table));
        }
        for (const char* tableName : kEmptyTables) {
            write(tableName, "{\"Items\": []}\n");
        }
        auto* files = static_cast<vela::VLFileUtilsLinux*>(vela::VLFileUtils::sharedFileUtils());
        files->setResourceRoot(base + "/res");
        files->setWritablePath(base + "/writable");
        FileIOUtil::m_bFileIsSecret = true;
        return base;
    }();
    // The folder holds every table twice (about 150 MB): gone with the run.
    static const struct RemovedAtExit {
        ~RemovedAtExit()
        {
            std::error_code ignored;
            std::filesystem::remove_all(root, ignored);
        }
    } removed;
    return root;
}

DataManager& manager()
{
    static DataManager* instance = [] {
        folder();
        auto* created = new DataManager();
        registerModelTableLoaders(created->templateLoaders());
        return created;
    }();
    return *instance;
}

// Start-up loads into empty tables: the records of the load before are
// dropped first, and their freeing is no part of the time.
void emptyTables()
{
    GoodsData::getInstance()->goodsTemplates.clear();
    SoldierData::getInstance()->soldierTemplates.clear();
    EquipData::getInstance()->equipTemplates.clear();
    SkillData::getInstance()->skills.clear();
}

void loadAll()
{
    manager().parseAllTemplateData();
    if (SkillData::getInstance()->skills.size() != kRows) {
        std::abort();
    }
}

void readAll()
{
    folder();
    for (const std::string& name : tableNames()) {
        std::unique_ptr<rapidjson::Document> document(DataManager::parseJsonDocument("dbc/" + name));
        benchmark::DoNotOptimize(document.get());
    }
}

void parseAll()
{
    for (const std::string& name : tableNames()) {
        FILE* file = std::fopen((folder() + "/plain/" + name).c_str(), "rb");
        std::fseek(file, 0, SEEK_END);
        const size_t size = static_cast<size_t>(std::ftell(file));
        std::fseek(file, 0, SEEK_SET);
        // Left unfilled before the read, as the loaders' buffer is.
        const std::unique_ptr<char[]> bytes(new char[size]);
        const size_t length = std::fread(bytes.get(), 1, size, file);
        std::fclose(file);
        rapidjson::Document document;
        document.Parse(bytes.get(), length);
        benchmark::DoNotOptimize(document.HasParseError());
    }
}

void BM_TemplateLoading(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        emptyTables();
        state.ResumeTiming();
        loadAll();
    }
    state.SetItemsProcessed(state.iterations() * kRows * 4);
}
BENCHMARK(BM_TemplateLoading)->Unit(benchmark::kMillisecond);

void BM_SharedReader(benchmark::State& state)
{
    for (auto _ : state) {
        readAll();
    }
    state.SetItemsProcessed(state.iterations() * kRows * 4);
}
BENCHMARK(BM_SharedReader)->Unit(benchmark::kMillisecond);

void BM_BareParse(benchmark::State& state)
{
    for (auto _ : state) {
        parseAll();
    }
    state.SetItemsProcessed(state.iterations() * kRows * 4);
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);

// The system's transparent huge page setting, the chosen one of
// "always madvise never" (or "unknown").
std::string hugePageSetting()
{
    std::ifstream file("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string word;
    while (file >> word) {
        if (word.size() > 2 && word.front() == '[' && word.back() == ']') {
            return word.substr(1, word.size() - 2);
        }
    }
    return "unknown";
}

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The page faults of one turn of `run` after `before`.
long faultsOf(void (*run)(), void (*before)())
{
    before();
    const long faults = minorFaults();
    run();
    return minorFaults() - faults;
}

void trimmed()
{
    malloc_trim(0);
}

void emptied()
{
    emptyTables();
    malloc_trim(0);
}

// The heap blocks that one load takes, per record of the four big tables,
// and their bytes per record; after a load that made the files and the
// readers' column plans.
void countLoadBlocks()
{
    loadAll();
    emptied();
    countedBlocks = 0;
    countedBytes = 0;
    countingBlocks = true;
    loadAll();
    countingBlocks = false;
    const double records = kRows * 4.0;
    std::printf("allocations template_loading %.2f per record, %.0f bytes per record (%zu blocks in all)\n",
                static_cast<double>(countedBlocks) / records, static_cast<double>(countedBytes) / records,
                countedBlocks);
}

// Both comparisons, their figures' names ending in `suffix`.
void compare(const std::string& suffix)
{
    const std::vector<double> reader =
        vela::bench::bestSeconds<vela::bench::ThreadClock>({readAll, parseAll}, {trimmed, trimmed});
    std::printf("ratio template_reader%s %.3f\n", suffix.c_str(), reader[0] / reader[1]);
    std::printf("best template_reader%s %.1f ms, bare parse %.1f ms\n", suffix.c_str(), reader[0] * 1e3,
                reader[1] * 1e3);
    // The bare parse also runs on emptied tables: what the load leaves alive
    // is no part of its heap.
    const std::vector<double> loading =
        vela::bench::bestSeconds<vela::bench::ThreadClock>({loadAll, parseAll}, {emptied, emptied});
    std::printf("ratio template_loading%s %.3f\n", suffix.c_str(), loading[0] / loading[1]);
    std::printf("best template_loading%s %.1f ms, bare parse %.1f ms; page faults %ld, bare parse %ld\n",
                suffix.c_str(), loading[0] * 1e3, loading[1] * 1e3, faultsOf(loadAll, emptied),
                faultsOf(parseAll, emptied));
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The heap is brought to the same state before every turn, so that no
    // run's times depend on what the run before it left: the large blocks
    // of both come fresh from the system each time (a fixed threshold, where
    // by default it grows with the blocks freed), and what is free is given back.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    std::printf("template_loading: transparent huge pages %s\n", hugePageSetting().c_str());
    countLoadBlocks();
    compare("");
    // Off for this process alone, whatever the system's setting.
    if (prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0) == 0) {
        compare("_no_thp");
    } else {
        std::printf("template_loading: transparent huge pages cannot be turned off here\n");
    }
    std::filesystem::remove_all(folder());
    return 0;
}
