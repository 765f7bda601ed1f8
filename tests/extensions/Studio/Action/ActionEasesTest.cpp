#include "Action/ActionEases.h"

#include "VLDirector.h"
#include "actions/VLActionTransform.h"
#include "base_nodes/VLNode.h"
#include "cocoa/VLAutoreleasePool.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace vela::extension {

namespace {

// An inner action that keeps the last progress it was handed.
class ProgressProbe : public VLActionInterval {
public:
    static ProgressProbe* create(float duration = 1)
    {
        auto* probe = new ProgressProbe();
        probe->initWithDuration(duration);
        return static_cast<ProgressProbe*>(probe->autorelease());
    }
    VLObject* copyWithZone(VLZone* zone) override
    {
        ProgressProbe* copy = vlCopyAction<ProgressProbe, VLActionInterval>(this, zone);
        copy->initWithDuration(duration);
        return copy;
    }
    ProgressProbe* reverse() override
    {
        ProgressProbe* reversed = create(duration);
        reversed->reversedFrom = this;
        return reversed;
    }
    void update(float t) override { last = t; }

    float last = -1;
    ProgressProbe* reversedFrom = nullptr;
};

using EaseMaker = VLActionEase* (*)(VLActionInterval*);

template <typename T>
VLActionEase* make(VLActionInterval* inner)
{
    return T::create(inner);
}

struct CurveCase {
    const char* name;
    EaseMaker create;
    float t;
    float expected;
};

class ActionEasesTest : public testing::Test {
protected:
    void SetUp() override { VLDirector::sharedDirector(); }
    void TearDown() override { VLPoolManager::sharedPoolManager()->pop(); }

    static float eased(VLActionEase* ease, float t)
    {
        ease->update(t);
        return static_cast<ProgressProbe*>(ease->getInnerAction())->last;
    }
};

}  // namespace

// The value each curve hands its inner action, at the ends, a quarter and
// the branch point of the in-out curves.
TEST_F(ActionEasesTest, CurvesHandTheirValueToTheInnerAction)
{
    const CurveCase cases[] = {
        {"QuadraticIn", make<VLEaseQuadraticActionIn>, 0.25f, 0.0625f},
        {"QuadraticOut", make<VLEaseQuadraticActionOut>, 0.25f, 0.4375f},
        {"QuadraticInOut", make<VLEaseQuadraticActionInOut>, 0.25f, 0.125f},
        {"QuadraticInOut", make<VLEaseQuadraticActionInOut>, 0.75f, 0.875f},
        {"QuarticIn", make<VLEaseQuarticActionIn>, 0.5f, 0.0625f},
        {"QuarticInOut", make<VLEaseQuarticActionInOut>, 0.25f, 0.03125f},
        {"QuarticInOut", make<VLEaseQuarticActionInOut>, 0.75f, 0.96875f},
        {"QuinticIn", make<VLEaseQuinticActionIn>, 0.5f, 0.03125f},
        {"QuinticOut", make<VLEaseQuinticActionOut>, 0.5f, 0.96875f},
        {"QuinticInOut", make<VLEaseQuinticActionInOut>, 0.25f, 0.015625f},
        {"CircleIn", make<VLEaseCircleActionIn>, 0.5f, 0.1339746f},
        {"CircleOut", make<VLEaseCircleActionOut>, 0.5f, 0.8660254f},
        {"CircleInOut", make<VLEaseCircleActionInOut>, 0.25f, 0.0669873f},
        {"CircleInOut", make<VLEaseCircleActionInOut>, 0.75f, 0.9330127f},
        {"CubicIn", make<VLEaseCubicActionIn>, 0.5f, 0.125f},
        {"CubicOut", make<VLEaseCubicActionOut>, 0.5f, 0.875f},
        {"CubicInOut", make<VLEaseCubicActionInOut>, 0.25f, 0.0625f},
        {"CubicInOut", make<VLEaseCubicActionInOut>, 0.75f, 0.9375f},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " at " << c.t);
        VLActionEase* ease = c.create(ProgressProbe::create());
        EXPECT_FLOAT_EQ(eased(ease, 0), 0);
        EXPECT_FLOAT_EQ(eased(ease, 1), 1);
        EXPECT_NEAR(eased(ease, c.t), c.expected, 1e-6);
    }
    // The in-out curves meet at 0.5 on their second branch.
    for (EaseMaker create :
         {make<VLEaseQuadraticActionInOut>, make<VLEaseQuarticActionInOut>, make<VLEaseQuinticActionInOut>,
          make<VLEaseCircleActionInOut>, make<VLEaseCubicActionInOut>}) {
        EXPECT_FLOAT_EQ(eased(create(ProgressProbe::create()), 0.5f), 0.5f);
    }
}

