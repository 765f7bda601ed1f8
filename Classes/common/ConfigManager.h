#pragma once

#include "common/ConfigHost.h"

#include <rapidjson/document.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

// A PVE chapter of "config/game.json".
struct SChapterVersionInfo {
    std::string keyName;  // "chapter<N>"
    std::string title;    // the value of "chapter<N>_title"
    std::string value;    // the value of "chapter<N>"
    int chapter = 0;
};

// A recharge product: its key ("1".."6", "monthCardVip", "permanentVip") and
// its store product id.
struct ProductNameConfig {
    std::string productKey;
    std::string productId;
};

// A feature that opens at a character level.
struct LevelOpenLevelInfoItem {
    std::string title;
    int level = 0;
};

// The client's configuration: the update configuration (plain, in the
// writable folder), the server configuration "config/config.json", the game
// settings "config/game.json" and the level-open table
// "config/level_open_config.json" (all three through the search paths,
// scrambled as FileIOUtil says). Values are public fields. Every reader reads
// the whole file with its length; a missing, empty or NUL-led file reads
// nothing, a parse error counts every key as missing, a missing key leaves
// its field as it was, JSON null reads as 0 and a value of the wrong type
// leaves the field too. Main thread only.
//
// Construction turns the scramble switch on (to the build setting), copies
// and reads the update configuration, puts the writable folder in front of
// the search paths and reads the server configuration.
class ConfigManager {
public:
    static ConfigManager* getInstance();
    // Deletes the instance; the next call makes a fresh one.
    static void destroyInstance();
    // A manager over its own host (tests and tools); getInstance's uses the default.
    explicit ConfigManager(std::unique_ptr<ConfigHost> host);

    void init() {}
    ConfigHost& host() { return *hostConfig; }

    std::string getClientVersion() { return clientVersion; }
    std::string getHttpServerIp() const { return httpServerIp; }
    int getHttpServerPort() const { return httpServerPort; }
    std::string getPublishUrl() { return publishUrl; }
    std::string getCheckUpdateUrl() { return checkUpdateUrl; }
    std::string getChannelName() { return channel; }
    std::string getVersionName() { return versionName; }
    // True when a channel is configured.
    bool isBetaVersion() { return !channel.empty(); }
    // Write "version" and "soName" into the update configuration file. The
    // version written is the client's from then on (the title shows the one
    // just installed); the library's name takes effect at the next start.
    void writeVersionNameToFile(std::string version);
    void writeLibraryNameToFile(std::string name);

    // Points the configuration's HTTP addresses at host:port for this run:
    // the HTTP server (of the zone list) and the server part of the publish,
    // check-update, report and statistics addresses, whose paths stay.
    void useServer(const std::string& host, int port);
    // Reads "host:port": a host name or IPv4 address (letters, digits, '.'
    // and '-') and a port from 1 to 65535. False for anything else.
    static bool parseServerAddress(const std::string& text, std::string& host, int& port);

    void parseClientConfigInfo();
    void parseServerConfigInfo();
    void parseLevelOpenConfigInfo();
    void parseGameConfigInfo();

    // The item with the smallest level above `level`, up to 60 (the
    // earlier of equal levels), or null.
    LevelOpenLevelInfoItem* getNextLevelOpenItem(int level);
    // The title of chapter `chapter`, or "".
    std::string getChapterTitleName(int chapter);
    // The store product id of the product key, or "".
    std::string getProductName(const std::string& productKey);
    // The money price of the next corpse-mode purchase after `bought` today.
    int getBuyCorpseTimesMoney(int vipLevel, int bought);

    // Server and update configuration.
    std::string httpServerIp;
    int httpServerPort = 0;
    std::string checkUpdateUrl;
    std::string clientVersion = "fix";
    std::string umengKey;
    std::string channel;
    std::string versionName;
    std::string publishUrl;
    // Where the start and exit statistics reports go: the report server, or
    // the server a run is pointed at (useServer).
    std::string statisticsUrl = kDefaultStatisticsUrl;
    // The font the layouts' typeface name stands for ("cjkFont": a font file
    // among the resources or an installed family; GameFonts).
    std::string cjkFont = "WenQuanYi Micro Hei";
    // The key the zone-list, announcement and version-check requests carry ("accessKey").
    std::string accessKey = kDefaultAccessKey;
    // The salts put before and after a password before it is digested
    // ("passwordSaltBefore", "passwordSaltAfter").
    std::string passwordSaltBefore = kDefaultPasswordSaltBefore;
    std::string passwordSaltAfter = kDefaultPasswordSaltAfter;
    std::vector<SChapterVersionInfo> chapterList;
    std::vector<ProductNameConfig> productList;
    std::vector<std::unique_ptr<LevelOpenLevelInfoItem>> levelOpenList;

