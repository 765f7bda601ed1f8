/*
 * Plays two copies of one looping animation side by side, one with a play count of 2 and one with
 * -1, and compares what each reports to its own owner. The owners log the sender of every
 * completion call, so a missing, repeated or misdirected call shows up in the lists.
 */
#include "battle/layer/ui/StudioAnim.h"

#include "ViewStage.h"

#include "Studio/Armature/VLArmature.h"
#include "cocoa/VLString.h"
#include "layers_scenes_transitions_nodes/VLScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

struct Owner : VLObject {
    void onDone(VLObject* sender)
    {
        auto* anim = dynamic_cast<CStudioAnim*>(sender);
        done.push_back(anim);
        // Visibility is sampled inside the call, because a check after the stepping could not tell
        // whether hiding came before or after the callback. A sender of another type leaves null
        // in the list and false here.
        hiddenAtCall = anim && !anim->getArmature()->isVisible();
    }
    std::vector<CStudioAnim*> done;
    bool hiddenAtCall = false;
};

// A looping movement played twice tells its owner once, after the second
// loop, with itself and already hidden; a count of -1 never ends by itself.
TEST(StudioAnimTest, ItEndsAfterItsPlayCountOnlyWhenTheCountIsPositive)
{
    ViewStage stage;
    Owner owner;
    Owner forever;
    CStudioAnim* twice =
        CStudioAnim::create("xihunxiaoguo2", "glow", "Animation/xihunxiaoguo2/xihunxiaoguo2.ExportJson", 100, 100, 2);
    CStudioAnim* endless =
        CStudioAnim::create("xihunxiaoguo2", "glow", "Animation/xihunxiaoguo2/xihunxiaoguo2.ExportJson", 300, 100, -1);
    ASSERT_NE(twice, nullptr);
    ASSERT_NE(endless, nullptr);
    twice->setCompleteCallback(&owner, VL_CALLFUNCO_SELECTOR(Owner::onDone));
    endless->setCompleteCallback(&forever, VL_CALLFUNCO_SELECTOR(Owner::onDone));
    stage.scene()->addChild(twice);
    stage.scene()->addChild(endless);
    stage.stepSeconds(3);
    // Comparing the whole list checks both the sender and that there was just one call.
    EXPECT_EQ(owner.done, std::vector<CStudioAnim*>{twice});
    EXPECT_TRUE(owner.hiddenAtCall);
    EXPECT_TRUE(forever.done.empty());
    EXPECT_TRUE(endless->getArmature()->isVisible());
    EXPECT_EQ(std::string(twice->getName()->getCString()), "xihunxiaoguo2");
    // An animation that cannot be loaded gives null instead of an empty node.
    EXPECT_EQ(CStudioAnim::create("no_such", "glow", "Animation/none.ExportJson", 0, 0, 1), nullptr);
}

}  // namespace
}  // namespace vela::test
