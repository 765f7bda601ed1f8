/*
 * Loads the client's JSON configuration into the public fields of one ConfigManager. Every parse
 * method has readConfig turn a file into a document, then copies keys into fields, mostly through
 * small readers that take the field's present value as the fallback. Construction reads the update
 * and server configuration; the level-open table and the game settings come from separate calls,
 * and until those run getNextLevelOpenItem, getChapterTitleName and getProductName find nothing.
 * The report address, the loading tips and the writes to the update file go through the ConfigHost
 * the manager owns.
 */
#include "common/ConfigManager.h"

#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "support/VLJsonText.h"
#include "utils/FileIOUtil.h"
#include "utils/JsonFields.h"
#include "utils/StringUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <utility>

using rapidjson::Value;

namespace {

// Reads a configuration file whole into `document`: the update
// configuration as stored, the "config/" files descrambled while the switch
// is on. False when there is nothing to read (no file, empty, NUL first); a
// parse error leaves an empty object, so every key counts as missing.
bool readConfig(const std::string& path, bool shipped, rapidjson::Document& document)
{
    // The two readers differ in descrambling, so `shipped` must match the file: the update
    // configuration is stored plain, and readDataFile depends on the scramble switch the
    // constructor sets first.
    const DataFileBytes bytes = shipped ? FileIOUtil::readDataFile(path) : FileIOUtil::readWholeFile(path, "r");
    if (bytes.blank()) {
        return false;
    }
    // A file that parses but whose root is an array or a plain value is handled like a parse
    // error, because the key lookups that follow need an object. The result is still true, so
    // callers go on and apply their fallbacks.
    if (!vela::json::parse(document, bytes.chars(), bytes.size, path.c_str()) || !document.IsObject()) {
        document.SetObject();
    }
    return true;
}

// Passing the field as its own fallback is what keeps a built-in default, or a value read earlier,
// when the key is absent.
void readString(const Value& root, const char* key, std::string& field)
{
    field = JsonFields::stringValue(root, key, field);
}

void readInt(const Value& root, const char* key, int& field)
{
    field = JsonFields::intValue(root, key, field);
}

// A set of integers written as one text of decimal numbers separated by ","
// (empty pieces skipped, a piece that is no number reads 0).
void readIntSet(const Value& root, const char* key, std::set<int>& field)
{
    // Returns before touching the set when the key is missing or is no string. Otherwise the
    // numbers are added to what the set already holds, so a caller that wants replacement must
    // clear it first. "3,,5,3" adds 3 and 5.
    const Value* value = JsonFields::member(root, key);
    if (value == nullptr || !value->IsString()) {
        return;
    }
    std::vector<std::string> pieces;
    StringUtils::StringSplit(value->GetString(), ',', pieces);
    for (const std::string& piece : pieces) {
        if (!piece.empty()) {
            // strtol stops at the first character that is no digit, so "12x" gives 12 and no piece
            // raises an error.
            field.insert(static_cast<int>(std::strtol(piece.c_str(), nullptr, 10)));
        }
    }
}

// The address with its scheme and server replaced by "http://<server>"; the path stays.
std::string withServer(const std::string& url, const std::string& server)
{
    const size_t scheme = url.find("://");
    const size_t path = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return "http://" + server + (path == std::string::npos ? std::string() : url.substr(path));
}

// The number settings read in the file's order after the chapters and tips.
struct IntSetting {
    const char* key;
    // A pointer to member, so one loop can fill differently named fields of whichever manager is
    // reading.
    int ConfigManager::*field;
};
// A new integer setting needs a field with its default in the class and a row here; a key without
// a row is not picked up by the loop in readGameSettings.
const IntSetting kIntSettings[] = {
    {"mysteryAward2StarLimitVip", &ConfigManager::mysteryAward2StarLimitVip},
    {"mysteryAward3StarLimitVip", &ConfigManager::mysteryAward3StarLimitVip},
    {"buyRankSportsTimes", &ConfigManager::buyRankSportsTimes},
    {"buyRankSportsTimesConsumeMoney", &ConfigManager::buyRankSportsTimesConsumeMoney},
    {"dailyTotalRankSportsTimes", &ConfigManager::dailyTotalRankSportsTimes},
    {"rankSportsRefurbishScore", &ConfigManager::rankSportsRefurbishScore},
    {"dailyTotalCorpseBattleCounts", &ConfigManager::dailyTotalCorpseBattleCounts},
    {"openBattlefieldRaidsLevel", &ConfigManager::openBattlefieldRaidsLevel},
    {"generalBattleOpenChapter", &ConfigManager::generalBattleOpenChapter},
    {"generalBattleOpenSection", &ConfigManager::generalBattleOpenSection},
    {"generalBattleConsumeActionPower", &ConfigManager::generalBattleConsumeActionPower},
    {"generalBattleRefurbishPrice", &ConfigManager::generalBattleRefurbishPrice},
    {"generalBattleRefurbishTime1", &ConfigManager::generalBattleRefurbishTime1},
    {"generalBattleRefurbishTime2", &ConfigManager::generalBattleRefurbishTime2},
    {"bossRushOpenChapter", &ConfigManager::bossRushOpenChapter},
    {"bossRushOpenSection", &ConfigManager::bossRushOpenSection},
    {"bossRushDailyResetCount", &ConfigManager::bossRushDailyResetCount},
    {"bossRushShopRefurbishTime", &ConfigManager::bossRushShopRefurbishTime},
    {"bossRushExtraResetVipLevel", &ConfigManager::bossRushExtraResetVipLevel},
    {"bossRushDownRate", &ConfigManager::bossRushDownRate},
    {"bossRushCountDownTime", &ConfigManager::bossRushCountDownTime},
    {"monthCardVipPrice", &ConfigManager::monthCardVipPrice},
    {"permanentVipPrice", &ConfigManager::permanentVipPrice},
    {"dailyGeneralBattleCount", &ConfigManager::dailyGeneralBattleCount},
    {"onceBuyGeneralBattleModeCount", &ConfigManager::onceBuyGeneralBattleModeCount},
    {"generalActivity1TargetValue", &ConfigManager::generalActivity1TargetValue},
    {"generalActivity2TargetValue", &ConfigManager::generalActivity2TargetValue},
    {"firstSharePrize", &ConfigManager::firstSharePrize},
    {"firstDailySharePrize", &ConfigManager::firstDailySharePrize},
    {"isClosePay", &ConfigManager::isClosePay},
    {"maxTrainingModeTimes", &ConfigManager::maxTrainingModeTimes},
    {"intervalMinutes", &ConfigManager::intervalMinutes},
    {"chapterCount", &ConfigManager::chapterCount},
    {"enterCityCooldown", &ConfigManager::enterCityCooldown},
    {"starShopRefurbishNeedMoney", &ConfigManager::starShopRefurbishNeedMoney},
    {"VipMaxLevel", &ConfigManager::VipMaxLevel},
    {"RobotModeAwardRate1", &ConfigManager::RobotModeAwardRate1},
    {"RobotModeAwardRate2", &ConfigManager::RobotModeAwardRate2},
    {"RobotModeAwardRate3", &ConfigManager::RobotModeAwardRate3},
    {"StreetRushBattlePrizeCount", &ConfigManager::StreetRushBattlePrizeCount},
    {"StreetRushResetPrizeCount", &ConfigManager::StreetRushResetPrizeCount},
    {"StreetRushResetHour", &ConfigManager::StreetRushResetHour},
};

// The loading-tip arrays and their level buckets.
const std::pair<const char*, int> kTipLists[] = {
    {"level1_tips", 1}, {"level5_tips", 5}, {"level10_tips", 10}, {"level15_tips", 15}};

// The product keys of the file and the keys the store knows them by.
const std::pair<const char*, const char*> kProducts[] = {{"product1", "1"},
                                                         {"product2", "2"},
                                                         {"product3", "3"},
                                                         {"product4", "4"},
                                                         {"product5", "5"},
                                                         {"product6", "6"},
                                                         {"product_monthCardVip", "monthCardVip"},
                                                         {"product_permanentVip", "permanentVip"}};

ConfigManager* s_configManager = nullptr;

}  // namespace

