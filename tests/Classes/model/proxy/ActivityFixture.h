/*
 * Gives the activity proxy tests a new proxy, a settable clock, a known character and three goods
 * templates, and turns what the views are told into lines of text. Replies delivered by a test
 * drive the proxy, and the views append to `events` in the order of the calls. takeEvents() hands
 * the lines over and empties the list, so a check sees what came since the last one. Setting `now`
 * moves the model's time at once, as the clock reads the member at each call.
 */
#pragma once

#include "../SeamFakes.h"
#include "DataFiles.h"
#include "ServerReplies.h"
#include "model/PopupNotices.h"
#include "model/data/ActivityData.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/ActivityProxy.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace vela::test {

// A local time (the model's tests run at UTC+8).
inline int32_t localTime(int year, int month, int day, int hour = 0, int minute = 0)
{
    struct tm date {};
    // tm counts years from 1900 and months from 0, so March 2015 becomes 115 and 2.
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = hour;
    date.tm_min = minute;
    // A negative value lets mktime work out daylight saving itself.
    date.tm_isdst = -1;
    return static_cast<int32_t>(std::mktime(&date));
}

// Views that also record drops ("drop <kind>x<count> ...") and confirm boxes ("box <text>").
struct ActivityViews : RecordedViews {
    using RecordedViews::RecordedViews;
    vela::VLNotificationSubscription drops =
        PopupNotices::kShowDropItems.observe([this](const PopupNotices::ItemDrop* drop) {
            // Indexed by item.kind, so the order has to match the kinds of DropItem. Gold 20 and
            // arena 4 give "drop goldx20 arenax4"; a drop without items gives a bare "drop".
            static const char* const kinds[] = {"gold", "money", "goods", "exp", "power", "arena"};
            std::string line = "drop";
            for (const PopupNotices::DropItem& item : drop->items) {
                line += std::string(" ") + kinds[item.kind] +
                        (item.kind == PopupNotices::DropItem::GOODS ? ":" + item.name : "") + "x" +
                        std::to_string(item.count);
            }
            events.push_back(line);
        });
    void showConfirmBox(const std::string& text, vela::VLObject*, ConfirmBoxAnswer answer) override
    {
        events.push_back("box " + text);
        // Kept so that a test can answer the box later, as a player would.
        boxAnswer = std::move(answer);
    }
    ConfirmBoxAnswer boxAnswer;
};

// A fresh activity proxy and activity data at a fixed server now.
class ActivityFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // Destroyed first, so that the next getInstance() starts empty. The proxy's init() is left
        // to the derived fixtures, which may have files to ship before it.
        CActivityProxy::destroyInstance();
        ActivityData::destroyInstance();
        TimeData::setClock([this] { return now; });
        TimeData::getInstance()->clearPlayerState();
        PlayerInfoData::getInstance()->clearPlayerState();
        character().set_charid("me");
        // With `now` on 7 March this makes today the character's third day.
        character().set_createtime("2015-03-05 10:00:00");
        loadKeysAsTexts(files, {"BAG_FULL", "GAIN_FAILED", "CDKEY_EXPIRE", "CDKEY_NOT_EXIST",
                                "CDKEY_ALREADY_EXCHANGED_SAME_TYPE", "CDKEY_FAILED", "GAIN_ACTIVITY_PRZIE_FAILED",
                                "PRIZE_GAIN_SUCCEED", "FIRST_SEVEN_DAY_PRIZE_BAG_FULL", "PRIZE_GAIN_FAILED", "POWER"});
        for (int id : {7, 8, 9}) {
            pb::GoodsTemplateDef goodsTemplate;
            goodsTemplate.set_templateid(id);
            goodsTemplate.set_name("g" + std::to_string(id));
            goodsTemplate.set_resource("r");
            GoodsData::getInstance()->setGoodsTemplate(goodsTemplate);
        }
    }
    void TearDown() override
    {
        CActivityProxy::destroyInstance();
        ActivityData::destroyInstance();
        // The clock captures this fixture, so it must not outlive it.
        TimeData::setClock(nullptr);
        PlayerInfoData::getInstance()->clearPlayerState();
        LanguageManager::clearForTesting();
    }
    CActivityProxy& proxy() { return *CActivityProxy::getInstance(); }
    pb::CharDef& character() { return *PlayerInfoData::getInstance()->mutableCharDef(); }
    std::vector<std::string> takeEvents()
    {
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }

    int32_t now = localTime(2015, 3, 7, 9);
    DataFiles files{false};
    // Declared before `views`, which holds a reference to it.
    std::vector<std::string> events;
    ActivityViews views{events};
};

}  // namespace vela::test
