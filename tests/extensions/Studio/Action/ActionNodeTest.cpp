/*
 * Reads single node records and checks how their frames turn into eases, widget values and running
 * actions. The fixture's reader wraps a list of frames in a record for action tag 3 and gives the
 * node a unit time of 0.1, so second 1 is frame 10. Most checks seek with updateActionToTimeLine
 * and read the widget at once; playing needs the widget entered and the main scheduler stepped.
 * Widget and nodes belong to the autorelease pool until teardown drains it.
 */
#include "Action/ActionNode.h"

#include "Action/ActionEases.h"
#include "Action/ActionFrame.h"
#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "VLDirector.h"
#include "VLScheduler.h"
#include "actions/VLActionInstant.h"
#include "actions/VLActionTransform.h"
#include "cocoa/VLAutoreleasePool.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <typeindex>
#include <typeinfo>

namespace vela::extension {

namespace {

// One widget serves both as the root that is searched and as the target, since its action tag is
// the one in the record. It is not retained, so a test must not drain the pool while using it.
class ActionNodeTest : public testing::Test {
protected:
    void SetUp() override
    {
        VLDirector::sharedDirector();
        widget = ui::Widget::create();
        widget->setActionTag(3);
    }
    void TearDown() override { VLPoolManager::sharedPoolManager()->pop(); }

    // A node read from one JSON node record for the widget, unit time 0.1.
    ActionNode* read(const char* frames)
    {
        document.Parse((std::string(R"({"ActionTag": 3, "actionframelist": )") + frames + "}").c_str());
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_FALSE(document.HasParseError());
        auto* node = new ActionNode();
        node->autorelease();
        node->initWithDictionary(document, widget);
        // Set after reading, since the unit time is not part of a node record.
        node->setUnitTime(0.1f);
        return node;
    }

