#pragma once

#include "view/guide/GuideRecords.h"

#include <rapidjson/document.h>

#include <map>
#include <memory>
#include <string>

// The data-driven tutorial's files, read once when the resource update is
// over: the main line ("config/final_guide.json", steps by number) and the
// independent guides ("config/independent_guide.json", by module name).
// Each file is an object whose "modules" array holds the entries; a later
// entry of the same number or name replaces an earlier one. A loader
// answers false, and leaves its table as it was, when its file is missing
// or no JSON. One instance, made on first use. Main thread only.
//
//     if (!RookieGuide::getInstance()->loadMainLineGuideConfig()) { ... }
class RookieGuide {
public:
    static RookieGuide* getInstance();
    // Deletes the instance and its records (tests).
    static void destroyInstance();

    bool loadMainLineGuideConfig();
    bool loadIndependentGuideConfig();

    // Appends one group per element of the entry's "condition" array.
    static void parseConditionGroupData(const rapidjson::Value& entry, GuideConditionGroups& out);
    // The record of the first known key the object holds (in the guide's
    // key order), or null when it holds none.
    static std::unique_ptr<GuideConditionActionData> getConditionActionData(const rapidjson::Value& object);

    const std::map<int, std::unique_ptr<MainLineGuideData>>& getMainLineGuides() const { return mainLineGuides; }
    const std::map<std::string, std::unique_ptr<IndependentGuideData>>& getIndependentGuides() const
    {
        return independentGuides;
    }

    static constexpr const char* kMainLineFile = "config/final_guide.json";
    static constexpr const char* kIndependentFile = "config/independent_guide.json";

private:
    RookieGuide() = default;

    std::map<int, std::unique_ptr<MainLineGuideData>> mainLineGuides;
    std::map<std::string, std::unique_ptr<IndependentGuideData>> independentGuides;
};