    // Game settings ("config/game.json"), named by their keys.
    std::set<int> PVEViewTaskIds;
    std::string evaluateURL;
    std::set<int> evaluateLevels;
    int maxFriendHelpPveBattleCount = 2;
    int reliefTroopsCount = 60;
    int mysteryAward2StarLimitVip = 3;
    int mysteryAward3StarLimitVip = 6;
    int buyRankSportsTimes = 1;
    int buyRankSportsTimesConsumeMoney = 20;
    int dailyTotalRankSportsTimes = 10;
    int rankSportsRefurbishScore = 20;
    int battleStartCountdownTime = 600;  // fixed, not in the file
    int dailyTotalCorpseBattleCounts = 2;
    int openBattlefieldRaidsLevel = 15;
    int generalBattleOpenChapter = 2;
    int generalBattleOpenSection = 10;
    int generalBattleConsumeActionPower = 1;
    int generalBattleRefurbishPrice = 10;
    int generalBattleRefurbishTime1 = 3;
    int generalBattleRefurbishTime2 = 15;
    float generalBattleLegendModulus1 = 1.5f;
    float generalBattleMythModulus2 = 2.0f;
    int bossRushOpenChapter = 3;
    int bossRushOpenSection = 10;
    int bossRushDailyResetCount = 1;
    int bossRushShopRefurbishTime = 9;
    int bossRushExtraResetVipLevel = 6;
    int bossRushDownRate = 10;
    int bossRushCountDownTime = 600;
    std::set<int> corpseModeDoubleAwardWeekDays = {1, 4};
    int monthCardVipPrice = 300;
    int permanentVipPrice = 600;
    int dailyGeneralBattleCount = 10;
    int onceBuyGeneralBattleModeCount = 5;
    int generalActivity1TargetValue = 3000;
    int generalActivity2TargetValue = 100;
    int firstSharePrize = 50;
    int firstDailySharePrize = 10;
    int isClosePay = 0;
    std::string closePayTips;
    int maxTrainingModeTimes = 3;
    int intervalMinutes = 5;
    int chapterCount = 0;
    int enterCityCooldown = 30;
    int starShopRefurbishNeedMoney = 20;
    int VipMaxLevel = 15;
    int RobotModeAwardRate1 = 100;
    int RobotModeAwardRate2 = 150;
    int RobotModeAwardRate3 = 200;
    // Character levels at which skills of second types 1, 3, 4 and 2 open; fixed.
    int charSkillOpenLevels[4] = {1, 10, 15, 20};
    int StreetRushBattlePrizeCount = 2;
    int StreetRushResetPrizeCount = 1;
    int StreetRushResetHour = 6;

    // The built-in addresses, until the configuration files replace them.
    static constexpr const char* kDefaultCheckUpdateUrl = "http://127.0.0.1:8080/update/version";
    static constexpr const char* kDefaultPublishUrl = "http://127.0.0.1:8080/notice/";
    static constexpr const char* kDefaultReportUrl = "http://127.0.0.1:8080/report";
    // The report server's statistics endpoint: plain HTTP, port 10001, "/report".
    static constexpr const char* kDefaultStatisticsUrl = "http://127.0.0.1:10001/report";
    static constexpr const char* kDefaultAccessKey = "9a3c5e7f1b2d4f6081a3c5e7092b4d6f";
    static constexpr const char* kDefaultPasswordSaltBefore = "Qm7!kR2$vT9^wX4&";
    static constexpr const char* kDefaultPasswordSaltAfter = "Hj3@pL8#dQ1*nV6%";

private:
    void readGameSettings(const rapidjson::Value& root);
    void readChapters(const rapidjson::Value& root);
    void readLoadingTips(const rapidjson::Value& root);
    void readProducts(const rapidjson::Value& root);

    std::unique_ptr<ConfigHost> hostConfig;
};