    rapidjson::Document document;
    ui::Widget* widget = nullptr;
};

// Pairs a tween type with the class of the action expected for it. type_index is used because
// type_info itself cannot be copied into a table.
struct EaseCase {
    int tween;
    std::type_index ease;
};

}  // namespace

TEST_F(ActionNodeTest, TweenTypesPickTheirEase)
{
    const EaseCase cases[] = {
        {-1, typeid(VLEaseBezierAction)},
        {1, typeid(VLEaseSineIn)},
        {2, typeid(VLEaseSineOut)},
        {3, typeid(VLEaseSineInOut)},
        {4, typeid(VLEaseQuadraticActionIn)},
        {5, typeid(VLEaseQuadraticActionOut)},
        {6, typeid(VLEaseQuadraticActionInOut)},
        {7, typeid(VLEaseCubicActionIn)},
        {8, typeid(VLEaseCubicActionOut)},
        {9, typeid(VLEaseCubicActionInOut)},
        {10, typeid(VLEaseQuarticActionIn)},
        {11, typeid(VLEaseQuadraticActionOut)},
        {12, typeid(VLEaseQuarticActionInOut)},
        {13, typeid(VLEaseQuinticActionIn)},
        {14, typeid(VLEaseQuinticActionOut)},
        {15, typeid(VLEaseQuinticActionInOut)},
        {16, typeid(VLEaseExponentialIn)},
        {17, typeid(VLEaseExponentialOut)},
        {18, typeid(VLEaseExponentialInOut)},
        {19, typeid(VLEaseCircleActionIn)},
        {20, typeid(VLEaseCircleActionOut)},
        {21, typeid(VLEaseCircleActionInOut)},
        {22, typeid(VLEaseElasticIn)},
        {23, typeid(VLEaseElasticOut)},
        {24, typeid(VLEaseElasticInOut)},
        {25, typeid(VLEaseBackIn)},
        {26, typeid(VLEaseBackOut)},
        {27, typeid(VLEaseBackInOut)},
        {28, typeid(VLEaseBounceIn)},
        {29, typeid(VLEaseBounceOut)},
        {30, typeid(VLEaseBounceInOut)},
    };
    ActionMoveFrame* frame = ActionMoveFrame::create();
    for (const EaseCase& c : cases) {
        // One frame serves all cases: the setter changes the type and getAction is asked again, so
        // the result must follow the latest type.
        frame->setEasingType(c.tween);
        VLActionInterval* action = frame->getAction(1);
        // Dereferencing gives typeid the object's dynamic class; the pointer's own type would be
        // VLActionInterval each time.
        EXPECT_EQ(std::type_index(typeid(*action)), c.ease) << "tween type " << c.tween;
    }
    // 0 is missing from the table, while 31 and -2 lie just outside its range of -1 to 30; they
    // give the bare move without an ease around it.
    for (int plain : {0, 31, -2}) {
        frame->setEasingType(plain);
        VLActionInterval* action = frame->getAction(1);
        EXPECT_EQ(std::type_index(typeid(*action)), std::type_index(typeid(VLMoveTo))) << plain;
    }
    EXPECT_EQ(frame->getEasingAction(nullptr), nullptr);
    // The comma expression sets type 23 before getAction runs; the table above has shown that this
    // type gives the class cast to.
    auto* elastic = static_cast<VLEaseElasticOut*>((frame->setEasingType(23), frame->getAction(1)));
    EXPECT_FLOAT_EQ(elastic->getPeriod(), 0.3f);
}

// Control values the frame lacks read as 0: (0.5, 1) is a = 0.5, b = 1, c = d = 0.
TEST_F(ActionNodeTest, BezierWithFewerThanFourParametersTakesZeros)
{
    // Ten frames at 0.1 s make a 1 s stretch from x 0 to 100. At its end the curve gives d, here
    // 0, so x is 0 + 100 * 0 = 0.
    ActionNode* node = read(R"([{"frameid": 0, "positionx": 0},
        {"frameid": 10, "positionx": 100, "tweenType": -1, "tweenParameter": [0.5, 1]}])");
    node->updateActionToTimeLine(1.0f);
    EXPECT_FLOAT_EQ(widget->getPositionX(), 0) << "d = 0 at the end";
    node->updateActionToTimeLine(0.5f);
    // The expected value comes from the same curve function with zeros passed for c and d, so the
    // check is about the missing values, not about the curve.
    EXPECT_FLOAT_EQ(widget->getPositionX(), 100 * bezieratFunction(0.5f, 1, 0, 0, 0.5f));
    node->updateActionToTimeLine(0.0f);
    EXPECT_FLOAT_EQ(widget->getPositionX(), 0) << "exactly at the first frame";

    ActionMoveFrame* bare = ActionMoveFrame::create();
    // No parameters were ever set on this frame, and it must still build a Bezier ease.
    bare->setEasingType(-1);
    auto* ease = dynamic_cast<VLEaseBezierAction*>(bare->getAction(1));
    ASSERT_NE(ease, nullptr);
}

TEST_F(ActionNodeTest, OneRecordAddsAFramePerValueKind)
{
    // The first record yields position, rotation and colour frames at 5, the second a scale frame
    // at 15, so the kinds have separate lists. Missing partners such as positiony are filled with
    // 0.
    ActionNode* node = read(R"([{"frameid": 5, "tweenType": 4, "positionx": 7, "rotation": 30, "colorr": 200,
                                 "colorb": 9},
                                {"frameid": 15, "scalex": 2}])");
    EXPECT_EQ(node->getFirstFrameIndex(), 5);
    EXPECT_EQ(node->getLastFrameIndex(), 15);
    // 0.5 s is frame 5, where the scale list has not begun yet.
    EXPECT_TRUE(node->updateActionToTimeLine(0.5f));
    EXPECT_FLOAT_EQ(widget->getPositionX(), 7);
    EXPECT_FLOAT_EQ(widget->getPositionY(), 0);
    EXPECT_FLOAT_EQ(widget->getRotation(), 30);
    EXPECT_EQ(widget->getColor().r, 200);
    EXPECT_EQ(widget->getColor().g, 0) << "a JSON colour without green is 0";
    EXPECT_EQ(widget->getColor().b, 9);
    EXPECT_FLOAT_EQ(widget->getScaleX(), 2) << "before a list's first frame: that frame";
    EXPECT_FLOAT_EQ(widget->getScaleY(), 0) << "scalex without scaley";

    ActionNode* empty = read("[]");
    EXPECT_EQ(empty->getFirstFrameIndex(), 0);
    EXPECT_EQ(empty->getLastFrameIndex(), 0);
    EXPECT_EQ(empty->refreshActionProperty(), nullptr);
    // Playing a node without frames must not fail, and it counts as done at once.
    empty->playAction();
    EXPECT_TRUE(empty->isActionDoneOnce());
}

