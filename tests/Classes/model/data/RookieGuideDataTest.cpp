/*
 * Checks the guide singleton's two "|"-joined texts, the active modules and the passed independent
 * guides, and its numeric main-line progress. The fixture destroys the instance before and after
 * each test, so no list or progress carries over into the next one.
 */
#include "model/data/RookieGuideData.h"

#include <gtest/gtest.h>

namespace {

class RookieGuideDataTest : public testing::Test {
protected:
    void SetUp() override { RookieGuideData::destroyInstance(); }
    void TearDown() override { RookieGuideData::destroyInstance(); }
    RookieGuideData& data() { return *RookieGuideData::getInstance(); }
};

TEST_F(RookieGuideDataTest, ModulesAreWholeEntriesOfTheList)
{
    data().setCurrentActivedModule("BagPanel|MallPanel|GeneralPanel|PVPTutorialMode|");
    const std::pair<const char*, bool> cases[] = {
        {"MallPanel", true}, {"BagPanel", true}, {"PVPTutorialMode", true}, {"", true},
        {"Panel", false},    {"PVP", false},     {"SoldierPanel", false},   {"Bag", false},
    };
    for (auto [module, unlocked] : cases) {
        EXPECT_EQ(data().isModuleActived(module), unlocked) << module;
    }
    // The first list keeps its trailing "|".
    data().setCurrentActivedModule("BagPanel|MallPanel|GeneralPanel|");
    // The new name is joined with its own "|", so behind a trailing "|" an empty entry appears. A
    // module already listed, like MallPanel next, leaves the text as it was.
    EXPECT_EQ(data().activateModule("CharacterSkill"), "BagPanel|MallPanel|GeneralPanel||CharacterSkill");
    EXPECT_EQ(data().activateModule("MallPanel"), "BagPanel|MallPanel|GeneralPanel||CharacterSkill");
    data().setCurrentActivedModule("");
    EXPECT_EQ(data().activateModule("PVE"), "PVE");
}

TEST_F(RookieGuideDataTest, PassedGuidesAndSteps)
{
    data().saveIndependentGuideInfo("A");
    data().saveIndependentGuideInfo("B");
    data().saveIndependentGuideInfo("A");
    data().saveIndependentGuideInfo("AB");
    EXPECT_EQ(data().getCurrentPassedIndependentGuide(), "A|B|AB");
    EXPECT_TRUE(data().isIndependentGuidePassed("AB"));
    EXPECT_FALSE(data().isIndependentGuidePassed("C"));

    // 0 counts as not passed, both on a fresh instance and with progress at 3.
    EXPECT_FALSE(data().isGuidePassed(0));
    data().setMainLineGuideProgress(3);
    EXPECT_TRUE(data().isGuidePassed(3));
    EXPECT_FALSE(data().isGuidePassed(4));
    EXPECT_FALSE(data().isGuidePassed(0));
}

}  // namespace