TEST_F(ActionEasesTest, BezierFollowsItsControlValues)
{
    VLEaseBezierAction* unset = VLEaseBezierAction::create(ProgressProbe::create());
    for (float t : {0.0f, 0.3f, 1.0f}) {
        EXPECT_FLOAT_EQ(eased(unset, t), 0) << "holds the start until the values are set";
    }
    VLEaseBezierAction* ease = VLEaseBezierAction::create(ProgressProbe::create());
    ease->setBezierParamer(0.2f, 0.1f, 0.9f, 0.7f);
    EXPECT_FLOAT_EQ(eased(ease, 0), 0.2f);
    EXPECT_FLOAT_EQ(eased(ease, 1), 0.7f);
    EXPECT_FLOAT_EQ(eased(ease, 0.5f), bezieratFunction(0.2f, 0.1f, 0.9f, 0.7f, 0.5f));
    EXPECT_FLOAT_EQ(bezieratFunction(0, 0.5f, 0.5f, 1, 0.5f), 0.5f);

    std::unique_ptr<VLEaseBezierAction, VLReleaser> copy(static_cast<VLEaseBezierAction*>(ease->copy()));
    for (float t : {0.1f, 0.5f, 0.8f}) {
        EXPECT_FLOAT_EQ(eased(copy.get(), t), eased(ease, t));
    }
}

TEST_F(ActionEasesTest, ReversesKeepTheirClassAroundTheReversedInner)
{
    ProgressProbe* inner = ProgressProbe::create(2);
    VLEaseBezierAction* bezier = VLEaseBezierAction::create(inner);
    bezier->setBezierParamer(0, 0.1f, 0.9f, 1);
    auto* reversed = dynamic_cast<VLEaseBezierAction*>(bezier->reverse());
    ASSERT_NE(reversed, nullptr);
    EXPECT_EQ(static_cast<ProgressProbe*>(reversed->getInnerAction())->reversedFrom, inner);
    EXPECT_FLOAT_EQ(eased(reversed, 0), 1);
    EXPECT_FLOAT_EQ(eased(reversed, 1), 0);
    EXPECT_FLOAT_EQ(eased(reversed, 0.25f), bezieratFunction(1, 0.9f, 0.1f, 0, 0.25f));

    VLEaseQuadraticActionIn* in = VLEaseQuadraticActionIn::create(inner);
    auto* reversedIn = dynamic_cast<VLEaseQuadraticActionIn*>(in->reverse());
    ASSERT_NE(reversedIn, nullptr);
    EXPECT_EQ(static_cast<ProgressProbe*>(reversedIn->getInnerAction())->reversedFrom, inner);
    EXPECT_FLOAT_EQ(in->getDuration(), 2);
}

TEST_F(ActionEasesTest, ReverseAroundAnIrreversibleInnerIsNull)
{
    const std::vector<std::pair<const char*, EaseMaker>> cases = {
        {"bezier", make<VLEaseBezierAction>},
        {"quadratic in", make<VLEaseQuadraticActionIn>},
        {"circle in-out", make<VLEaseCircleActionInOut>},
        {"cubic out", make<VLEaseCubicActionOut>},
    };
    for (const auto& [name, create] : cases) {
        SCOPED_TRACE(name);
        VLActionEase* ease = create(VLRotateTo::create(1, 90));
        ASSERT_NE(ease, nullptr);
        EXPECT_EQ(ease->reverse(), nullptr);
    }
}

TEST_F(ActionEasesTest, CopyRunsTheSameCurveAroundItsOwnInner)
{
    VLEaseCircleActionOut* ease = VLEaseCircleActionOut::create(ProgressProbe::create(3));
    std::unique_ptr<VLEaseCircleActionOut, VLReleaser> copy(static_cast<VLEaseCircleActionOut*>(ease->copy()));
    EXPECT_NE(copy->getInnerAction(), ease->getInnerAction());
    EXPECT_FLOAT_EQ(copy->getDuration(), 3);
    EXPECT_FLOAT_EQ(eased(copy.get(), 0.3f), eased(ease, 0.3f));
    EXPECT_EQ(VLEaseCubicActionIn::create(nullptr), nullptr);
}

}  // namespace vela::extension