// Frames listed out of time order play and seek as if sorted.
TEST_F(ActionNodeTest, UnsortedFramesPlayInTimeOrder)
{
    ActionNode* node = read(R"([{"frameid": 20, "positionx": 110}, {"frameid": 10, "positionx": 10},
                                {"frameid": 10, "rotation": 90}, {"frameid": 0, "rotation": 0}])");
    EXPECT_EQ(node->getFirstFrameIndex(), 0);
    EXPECT_EQ(node->getLastFrameIndex(), 20);
    // Frame 15 lies between the position keys 10 and 20 once they are sorted: 10 + 100 * 0.5 = 60.
    node->updateActionToTimeLine(1.5f);
    EXPECT_NEAR(widget->getPositionX(), 60, 1e-3);

    // The fixture does not enter the widget, so the test does it before playing and undoes it at
    // the end.
    widget->onEnter();
    node->playAction();
    // The first update starts the clock and 19 advance it by 1.9 s, enough for the 1 s stretch of
    // either list.
    for (int i = 0; i < 20; ++i) {
        VLScheduler::getMainScheduler()->update(0.1f);
    }
    EXPECT_TRUE(node->isActionDoneOnce());
    EXPECT_FLOAT_EQ(widget->getPositionX(), 110);
    EXPECT_NEAR(widget->getRotation(), 90, 1e-3) << "turned by 90 from the frame at 0";
    widget->onExit();
}

TEST_F(ActionNodeTest, OpacityFadesToTheLow8BitsOfTheNumber)
{
    // The number is cut to a byte: 300 = 256 + 44 gives 44, 256 gives 0, and -1 has all bits set
    // and gives 255.
    const std::pair<const char*, int> cases[] = {{"2147483647", 255}, {"-2147483648", 0}, {"256", 0},
                                                 {"300", 44},         {"-1", 255},        {"100", 100}};
    for (const auto& [opacity, expected] : cases) {
        ActionNode* node = read((std::string(R"([{"frameid": 0, "opacity": )") + opacity + "}]").c_str());
        // 7 is none of the expected results, so a seek that left the opacity alone would be
        // noticed.
        widget->setOpacity(7);
        node->updateActionToTimeLine(0);
        EXPECT_EQ(widget->getOpacity(), expected) << opacity;
    }
}

TEST_F(ActionNodeTest, NodeWithoutWidgetHasNoTarget)
{
    // The record asks for tag 3, so the search now finds no widget.
    widget->setActionTag(4);
    ActionNode* node = read(R"([{"frameid": 0, "positionx": 5}])");
    EXPECT_EQ(node->getActionNode(), nullptr);
    EXPECT_EQ(node->refreshActionProperty(), nullptr);
    EXPECT_TRUE(node->isActionDoneOnce());
    // An action is an object but no node, and is therefore not taken as a target.
    node->setObject(VLHide::create());
    EXPECT_EQ(node->getActionNode(), nullptr) << "only nodes are targets";
    // Setting the object directly does not look at tags: the widget still carries 4.
    node->setObject(widget);
    EXPECT_EQ(node->getActionNode(), widget);
}

}  // namespace vela::extension