// The pointer is assigned only after the constructor returns, so code that runs during
// construction must not call getInstance: it would still find null and start building another
// manager.
ConfigManager* ConfigManager::getInstance()
{
    if (!s_configManager) {
        s_configManager = new ConfigManager(std::make_unique<ConfigHost>());
    }
    return s_configManager;
}

// Also frees the level-open items, so pointers obtained from getNextLevelOpenItem are dead
// afterwards. Calling it with no instance does nothing, as deleting null is harmless.
void ConfigManager::destroyInstance()
{
    delete s_configManager;
    s_configManager = nullptr;
}

// The order of the steps matters. The default report address is set first so that "reportLogUrl"
// can replace it, the update file is copied before it is read, and both the scramble switch and
// the writable search path are in place before "config/config.json" is looked up and decoded.
ConfigManager::ConfigManager(std::unique_ptr<ConfigHost> host)
    : checkUpdateUrl(kDefaultCheckUpdateUrl), publishUrl(kDefaultPublishUrl), hostConfig(std::move(host))
{
    hostConfig->setReportUrl(kDefaultReportUrl);
    hostConfig->copyUpdateConfigFileToDocumentDir();
    FileIOUtil::m_bFileIsSecret = FileIOUtil::shippedFilesScrambled();
    parseClientConfigInfo();
    vela::VLFileUtils* files = vela::VLFileUtils::sharedFileUtils();
    files->addSearchPath(files->getWritablePath().c_str());
    parseServerConfigInfo();
}

