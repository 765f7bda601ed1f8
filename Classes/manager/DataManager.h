#pragma once

#include "cocoa/VLObject.h"
#include "manager/TemplateLoaderRegistry.h"
#include "manager/WealthSeams.h"

#include <rapidjson/document.h>
#include <tinyxml2.h>

#include <memory>
#include <string>

// Loads the template tables at start-up (through the registry of loaders
// that the data owners fill), owns the two shared readers of data files, and
// answers the wealth and action-power checks. Main thread only.
//
// The readers read a file whole through the search paths, descramble it
// while the scramble switch is on (FileIOUtil) and parse it. They return a
// new document that the caller deletes, or null (with a log line) for a file
// that is missing, empty, starts with a NUL byte (JSON) or does not parse.
//
//     std::unique_ptr<rapidjson::Document> table(DataManager::parseJsonDocument("dbc/goods_template.json"));
class DataManager : public vela::VLObject {
public:
    static DataManager* sharedDataManager();
    // Releases the instance; the next call makes a fresh one.
    static void purgeSharedDataManager();

    static rapidjson::Document* parseJsonDocument(const std::string& path);
    static tinyxml2::XMLDocument* parseXMLDocument(const std::string& path);

    // The loaders by step; the social step is in place from the start.
    TemplateLoaderRegistry& templateLoaders() { return loaders; }
    // Runs every loader in step order with the prefix "dbc/".
    void parseAllTemplateData();

    // The checks read the player through PlayerWealth and show their boxes
    // through ConfirmBoxPresenter, both installed by the start-up.
    //
    // True when the player has `amount`; otherwise shows the currency's box
    // (confirm opens the mall on its tab) and returns false. `flag` picks the
    // handler variant, which does the same.
    bool validateWealthInfoByGold(int amount, bool flag);
    bool validateWealthInfoByMoney(int amount, bool flag);
    // True when the player has `needed` action power; otherwise offers the
    // purchase, or the VIP view when today's purchases are used up.
    bool validateActionPower(int needed);
    // Offers today's next action-power purchase, or the VIP view (or only
    // says so at the highest VIP level) when the purchases are used up.
    void offerActionPowerPurchase();
    // 0: the section may be reset; 1: the VIP level is too low for another
    // reset today; 2: today's resets are used up; 3: no battle record. A box
    // is shown for 1 and 2 unless `quiet`.
    int validatePveReset(const PveMapInfo& pveMap, bool quiet);

    void onGoldNotEnoughConfirmBox(VLObject* userObject, ConfirmBoxResultType result);
    void onGoldNotEnoughConfirmBox2(VLObject* userObject, ConfirmBoxResultType result);
    void onMoneyNotEnoughConfirmBox(VLObject* userObject, ConfirmBoxResultType result);
    void onMoneyNotEnoughConfirmBox2(VLObject* userObject, ConfirmBoxResultType result);
    void onConfirmBuySinewHandler(VLObject* userObject, ConfirmBoxResultType result);
    void onGoVipViewHandler(VLObject* userObject, ConfirmBoxResultType result);

    // Mall tabs posted with "ShowMallPanel" (the number itself as the object).
    static constexpr intptr_t kGoldMallTab = 1;
    static constexpr intptr_t kMoneyMallTab = 4;

    DataManager();

private:
    // Shows the text (translated by the caller) with the handler for its button.
    void showBox(const std::string& text, SEL_ConfirmBoxHandler handler);
    void postMallPanel(intptr_t tab, ConfirmBoxResultType result);
    int nextSinewPrice() const;

    TemplateLoaderRegistry loaders;
};
