// The tutorial's files read from a resource folder of the test's.
#include "view/guide/RookieGuide.h"

#include "DataFiles.h"

#include "base/ViewNotices.h"
#include "manager/ManagerNotices.h"
#include "model/ModelNotices.h"
#include "view/mall/MallNotices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

// The keys of a list of conditions or actions, "null" for an entry without one.
std::vector<std::string> keysOf(const GuideConditionActions& list)
{
    // Joining key and value lets one comparison check the content, the number and the order of a
    // list. An empty value leaves a bare "Key=", and a null entry is shown as "null", so an entry
    // that could not be read still counts in its place.
    std::vector<std::string> keys;
    for (const auto& entry : list) {
        keys.push_back(entry ? entry->key + "=" + entry->value : "null");
    }
    return keys;
}

// Reads one file that mixes full entries with bare ones, so that both the values read and the
// defaults for what is left out are checked.
TEST(RookieGuideTest, MainLineStepsAreReadWithTheirDialogsCheckPointsAndArrows)
{
    DataFiles data{false};
    data.ship(RookieGuide::kMainLineFile, R"({"modules": [
        {"description": "unnumbered"},
        {"step": 2, "description": "first of two"},
        {"step": 2, "description": "second of two",
         "condition": [{"group": [{"VIEW_SHOWED": "Hall", "ShowView": "Mall"}, {"UNKNOWN": "x"}]}, {}],
         "action": [{"SaveProgress": "2"}, 7],
         "dialog_group": [{"name": "talk", "onComplete": [{"CompleteGuideStep": "2"}], "dialog": [
             {"content": "plain"},
             {"name": "#name", "avatar": "#avatar", "sound": "s.mp3", "isRight": true, "content": "shaken",
              "CustomShakeScreen": {"duration": 0.5, "strengthen": 3, "onComplete": [{"ShowNextDialogItem": ""}]}}]}],
         "check_point": [{"id": 9, "action": [{"BlockCheckPoint": "9"}]}, {}],
         "arrow": [{"name": "bare", "text": "t"},
                   {"name": "full", "text": "u", "arrow": {"x": 100, "y": 200, "rotation": 45}, "layout": "top",
                    "hand": {"startX": 1, "startY": 2, "endX": 3.5}, "rectangle": {"x": 10.5, "width": 20},
                    "timerAction": {"timer": 3, "action": [{"HideArrowView": ""}]}}]}]})");
    RookieGuide* guide = RookieGuide::getInstance();
    ASSERT_TRUE(guide->loadMainLineGuideConfig());
    // The table is keyed by step number. Three modules give two entries: the one without a number
    // under 0, and the two numbered 2 under a single key.
    const auto& steps = guide->getMainLineGuides();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps.at(0)->description, "unnumbered") << "a step without a number is step 0";
    const MainLineGuideData& step = *steps.at(2);
    EXPECT_EQ(step.description, "second of two") << "the later step of a number replaces the earlier";

    ASSERT_EQ(step.conditionGroups.size(), 2u);
    EXPECT_EQ(keysOf(step.conditionGroups[0]), (std::vector<std::string>{"VIEW_SHOWED=Hall", "null"}))
        << "the first key in the guide's order wins; an unknown one leaves a null member";
    // The empty object has no "group", yet it is kept as a group without conditions and not
    // dropped.
    EXPECT_TRUE(step.conditionGroups[1].empty());
    // The bare 7 in the action list is no object and leaves a null member, so code that walks a
    // list has to check its entries.
    EXPECT_EQ(keysOf(step.actions), (std::vector<std::string>{"SaveProgress=2", "null"}));

    const GuideDialogGroupData& talk = *step.dialogGroups.at("talk");
    EXPECT_EQ(keysOf(talk.onComplete), std::vector<std::string>{"CompleteGuideStep=2"});
    // Dialogs keep the order of the file, which the two index lookups below rely on.
    ASSERT_EQ(talk.dialogs.size(), 2u);
    EXPECT_EQ(talk.dialogs[0]->name, "");
    // Without "CustomShakeScreen" the pointer stays null, and that is how a dialog without a shake
    // is told from one with it.
    EXPECT_EQ(talk.dialogs[0]->shakeScreen, nullptr);
    const GuideDialogData& shaken = *talk.dialogs[1];
    // Four texts are checked in one comparison. The "#name" and "#avatar" values come out as
    // written, so loading does not replace them with anything.
    EXPECT_EQ(shaken.name + shaken.avatar + shaken.sound + shaken.content, "#name#avatars.mp3shaken");
    EXPECT_TRUE(shaken.isRight);
    ASSERT_NE(shaken.shakeScreen, nullptr);
    EXPECT_FLOAT_EQ(shaken.shakeScreen->duration, 0.5f);
    EXPECT_FLOAT_EQ(shaken.shakeScreen->strengthen, 3);
    EXPECT_EQ(keysOf(shaken.shakeScreen->onComplete), std::vector<std::string>{"ShowNextDialogItem="});

    ASSERT_EQ(step.checkPoints.size(), 2u);
    EXPECT_EQ(step.checkPoints[0]->id, 9);
    EXPECT_EQ(keysOf(step.checkPoints[0]->actions), std::vector<std::string>{"BlockCheckPoint=9"});
    // An empty check point is kept with id 0, in the same way as a step without a number.
    EXPECT_EQ(step.checkPoints[1]->id, 0);
    // The "BlockCheckPoint" action of check point 9 has been read but not run: loading blocks
    // nothing.
    EXPECT_TRUE(step.blockedCheckPoints.empty());

    // With no "arrow" object the position and rotation are 0, and the optional parts stay null.
    const GuideArrowData& bare = *step.arrows.at("bare");
    EXPECT_TRUE(bare.position.equals(VLPoint(0, 0)));
    EXPECT_EQ(bare.rotation, 0);
    EXPECT_TRUE(!bare.hand && !bare.rectangle && !bare.timerAction);
    const GuideArrowData& full = *step.arrows.at("full");
    EXPECT_TRUE(full.position.equals(VLPoint(100, 200)));
    EXPECT_EQ(full.rotation, 45);
    EXPECT_EQ(full.layout, "top");
    ASSERT_TRUE(full.hand && full.rectangle && full.timerAction);
    // "endY" is missing from the hand and reads as 0, while the other three coordinates keep their
    // values, including the fraction in 3.5.
    EXPECT_EQ((std::vector<float>{full.hand->startX, full.hand->startY, full.hand->endX, full.hand->endY}),
              (std::vector<float>{1, 2, 3.5f, 0}));
    EXPECT_FLOAT_EQ(full.rectangle->x, 10.5f);
    EXPECT_FLOAT_EQ(full.rectangle->width, 20);
    // "block" is not given for this rectangle, so it reads as false.
    EXPECT_FALSE(full.rectangle->block);
    EXPECT_EQ(full.timerAction->timer, 3);
    EXPECT_EQ(keysOf(full.timerAction->actions), std::vector<std::string>{"HideArrowView="});
}