void ConfigManager::writeVersionNameToFile(std::string version)
{
    // The member changes only when the file was updated, which keeps the running version and the
    // stored one in step. The move comes last because the write still needs the text.
    if (hostConfig->updateConfigFileField("version", version)) {
        clientVersion = std::move(version);
    }
}

void ConfigManager::writeLibraryNameToFile(std::string name)
{
    hostConfig->updateConfigFileField("soName", name);
}

// With no readable update file the fields keep their values: the built-in check-update address,
// "fix" as the version and an empty channel, which isBetaVersion reports as false.
void ConfigManager::parseClientConfigInfo()
{
    rapidjson::Document root;
    if (!readConfig(hostConfig->updateConfigFilePath(), false, root)) {
        return;
    }
    readString(root, "checkUpdateUrl", checkUpdateUrl);
    readString(root, "version", clientVersion);
    readString(root, "umengKey", umengKey);
    readString(root, "channel", channel);
    readString(root, "versionName", versionName);
}

// Reading again overwrites what useServer set for every key the file contains, so a server
// override has to be applied after this call.
void ConfigManager::parseServerConfigInfo()
{
    rapidjson::Document root;
    if (!readConfig("config/config.json", true, root)) {
        return;
    }
    readString(root, "httpServerIP", httpServerIp);
    readString(root, "publishUrl", publishUrl);
    readString(root, "cjkFont", cjkFont);
    readString(root, "accessKey", accessKey);
    readString(root, "passwordSaltBefore", passwordSaltBefore);
    readString(root, "passwordSaltAfter", passwordSaltAfter);
    // Unlike the strings above, the port falls back to 0 and not to its present value, so a file
    // that was read but lacks the key, or failed to parse, resets it.
    httpServerPort = JsonFields::intValue(root, "httpServerPort", 0);
    // The report address is held by the host and has no field here, so it is read with the host's
    // current address as fallback and handed back.
    if (JsonFields::has(root, "reportLogUrl")) {
        hostConfig->setReportUrl(JsonFields::stringValue(root, "reportLogUrl", hostConfig->reportUrl()));
    }
    vela::VLLog("ConfigManager::parseServerConfigInfo httpServerIp:%s httpServerPort:%d", httpServerIp.c_str(),
                httpServerPort);
    vela::VLLog("ConfigManager::parseServerConfigInfo assetsUrl:%s", checkUpdateUrl.c_str());
}

