// Loading template tables at start-up: four generated tables of 25,000 rows
// each, stored scrambled, against a bare RapidJSON parse of the same plain
// files read with fread, in the same run. Two comparisons:
//
//   ratio template_reader   the shared reader alone (file utilities,
//                           descramble, parse) / bare parse
//   ratio template_loading  the whole load through the loader registry (the
//                           reader, then every column of every row read with
//                           the typed getters into records by id) / bare parse
#include "manager/DataManager.h"
#include "platform/linux/VLFileUtilsLinux.h"
#include "utils/FileIOUtil.h"
#include "utils/JsonFields.h"

#include "BestRounds.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr int kRows = 25000;
const char* const kTables[] = {"goods_template.json", "soldier_template.json", "equip_template.json", "skill.json"};

// One record as a table owner keeps it.
struct Row {
    int level = 0;
    int quality = 0;
    float rate = 0;
    bool open = false;
    std::string name;
    std::string description;
    std::string resource;
    std::vector<int> needs;
};

std::string table(int seed)
{
    std::string out = "{\"Items\": [\n";
    for (int i = 0; i < kRows; ++i) {
        char row[512];
        std::snprintf(row, sizeof row,
                      "%s{\"TemplateId\": %d, \"Name\": \"item %d\", \"Level\": %d, \"Quality\": %d, "
                      "\"Rate\": %d.%02d, \"Open\": %s, \"Description\": \"a plain description of row %d\", "
                      "\"Resource\": \"icon_%d\", \"Needs\": [%d, %d, %d]}",
                      i == 0 ? "" : ",\n", seed * 100000 + i, i, i % 90, i % 6, i % 10, i % 100,
                      i % 2 ? "true" : "false", i, i % 500, i, i + 1, i + 2);
        out += row;
    }
    return out + "\n]}\n";
}

// The generated tables: scrambled under res/dbc/ for the loader, plain in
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
        int seed = 1;
        for (const char* name : kTables) {
            std::string plain = table(seed++);
            std::ofstream(base + "/plain/" + name, std::ios::binary) << plain;
            FileIOUtil::encode(FileIOUtil::m_sPassword.c_str(), plain.data(), static_cast<unsigned>(plain.size()));
            std::ofstream(base + "/res/dbc/" + name, std::ios::binary) << plain;
        }
        auto* files = static_cast<vela::VLFileUtilsLinux*>(vela::VLFileUtils::sharedFileUtils());
        files->setResourceRoot(base + "/res");
        files->setWritablePath(base + "/writable");
        FileIOUtil::m_bFileIsSecret = true;
        return base;
    }();
    return root;
}

std::map<int, Row> records[4];

void readTable(const std::string& path, std::map<int, Row>& out)
{
    std::unique_ptr<rapidjson::Document> document(DataManager::parseJsonDocument(path));
    if (!document) {
        std::abort();
    }
    const rapidjson::SizeType rows = JsonFields::arrayCount(*document, "Items");
    for (rapidjson::SizeType i = 0; i < rows; ++i) {
        const rapidjson::Value& item = *JsonFields::arrayElement(*document, "Items", i);
        Row row;
        row.level = JsonFields::intValue(item, "Level", 0);
        row.quality = JsonFields::intValue(item, "Quality", 0);
        row.rate = JsonFields::floatValue(item, "Rate", 0.0f);
        row.open = JsonFields::boolValue(item, "Open", false);
        row.name = JsonFields::stringValue(item, "Name", "");
        row.description = JsonFields::stringValue(item, "Description", "");
        row.resource = JsonFields::stringValue(item, "Resource", "");
        const rapidjson::SizeType needs = JsonFields::arrayCount(item, "Needs");
        row.needs.reserve(needs);
        for (rapidjson::SizeType k = 0; k < needs; ++k) {
            row.needs.push_back(JsonFields::toInt(JsonFields::arrayElement(item, "Needs", k), 0));
        }
        out[JsonFields::intValue(item, "TemplateId", 0)] = std::move(row);
    }
}

DataManager& manager()
{
    static DataManager* instance = [] {
        folder();
        auto* created = new DataManager();
        created->templateLoaders().setLoader(TemplateLoaderRegistry::GOODS, [](const std::string& prefix) {
            for (int t = 0; t < 4; ++t) {
                records[t].clear();
                readTable(prefix + kTables[t], records[t]);
            }
        });
        return created;
    }();
    return *instance;
}

void loadAll()
{
    manager().parseAllTemplateData();
    benchmark::DoNotOptimize(records[3].size());
}

void readAll()
{
    folder();
    for (const char* name : kTables) {
        std::unique_ptr<rapidjson::Document> document(DataManager::parseJsonDocument(std::string("dbc/") + name));
        benchmark::DoNotOptimize(document.get());
    }
}

void parseAll()
{
    for (const char* name : kTables) {
        FILE* file = std::fopen((folder() + "/plain/" + name).c_str(), "rb");
        std::fseek(file, 0, SEEK_END);
        std::string bytes(static_cast<size_t>(std::ftell(file)), '\0');
        std::fseek(file, 0, SEEK_SET);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
        rapidjson::Document document;
        document.Parse(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(document.HasParseError());
    }
}

void BM_TemplateLoading(benchmark::State& state)
{
    for (auto _ : state) {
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

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    double parse = 1e30;
    const double reading = vela::bench::bestSeconds(readAll, &parse, parseAll);
    std::printf("ratio template_reader %.3f\n", reading / parse);
    parse = 1e30;
    const double loading = vela::bench::bestSeconds(loadAll, &parse, parseAll);
    std::printf("ratio template_loading %.3f\n", loading / parse);
    std::filesystem::remove_all(folder());
    return 0;
}