TEST(RookieGuideTest, IndependentGuidesGoByModuleAndAFileThatDoesNotLoadKeepsTheTable)
{
    DataFiles data{false};
    RookieGuide* guide = RookieGuide::getInstance();
    // Comes before the file is shipped, since it checks the answer for a file that is not there.
    EXPECT_FALSE(guide->loadIndependentGuideConfig()) << "no file";
    data.ship(RookieGuide::kIndependentFile, R"({"modules": [{"module": "pvp", "description": "a"},
        {"module": "shop"}, {"module": "pvp", "description": "b"}]})");
    ASSERT_TRUE(guide->loadIndependentGuideConfig());
    const auto& guides = guide->getIndependentGuides();
    // Three modules make two guides, because "pvp" occurs twice and its later entry replaces the
    // earlier one.
    ASSERT_EQ(guides.size(), 2u);
    EXPECT_EQ(guides.at("pvp")->description, "b");

    data.ship(RookieGuide::kIndependentFile, "{ not json");
    EXPECT_FALSE(guide->loadIndependentGuideConfig());
    // The broken file is turned down before it touches the table, so the two guides read earlier
    // are still there.
    EXPECT_EQ(guide->getIndependentGuides().size(), 2u);

    // Valid JSON without "modules" is told apart from a broken file: the load succeeds and the
    // main line has no steps.
    data.ship(RookieGuide::kMainLineFile, R"({"steps": []})");
    EXPECT_TRUE(guide->loadMainLineGuideConfig()) << "no modules: nothing to load, and no failure";
    EXPECT_TRUE(guide->getMainLineGuides().empty());
}

