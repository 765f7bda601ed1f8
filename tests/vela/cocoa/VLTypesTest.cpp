/*
 * Checks that byte colours are divided by 255 and that RGB input gets an alpha of 1.
 */
#include "cocoa/VLTypes.h"

#include <gtest/gtest.h>

namespace vela {

TEST(VLTypesTest, ByteColoursConvertToUnitFloats)
{
    vlColor4F fromRGB = vlc4FFromvlc3B(vlc3(255, 0, 128));
    EXPECT_TRUE(vlc4FEqual(fromRGB, vlc4f(1, 0, 128 / 255.0f, 1)));
    vlColor4F fromRGBA = vlc4FFromvlc4B(vlc4(0, 51, 255, 102));
    EXPECT_TRUE(vlc4FEqual(fromRGBA, vlc4f(0, 0.2f, 1, 0.4f)));
    // The comparison has no tolerance.
    EXPECT_FALSE(vlc4FEqual(fromRGBA, vlc4f(0, 0.2f, 1, 0.4000001f)));
}

}  // namespace vela
