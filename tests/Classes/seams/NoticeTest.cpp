/*
 * Posts typed notices through the shared notification centre and compares what typed observers
 * receive with the raw object slot underneath. Each notice constant pairs a name with a payload
 * type, and observing it yields a subscription that keeps the callback alive. Raw observers
 * subscribe to the same names, so one post reaches both sides.
 */
#include "seams/Notice.h"

#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Record {
    int id;
};

constexpr Notice<> kPlain{"Plain"};
constexpr Notice<vela::VLString*> kText{"Text"};
constexpr Notice<const Record*> kRecord{"Record"};
constexpr Notice<const char*> kKeyword{"Keyword"};
constexpr Notice<int> kTab{"Tab"};
constexpr Notice<bool> kShown{"Shown"};

// What an observer of the bare centre sees in the slot.
struct RawSlot {
    // The callback captures this, so a RawSlot must stay where it was built. The vector is
    // declared ahead of the subscription: it exists before the first delivery and is destroyed
    // after the subscription has ended.
    explicit RawSlot(const char* name) : subscription(name, [this](vela::VLObject* object) { slots.push_back(object); })
    {}
    std::vector<vela::VLObject*> slots;
    vela::VLNotificationSubscription subscription;
};

TEST(NoticeTest, EachPayloadArrivesAsPostedAndInTheSlotAsBefore)
{
    std::vector<std::string> got;
    const Record record{7};
    const char* const keyword = "ACTIVATE_GENERAL";
    const auto plain = kPlain.observe([&] { got.push_back("plain"); });
    const auto text = kText.observe([&](vela::VLString* id) { got.push_back(id ? id->getCString() : "null"); });
    const auto piece = kRecord.observe([&](const Record* seen) { got.push_back(std::to_string(seen->id)); });
    const auto word = kKeyword.observe([&](const char* seen) { got.push_back(seen); });
    const auto tab = kTab.observe([&](int seen) { got.push_back("tab " + std::to_string(seen)); });
    const auto shown = kShown.observe([&](bool seen) { got.push_back(seen ? "shown" : "hidden"); });
    // Subscribed before the first post, since a notification reaches only those observing at that
    // moment.
    RawSlot rawRecord(kRecord.name), rawKeyword(kKeyword.name), rawTab(kTab.name), rawShown(kShown.name);

    kPlain.post();
    kText.post(vela::VLString::create("g1"));
    kRecord.post(&record);
    kKeyword.post(keyword);
    kTab.post(3);
    kShown.post(true);
    kShown.post(false);
    EXPECT_EQ(got, (std::vector<std::string>{"plain", "g1", "7", "ACTIVATE_GENERAL", "tab 3", "shown", "hidden"}));
    // The slot holds what the literal posts put there: scripts and older observers read it so.
    EXPECT_EQ(rawRecord.slots,
              std::vector<vela::VLObject*>{reinterpret_cast<vela::VLObject*>(const_cast<Record*>(&record))});
    EXPECT_EQ(reinterpret_cast<const char*>(rawKeyword.slots.at(0)), keyword);
    // The number itself travels as the pointer's value: 3 is stored as address 3, which must not
    // be dereferenced.
    EXPECT_EQ(reinterpret_cast<intptr_t>(rawTab.slots.at(0)), 3);
    ASSERT_EQ(rawShown.slots.size(), 2u);
    // A bool travels as null or not null, so only that is checked and not which address stands for
    // true.
    EXPECT_NE(rawShown.slots[0], nullptr);
    EXPECT_EQ(rawShown.slots[1], nullptr);
    // Scripts may not post what an observer reads by address.
    vela::VLNotificationCenter* centre = vela::VLNotificationCenter::sharedNotificationCenter();
    // These two payloads are raw addresses that an observer dereferences; the others are a
    // VLObject, a value held in the slot itself, or nothing.
    EXPECT_TRUE(centre->isReadByAddress(kRecord.name));
    EXPECT_TRUE(centre->isReadByAddress(kKeyword.name));
    for (const char* name : {kPlain.name, kText.name, kTab.name, kShown.name}) {
        EXPECT_FALSE(centre->isReadByAddress(name)) << name;
    }
}

TEST(NoticeTest, AnObjectOfAnotherClassArrivesAsNullAndAnObservationEndsWithItsSubscription)
{
    std::vector<vela::VLString*> got;
    auto text = kText.observe([&](vela::VLString* id) { got.push_back(id); });
    // Posted through the bare centre because the typed post takes only a VLString. The observer is
    // still called, once, with null in place of a wrongly cast pointer.
    vela::VLNotificationCenter::sharedNotificationCenter()->postNotification(kText.name, vela::VLInteger::create(1));
    EXPECT_EQ(got, std::vector<vela::VLString*>{nullptr});
    text.cancel();
    kText.post(vela::VLString::create("late"));
    EXPECT_EQ(got.size(), 1u);
}

}  // namespace
