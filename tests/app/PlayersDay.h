// What a new player's day leaves, as the day's runs and the window's read it
// back: the chapter map's stars, the calendar's stamp and the server's store.
#pragma once

#include "ClientRuns.h"

#include <utility>

namespace vela::test {

// A lit star box below a section on the chapter map (the map's picture), an unlit one.
constexpr Rgb kLitStar{247, 211, 41}, kUnlitStar{24, 28, 57};
// The "signed" stamp on a calendar cell.
constexpr Rgb kSignedStamp{57, 190, 90};

// Section 1-1's three star boxes lit on the chapter map's picture from the server's record, section 1-2's not.
inline void expectSectionOneWonOnTheMap(const std::string& picture)
{
    VLImage map;
    ASSERT_TRUE(map.initWithImageFile(picture.c_str())) << picture;
    // The points on the whole surface; the window's half-size picture has them at half.
    const double scale = map.getWidth() / 1136.0;
    for (const auto& [x, lit] : {std::pair{229, true}, {291, true}, {354, true}, {520, false}}) {
        const Rgb star = pixelAt(map, int(x * scale), int(405 * scale));
        EXPECT_TRUE(near(star, lit ? kLitStar : kUnlitStar)) << x << ": " << describe(star);
    }
}

// The month's calendar (its picture) with its first cell stamped signed, or not yet.
inline void expectTheFirstDaySigned(const std::string& picture, bool signedIn)
{
    VLImage calendar;
    ASSERT_TRUE(calendar.initWithImageFile(picture.c_str())) << picture;
    const double scale = calendar.getWidth() / 1136.0;
    // On the stamp's green, clear of its text at either scale.
    const Rgb stamp = pixelAt(calendar, int(242 * scale), int(231 * scale));
    EXPECT_EQ(near(stamp, kSignedStamp), signedIn) << picture << ": " << describe(stamp);
}

// What the server stored of the day's sign-in and workshop: signed in once, the cap worn at +1.
inline void expectSignedInAndTheCapStrengthened(const LocalGameServer& server)
{
    EXPECT_EQ(storeRows(server, "select total from sign_ins"), std::vector<std::string>{"1"});
    EXPECT_EQ(
        storeRows(server, "select slot, strengthen_level from worn_fashions join equip_pieces using (number, item)"),
        std::vector<std::string>{"hat 1"});
}
}  // namespace vela::test