// Texts that are no strings in a guide file read as empty, as missing ones do.
TEST(RookieGuideTest, TextsThatAreNoStringsReadAsEmpty)
{
    DataFiles data{false};
    data.ship(RookieGuide::kIndependentFile, R"({"modules": [{"module": 5, "description": ["d"],
        "condition": [{"group": [{"CHARACTER_LEVEL": 30}, {"VIEW_SHOWED": null}]}],
        "dialog_group": [{"name": 1, "dialog": [{"name": 7, "avatar": true, "sound": {}, "content": 2.5}]}],
        "arrow": [{"name": false, "text": [1], "layout": 0}]}]})");
    RookieGuide* guide = RookieGuide::getInstance();
    ASSERT_TRUE(guide->loadIndependentGuideConfig());
    // Checked before the lookup below, which needs the entry under the empty name to exist.
    ASSERT_EQ(guide->getIndependentGuides().count(""), 1u) << "the module's number is no name";
    const IndependentGuideData& read = *guide->getIndependentGuides().at("");
    EXPECT_EQ(read.description, "");
    ASSERT_EQ(read.conditionGroups.size(), 1u);
    // The conditions keep their keys and lose just their values. A level written as the number 30
    // is read as an empty text, so numbers in conditions must be quoted in a guide file.
    EXPECT_EQ(keysOf(read.conditionGroups[0]), (std::vector<std::string>{"CHARACTER_LEVEL=", "VIEW_SHOWED="}));
    ASSERT_EQ(read.dialogGroups.count(""), 1u);
    const GuideDialogData& line = *read.dialogGroups.at("")->dialogs.at(0);
    // The joined text is empty only if all four parts are, which covers a number, a boolean, an
    // object and a fraction at once.
    EXPECT_EQ(line.name + line.avatar + line.sound + line.content, "");
    ASSERT_EQ(read.arrows.count(""), 1u);
    EXPECT_EQ(read.arrows.at("")->text + read.arrows.at("")->layout, "");
}

// A text notice posted without its text is the event of the empty text: each starts the guide waiting
// for its key with the empty value.
TEST(RookieGuideTest, TextNoticesPostedWithoutTheirTextAreEventsOfTheEmptyText)
{
    DataFiles data{false};
    data.ship(RookieGuide::kIndependentFile, R"({"modules": [
        {"module": "shown", "condition": [{"group": [{"VIEW_SHOWED": ""}]}]},
        {"module": "hid", "condition": [{"group": [{"VIEW_HID": ""}]}]},
        {"module": "keyword", "condition": [{"group": [{"CHECK_GUIDE_CONDITION_WITH_KEYWORD": ""}]}]},
        {"module": "tab", "condition": [{"group": [{"SWITCH_CHILD_TAB": ""}]}]},
        {"module": "module", "condition": [{"group": [{"ACTIVATE_MODULE": ""}]}]}]})");
    // Pairs each notice with the one guide that waits for its key. The notices are held by
    // reference, so the row posts the very object the engine listens to.
    const struct {
        const Notice<const char*>& notice;
        const char* guide;
    } cases[] = {
        {ViewNotices::kViewShowed, "shown"},
        {ViewNotices::kViewHid, "hid"},
        {ModelNotices::kCheckGuideConditionWithKeyword, "keyword"},
        {MallNotices::kSwitchChildTab, "tab"},
        {ManagerNotices::kActivateModule, "module"},
    };
    for (const auto& c : cases) {
        // Starts every row with a new engine, so a guide activated by the previous notice cannot
        // be mistaken for this one's. It also has to be created and loaded before the post, or
        // there would be nobody to hear it.
        RookieGuide::destroyInstance();
        RookieGuide* guide = RookieGuide::getInstance();
        ASSERT_TRUE(guide->loadIndependentGuideConfig());
        guide->setPassedIndependentGuideInfo("");  // the login's reply: none passed
        // The null pointer stands for the missing text. The engine has to turn it into an empty
        // value before comparing, as the guides wait for "".
        c.notice.post(nullptr);
        EXPECT_TRUE(guide->isSpecifiedIndependentGuideActived(c.guide)) << c.notice.name;
    }
}

}  // namespace
}  // namespace vela::test
