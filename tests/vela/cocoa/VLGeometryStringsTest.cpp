/*
 * Feeds text to the point, size and rect parsers and checks that malformed text yields a zero
 * value as a whole, never a partly filled one. Each table mixes accepted spellings, such as extra
 * spaces and text around the braces, with broken ones, and null is checked after the loop.
 */
#include "cocoa/VLGeometryStrings.h"

#include <gtest/gtest.h>

namespace vela {

namespace {
// One input with its expected numbers; x and y also serve as width and height, because points and
// sizes share the same syntax.
struct PairCase {
    const char* text;
    float x;
    float y;
};
}  // namespace

TEST(VLGeometryStringsTest, PairsParseOrGiveZero)
{
    const PairCase cases[] = {
        {"{3,4}", 3, 4},
        {"{10, 20.5}", 10, 20.5f},
        {"x{ 3 , 4 }y", 3, 4},  // text outside the braces is ignored
        {"{-1.5e2,0.25}", -150, 0.25f},
        {"{a,b}", 0, 0},  // atof of non-numbers
        {"{3,4,5}", 0, 0},
        {"{3,}", 0, 0},
        {"{,4}", 0, 0},
        {"{3}", 0, 0},
        {"{}", 0, 0},
        {"3,4", 0, 0},
        {"{{3,4}}", 0, 0},
        {"}3,4{", 0, 0},
        {"{3,4", 0, 0},
        {"", 0, 0},
    };
    for (const PairCase& c : cases) {
        // Adds the input text to any failure message from this round of the loop.
        SCOPED_TRACE(c.text);
        VLPoint point = VLPointFromString(c.text);
        EXPECT_FLOAT_EQ(point.x, c.x);
        EXPECT_FLOAT_EQ(point.y, c.y);
        VLSize size = VLSizeFromString(c.text);
        EXPECT_FLOAT_EQ(size.width, c.x);
        EXPECT_FLOAT_EQ(size.height, c.y);
    }
    EXPECT_TRUE(VLPointFromString(nullptr).equals(VLPointZero));
    EXPECT_TRUE(VLSizeFromString(nullptr).equals(VLSizeZero));
}

TEST(VLGeometryStringsTest, RectsParseOrGiveZero)
{
    // A fault in one pair spoils the whole rect: the valid 1,2 in front of {3} is dropped too.
    const struct {
        const char* text;
        VLRect rect;
    } cases[] = {
        {"{{1,2},{3,4}}", VLRect(1, 2, 3, 4)},
        {"{{0, 0}, {32, 16}}", VLRect(0, 0, 32, 16)},
        {" {{-1.5,2},{3,4.25}} tail", VLRect(-1.5f, 2, 3, 4.25f)},
        {"{{1,2},{3,4}", VLRectZero},  // only two closing braces
        {"{{1,2}{3,4}}", VLRectZero},  // no comma between the pairs
        {"{{1,2},{3}}", VLRectZero},
        {"{{1,2,3},{3,4}}", VLRectZero},
        {"}}}{", VLRectZero},
        {"{1,2},{3,4}", VLRectZero},
        {"", VLRectZero},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(VLRectFromString(c.text).equals(c.rect));
    }
    EXPECT_TRUE(VLRectFromString(nullptr).equals(VLRectZero));
}

}  // namespace vela