// Nothing is written to a file, so the change ends with the manager. Each address is rebuilt from
// its current value, so a second call replaces the server of the first and the paths survive both.
void ConfigManager::useServer(const std::string& host, int port)
{
    const std::string server = host + ":" + std::to_string(port);
    httpServerIp = host;
    httpServerPort = port;
    publishUrl = withServer(publishUrl, server);
    checkUpdateUrl = withServer(checkUpdateUrl, server);
    hostConfig->setReportUrl(withServer(hostConfig->reportUrl(), server));
    statisticsUrl = withServer(statisticsUrl, server);
    vela::VLLog("ConfigManager: the HTTP server is %s", server.c_str());
}

// Splits at the last colon, so "a:b:80" leaves "a:b" as the name and fails on its colon. `host`
// and `port` are assigned only after every check has passed; on false the caller's values are
// untouched.
bool ConfigManager::parseServerAddress(const std::string& text, std::string& host, int& port)
{
    const size_t colon = text.rfind(':');
    // The colon's index equals the length of the name, so this rejects an empty name and one
    // longer than 253 characters.
    VL_RETURN_FALSE_IF(colon == std::string::npos || colon == 0 || colon > 253, "no host:port in %s", text.c_str());
    const std::string name = text.substr(0, colon);
    const std::string digits = text.substr(colon + 1);
    const auto hostCharacter = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
    };
    VL_RETURN_FALSE_IF(!std::all_of(name.begin(), name.end(), hostCharacter), "bad host in %s", text.c_str());
    // At most five digits means stoi sees no more than 99999 and cannot overflow. Text that is not
    // numeric becomes 0 and fails the range check below; "00080" passes as 80.
    const bool numeric = !digits.empty() && digits.size() <= 5 &&
                         std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int number = numeric ? std::stoi(digits) : 0;
    VL_RETURN_FALSE_IF(number < 1 || number > 65535, "bad port in %s", text.c_str());
    host = name;
    port = number;
    return true;
}

// Items are appended to levelOpenList without clearing it, so the table is meant to be loaded once
// per manager.
void ConfigManager::parseLevelOpenConfigInfo()
{
    rapidjson::Document root;
    if (!readConfig("config/level_open_config.json", true, root)) {
        return;
    }
    const rapidjson::SizeType count = JsonFields::arrayCount(root, "items");
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        // Dereferenced without a null check because the index stays below the count just taken
        // from the same array.
        const Value& element = *JsonFields::arrayElement(root, "items", i);
        // Each item has its own allocation, so a pointer given out by getNextLevelOpenItem stays
        // valid when the vector grows.
        auto item = std::make_unique<LevelOpenLevelInfoItem>();
        item->title = JsonFields::stringValue(element, "title", "");
        item->level = JsonFields::intValue(element, "level", 0);
        levelOpenList.push_back(std::move(item));
    }
}

// With levels 10, 20, 20 and 70, a character at 10 gets the first 20, since the strict comparison
// does not let an equal level replace it; at 20 the result is null because 70 is above the limit.
// The list need not be sorted, and it keeps ownership of the item.
LevelOpenLevelInfoItem* ConfigManager::getNextLevelOpenItem(int level)
{
    // One pass: any level the server sends (INT_MIN, INT_MAX) costs the same.
    constexpr int kTopLevel = 60;
    LevelOpenLevelInfoItem* next = nullptr;
    for (const auto& item : levelOpenList) {
        if (item->level > level && item->level <= kTopLevel && (next == nullptr || item->level < next->level)) {
            next = item.get();
        }
    }
    return next;
}

void ConfigManager::parseGameConfigInfo()
{
    rapidjson::Document root;
    if (!readConfig("config/game.json", true, root)) {
        return;
    }
    readGameSettings(root);
}

