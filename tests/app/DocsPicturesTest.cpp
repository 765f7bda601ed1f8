#include "ClientRuns.h"
#include "Goldens.h"
#include "TempDir.h"
#include "platform/VLImage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace vela::test {
namespace {

// A new player's way in, at the design size: the announcements closed, the title tapped, a name typed at
// the creation (the server's proposal is chance) and the character created. Every frame lasts 1/30 s and
// the server draws from one seed at a clock that stands still, so a tree draws the same pictures on every
// run.
constexpr const char* kWayIn =
    "--frames 1700 --fixed-step --paced-network --draw-only-shots --size 1280x720 "
    "--tap AnnouncementPanel+70:960,588 --tap EnterGameScene+144:640,150 --tap CreateCharacterScene+56:640,120 "
    "--type 'CreateCharacterScene+60:\\b\\b\\b\\b\\b\\b\\bRavenna' --tap CreateCharacterScene+70:640,50";

// A Wednesday's noon, UTC, where the server's clock stands.
constexpr const char* kNoon = "1780488000";

const struct {
    const char* picture;  // in the checkout
    std::vector<std::string> serverOptions;
    const char* arguments;  // after the way in
} kPictures[] = {
    // The hall of a player past the tutorial, as every later day begins.
    {"docs/hall.png", {"--new-character-past-guides"}, "--end-at HallScene+100"},
    // The first battle: the whole garrison sent from the own keep to the keep at the top, on its way.
    {"docs/battle.png",
     {},
     "--tap 'InterludeAnimationScene#2+364:1168,672' --tap CBattleLayer+107:50,550 "
     "--drag CBattleLayer+117:290,360:680,520 --end-at CBattleLayer+200"},
};

// The README's pictures are what the game draws: each drawn again by the client against a local server
// and compared with the committed one (a new font or layout fails here until `make docs-pictures` draws
// them again). `make gallery` takes them into its sheet.
TEST(DocsPictures, TheReadmesPicturesAreWhatTheGameDraws)
{
    for (const auto& [picture, options, arguments] : kPictures) {
        SCOPED_TRACE(picture);
        TempDir home;
        const std::string clock = home.write("clock", kNoon);
        std::vector<std::string> serverOptions = options;
        serverOptions.insert(serverOptions.end(), {"--draw-seed", "1", "--clock", clock});
        LocalGameServer server(serverOptions);
        ASSERT_TRUE(server.started());
        const std::string shot = home.file("shot.png");
        const ClientRun run = runClient("--res '" + resources() + "' --server " + server.address() + " " + kWayIn +
                                            " " + arguments + " --screenshot '" + shot + "'",
                                        home.path());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(faultLines(run.output), std::vector<std::string>{});
        VLImage image;
        ASSERT_TRUE(image.initWithImageFile(shot.c_str()));
        if (keptForTheGallery(image, std::string("goldens/") + picture)) {
            continue;
        }
        // Within what another compiler's rounding moves: a pixel's channels by a few steps, a few edges.
        expectReviewedPicture(golden_detail::opaqueRgba(image), image.getWidth(), image.getHeight(), picture, picture,
                              {4, 400});
    }
}

}  // namespace
}  // namespace vela::test