// The chapters must be read before the integer table: readChapters counts them into chapterCount,
// and the table then replaces that count if the file has a "chapterCount" key. Without the key the
// counted number stands.
void ConfigManager::readGameSettings(const Value& root)
{
    readIntSet(root, "PVEViewTaskIds", PVEViewTaskIds);
    readInt(root, "maxFriendHelpPveBattleCount", maxFriendHelpPveBattleCount);
    readInt(root, "reliefTroopsCount", reliefTroopsCount);
    readString(root, "evaluateURL", evaluateURL);
    readIntSet(root, "evaluateLevels", evaluateLevels);
    readChapters(root);
    readLoadingTips(root);
    for (const IntSetting& setting : kIntSettings) {
        readInt(root, setting.key, this->*setting.field);
    }
    generalBattleLegendModulus1 =
        JsonFields::floatValue(root, "generalBattleLegendModulus1", generalBattleLegendModulus1);
    generalBattleMythModulus2 = JsonFields::floatValue(root, "generalBattleMythModulus2", generalBattleMythModulus2);
    readString(root, "closePayTips", closePayTips);
    readProducts(root);
    // This set has built-in days, and readIntSet only adds, so it is cleared first: "3,5" gives
    // {3, 5} and not {1, 3, 4, 5}. The clearing depends on the key being present, so a file
    // without it keeps the defaults.
    if (JsonFields::has(root, "corpseModeDoubleAwardWeekDays")) {
        corpseModeDoubleAwardWeekDays.clear();
        readIntSet(root, "corpseModeDoubleAwardWeekDays", corpseModeDoubleAwardWeekDays);
    }
}

// Chapters must be numbered without gaps from 1, as the first missing key ends the search: with
// chapter1, chapter2 and chapter4 only two are loaded. The last number tried is 99.
void ConfigManager::readChapters(const Value& root)
{
    constexpr int kChapterLimit = 100;
    for (int n = 1; n < kChapterLimit; ++n) {
        const std::string key = "chapter" + std::to_string(n);
        if (!JsonFields::has(root, key.c_str())) {
            break;
        }
        SChapterVersionInfo chapter;
        chapter.keyName = key;
        chapter.title = JsonFields::stringValue(root, (key + "_title").c_str(), "");
        chapter.value = JsonFields::stringValue(root, key.c_str(), "");
        chapter.chapter = n;
        chapterList.push_back(chapter);
        ++chapterCount;
    }
}

void ConfigManager::readLoadingTips(const Value& root)
{
    // The first list decides for all of them: without "level1_tips" the other levels' tips are not
    // read either.
    if (!JsonFields::has(root, kTipLists[0].first)) {
        return;
    }
    for (const auto& [key, level] : kTipLists) {
        const rapidjson::SizeType count = JsonFields::arrayCount(root, key);
        for (rapidjson::SizeType i = 0; i < count; ++i) {
            const Value* tip = JsonFields::arrayElement(root, key, i);
            if (tip->IsString()) {
                hostConfig->addLoadingTip(level, JsonFields::toString(tip, ""));
            }
        }
    }
}

// A product whose key is missing or is no string gets no entry, so getProductName answers "" for
// it.
void ConfigManager::readProducts(const Value& root)
{
    for (const auto& [key, productKey] : kProducts) {
        const Value* id = JsonFields::member(root, key);
        if (id != nullptr && id->IsString()) {
            productList.push_back({productKey, JsonFields::toString(id, "")});
        }
    }
}

std::string ConfigManager::getChapterTitleName(int chapter)
{
    for (const SChapterVersionInfo& info : chapterList) {
        if (info.chapter == chapter) {
            return info.title;
        }
    }
    return "";
}

std::string ConfigManager::getProductName(const std::string& productKey)
{
    for (const ProductNameConfig& product : productList) {
        if (product.productKey == productKey) {
            return product.productId;
        }
    }
    return "";
}

// The first argument plays no part in the price. Purchases after 0, 1 and 2 earlier ones cost 20,
// 30 and 40; from the fourth on the formula applies, so 3 earlier ones give (3 + 1) * 40 = 160.
int ConfigManager::getBuyCorpseTimesMoney(int, int bought)
{
    switch (bought) {
    case 0:
        return 20;
    case 1:
        return 30;
    case 2:
        return 40;
    default:
        return (bought + 1) * 40;
    }
}
