/*
 * Wraps an inner action in an ease and checks what the ease passes on: the progress it hands down,
 * its duration, its reverse and its copy. Most tests are tables whose rows carry a factory, so one
 * loop can build many different ease classes around a fresh inner action. A recording inner action
 * keeps the last progress it was given, which makes a curve readable without a node or frames. One
 * test runs a real move through the runner instead, to see the ease end on its own clock.
 */
#include "actions/VLActionEase.h"

#include "RecordingAction.h"
#include "actions/VLActionTransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vela::test {
namespace {

using EaseMaker = std::function<VLActionEase*(VLActionInterval*)>;

// One point on a curve: the ease built by make is updated once with t, and its inner action must
// then have received expected.
struct EaseCase {
    const char* name;
    EaseMaker make;
    float t;
    float expected;
    float tolerance;  // 0: bit for bit
};

// f(t) as the inner action sees it.
float eased(const EaseMaker& make, float t)
{
    ActionLog log;
    RecordingAction* inner = RecordingAction::create(&log, "inner", 1);
    // The ease is started without a node, because the inner action only records. Calling update
    // directly hands over t exactly, with no frame steps that could round it.
    VLActionEase* ease = make(inner);
    ease->startWithTarget(nullptr);
    ease->update(t);
    return inner->last;
}

template <typename Ease>
EaseMaker plain()
{
    // The lambda returns an Ease pointer, which EaseMaker converts to VLActionEase, so only
    // classes derived from VLActionEase fit here.
    return [](VLActionInterval* inner) { return Ease::create(inner); };
}

template <typename Ease>
EaseMaker with(float parameter)
{
    // The parameter is captured by value because the maker is called from a table long after this
    // function has returned; a reference would dangle.
    return [parameter](VLActionInterval* inner) { return Ease::create(inner, parameter); };
}

TEST(VLActionEaseTest, CurveValuesAsATable)
{
    // The exact rows can be worked by hand. With rate 2, in gives 0.5 squared = 0.25, out gives
    // the square root of 0.25 = 0.5, and in-out at 0.75 gives 1 - 0.5 * 0.5 squared = 0.875.
    // Exponential in at 0.5 is 2 to the power -5, or 0.03125, less 0.001. The exponential in-out
    // rows show that this curve touches neither 0 nor 1: it runs from 2 to the power -11 up to 1
    // minus the same amount.
    const std::vector<EaseCase> cases = {
        {"base", plain<VLActionEase>(), 0.3f, 0.3f, 0},
        {"rate", with<VLEaseRateAction>(3), 0.3f, 0.3f, 0},
        {"in, rate 2", with<VLEaseIn>(2), 0.5f, 0.25f, 0},
        {"out, rate 2", with<VLEaseOut>(2), 0.25f, 0.5f, 0},
        {"out, rate 0 passes t", with<VLEaseOut>(0), 0.25f, 0.25f, 0},
        {"in-out, rate 2, first half", with<VLEaseInOut>(2), 0.25f, 0.125f, 0},
        {"in-out, rate 2, second half", with<VLEaseInOut>(2), 0.75f, 0.875f, 0},
        // The exponential In curve ends its inner action at 0.999, not 1.
        {"exponential in at 0", plain<VLEaseExponentialIn>(), 0, 0, 0},
        {"exponential in at 0.5", plain<VLEaseExponentialIn>(), 0.5f, 0.03125f - 0.001f, 0},
        {"exponential in at 1", plain<VLEaseExponentialIn>(), 1, 1 - 0.001f, 0},
        {"exponential out at 0", plain<VLEaseExponentialOut>(), 0, 0, 0},
        {"exponential out at 0.25", plain<VLEaseExponentialOut>(), 0.25f, 0.8232233f, 1e-7f},
        {"exponential out at 1", plain<VLEaseExponentialOut>(), 1, 1, 0},
        {"exponential in-out at 0", plain<VLEaseExponentialInOut>(), 0, 0.00048828125f, 0},
        {"exponential in-out at 0.25", plain<VLEaseExponentialInOut>(), 0.25f, 0.015625f, 0},
        {"exponential in-out at 1", plain<VLEaseExponentialInOut>(), 1, 0.99951171875f, 0},
        {"sine in at 0.5", plain<VLEaseSineIn>(), 0.5f, 0.29289322f, 1e-7f},
        {"sine in at 1", plain<VLEaseSineIn>(), 1, 1, 0},
        {"sine out at 0.5", plain<VLEaseSineOut>(), 0.5f, 0.70710677f, 1e-7f},
        {"sine in-out at 0.25", plain<VLEaseSineInOut>(), 0.25f, 0.14644661f, 1e-7f},
        {"sine in-out at 1", plain<VLEaseSineInOut>(), 1, 1, 0},
        {"elastic base passes t", with<VLEaseElastic>(0.3f), 0.4f, 0.4f, 0},
        {"elastic in at 0", with<VLEaseElasticIn>(0.3f), 0, 0, 0},
        {"elastic in at 0.5", with<VLEaseElasticIn>(0.3f), 0.5f, -0.015625f, 1e-7f},
        {"elastic in at 1", with<VLEaseElasticIn>(0.3f), 1, 1, 0},
        {"elastic in, period 0, passes t", with<VLEaseElasticIn>(0), 0.5f, 0.5f, 0},
        {"elastic out at 0.5", with<VLEaseElasticOut>(0.3f), 0.5f, 1.015625f, 1e-6f},
        {"elastic out, period 0, passes t", with<VLEaseElasticOut>(0), 0.5f, 0.5f, 0},
        {"elastic in-out, period 0, at 0.25", with<VLEaseElasticInOut>(0), 0.25f, 0.011969444f, 1e-6f},
        {"elastic in-out, period 0, at 0.75", with<VLEaseElasticInOut>(0), 0.75f, 0.98803055f, 1e-6f},
        {"bounce base passes t", plain<VLEaseBounce>(), 0.4f, 0.4f, 0},
        {"bounce out at 0", plain<VLEaseBounceOut>(), 0, 0, 0},
        {"bounce out at 1 / 2.75", plain<VLEaseBounceOut>(), 1 / 2.75f, 1, 1e-6f},
        {"bounce out at 0.5", plain<VLEaseBounceOut>(), 0.5f, 0.765625f, 0},
        {"bounce out at 1", plain<VLEaseBounceOut>(), 1, 1, 0},
        {"bounce in at 0.25", plain<VLEaseBounceIn>(), 0.25f, 0.02734375f, 1e-7f},
        {"bounce in-out at 0.25", plain<VLEaseBounceInOut>(), 0.25f, 0.1171875f, 1e-7f},
        {"bounce in-out at 0.5", plain<VLEaseBounceInOut>(), 0.5f, 0.5f, 0},
        // Back eases go below 0 and above 1 on the way.
        {"back in at 0.4", plain<VLEaseBackIn>(), 0.4f, -0.09935168f, 1e-7f},
        {"back in at 1", plain<VLEaseBackIn>(), 1, 1, 1e-7f},
        {"back out at 0.8", plain<VLEaseBackOut>(), 0.8f, 1.0464506f, 1e-6f},
        {"back out at 1", plain<VLEaseBackOut>(), 1, 1, 0},
        {"back in-out at 0.25", plain<VLEaseBackInOut>(), 0.25f, -0.09968184f, 1e-6f},
        {"back in-out at 0.75", plain<VLEaseBackInOut>(), 0.75f, 1.0996818f, 1e-6f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        float value = eased(c.make, c.t);
        // Both sides are floats, so a literal such as 0.3f rounds the same way on each and can be
        // compared exactly. The rows with a tolerance have values that rounding in the math
        // functions may shift slightly.
        if (c.tolerance == 0) {
            EXPECT_EQ(value, c.expected);
        } else {
            EXPECT_NEAR(value, c.expected, c.tolerance);
        }
    }
}

TEST(VLActionEaseTest, ElasticInOutStoresItsReplacementPeriodAwayFromTheEnds)
{
    ActionLog log;
    VLEaseElasticInOut* ease = VLEaseElasticInOut::create(RecordingAction::create(&log, "inner", 1), 0);
    ease->startWithTarget(nullptr);
    // The two ends come first because they must leave the stored period at 0. An update between
    // them writes the replacement into the ease, after which the 0 could no longer be observed.
    ease->update(0);
    ease->update(1);
    EXPECT_EQ(ease->getPeriod(), 0);
    ease->update(0.5f);
    // The product and the decimal literal below it must name the same float, which pins the
    // replacement to float arithmetic.
    EXPECT_EQ(ease->getPeriod(), 0.3f * 1.5f);
    EXPECT_EQ(ease->getPeriod(), 0.450000018f);
    // Created without a period, an elastic ease takes 0.3.
    EXPECT_FLOAT_EQ(VLEaseElasticOut::create(RecordingAction::create(&log, "inner", 1))->getPeriod(), 0.3f);
}

TEST(VLActionEaseTest, EasesRunAsLongAsTheirInnerActionAndEndOnTheirOwnTime)
{
    ActionRunner runner;
    VLMoveBy* move = VLMoveBy::create(1, vlp(100, 0));
    VLEaseIn* ease = VLEaseIn::create(move, 2);
    EXPECT_FLOAT_EQ(ease->getDuration(), 1);
    EXPECT_EQ(ease->getInnerAction(), move);
    runner.run(ease);
    // The first frame only starts the action at progress 0, whatever its length; the second brings
    // it to 0.5. Rate 2 turns that into 0.25, so the node stands at 25 of 100.
    runner.frame(0.5f);
    runner.frame(0.5f);
    EXPECT_FLOAT_EQ(runner.node->getPositionX(), 25);
    // One more frame of 0.5 reaches the duration of 1, so runOut counts a single frame.
    EXPECT_EQ(runner.runOut(0.5f), 1);
    EXPECT_FLOAT_EQ(runner.node->getPositionX(), 100);
    EXPECT_EQ(move->getTarget(), nullptr);  // stopped with the ease
}

// The reverse's class and parameter, and the reverse around the inner reverse.
TEST(VLActionEaseTest, ReversesAsATable)
{
    struct Case {
        const char* name;
        EaseMaker make;
        // A type_info cannot be copied, but the object typeid refers to lasts until the program
        // ends, so the row can hold a reference.
        const std::type_info& reverseType;
        // The -1 is never compared: the casts at the end of the loop read this field only for rate
        // and elastic eases.
        float parameter;  // rate or period of the reverse; -1 for none
    };
    // In and out keep their class and invert the rate, 2 becoming 0.5, while in-out keeps both.
    // Elastic in and out swap classes and keep the period; 0.5 differs from the default 0.3, so a
    // reverse that lost its period would show up.
    const std::vector<Case> cases = {
        {"base", plain<VLActionEase>(), typeid(VLActionEase), -1},
        {"rate", with<VLEaseRateAction>(4), typeid(VLEaseRateAction), 0.25f},
        {"in", with<VLEaseIn>(2), typeid(VLEaseIn), 0.5f},
        {"out", with<VLEaseOut>(2), typeid(VLEaseOut), 0.5f},
        {"in-out keeps its rate", with<VLEaseInOut>(2), typeid(VLEaseInOut), 2},
        {"exponential in", plain<VLEaseExponentialIn>(), typeid(VLEaseExponentialOut), -1},
        {"exponential out", plain<VLEaseExponentialOut>(), typeid(VLEaseExponentialIn), -1},
        {"exponential in-out", plain<VLEaseExponentialInOut>(), typeid(VLEaseExponentialInOut), -1},
        {"sine in", plain<VLEaseSineIn>(), typeid(VLEaseSineOut), -1},
        {"sine out", plain<VLEaseSineOut>(), typeid(VLEaseSineIn), -1},
        {"sine in-out", plain<VLEaseSineInOut>(), typeid(VLEaseSineInOut), -1},
        {"elastic in", with<VLEaseElasticIn>(0.5f), typeid(VLEaseElasticOut), 0.5f},
        {"elastic out", with<VLEaseElasticOut>(0.5f), typeid(VLEaseElasticIn), 0.5f},
        {"elastic in-out", with<VLEaseElasticInOut>(0.5f), typeid(VLEaseElasticInOut), 0.5f},
        {"bounce", plain<VLEaseBounce>(), typeid(VLEaseBounce), -1},
        {"bounce in", plain<VLEaseBounceIn>(), typeid(VLEaseBounceOut), -1},
        {"bounce out", plain<VLEaseBounceOut>(), typeid(VLEaseBounceIn), -1},
        {"bounce in-out", plain<VLEaseBounceInOut>(), typeid(VLEaseBounceInOut), -1},
        {"back in", plain<VLEaseBackIn>(), typeid(VLEaseBackOut), -1},
        {"back out", plain<VLEaseBackOut>(), typeid(VLEaseBackIn), -1},
        {"back in-out", plain<VLEaseBackInOut>(), typeid(VLEaseBackInOut), -1},
    };
    ActionLog log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VLActionEase* ease = c.make(RecordingAction::create(&log, "inner", 2));
        auto* reverse = dynamic_cast<VLActionEase*>(ease->reverse());
        // The lines below dereference the reverse, so a null has to end the test here.
        ASSERT_NE(reverse, nullptr);
        EXPECT_EQ(typeid(*reverse), c.reverseType);
        EXPECT_FLOAT_EQ(reverse->getDuration(), 2);
        // The log is shared by all rows and must be emptied, or entries from earlier rows would
        // spoil the comparison.
        log.clear();
        // A reversed recording action logs its name with an added quote mark. Seeing inner' proves
        // that the new ease wraps the reverse of the inner action and not the inner action itself.
        reverse->getInnerAction()->startWithTarget(nullptr);
        EXPECT_EQ(log, ActionLog{"inner':start"});
        if (auto* rate = dynamic_cast<VLEaseRateAction*>(reverse)) {
            EXPECT_FLOAT_EQ(rate->getRate(), c.parameter);
        }
        if (auto* elastic = dynamic_cast<VLEaseElastic*>(reverse)) {
            EXPECT_FLOAT_EQ(elastic->getPeriod(), c.parameter);
        }
    }
    // The plain elastic base has no reverse even around a reversible inner action, so it cannot be
    // a row in the table above.
    EXPECT_EQ(VLEaseElastic::create(RecordingAction::create(&log, "inner", 1))->reverse(), nullptr);
}

// An inner action without a reverse (a turn to an angle) gives every ease a
// null reverse, which callers building back-and-forth sequences test for.
TEST(VLActionEaseTest, ReverseAroundAnIrreversibleInnerIsNull)
{
    // VLEaseElastic is left out, since its reverse is null around a reversible inner action too
    // and would prove nothing here.
    const std::vector<std::pair<const char*, EaseMaker>> cases = {
        {"base", plain<VLActionEase>()},
        {"rate", with<VLEaseRateAction>(2)},
        {"in", with<VLEaseIn>(2)},
        {"out", with<VLEaseOut>(2)},
        {"in-out", with<VLEaseInOut>(2)},
        {"exponential in", plain<VLEaseExponentialIn>()},
        {"exponential out", plain<VLEaseExponentialOut>()},
        {"exponential in-out", plain<VLEaseExponentialInOut>()},
        {"sine in", plain<VLEaseSineIn>()},
        {"sine out", plain<VLEaseSineOut>()},
        {"sine in-out", plain<VLEaseSineInOut>()},
        {"elastic in", with<VLEaseElasticIn>(0.3f)},
        {"elastic out", with<VLEaseElasticOut>(0.3f)},
        {"elastic in-out", with<VLEaseElasticInOut>(0.3f)},
        {"bounce", plain<VLEaseBounce>()},
        {"bounce in", plain<VLEaseBounceIn>()},
        {"bounce out", plain<VLEaseBounceOut>()},
        {"bounce in-out", plain<VLEaseBounceInOut>()},
        {"back in", plain<VLEaseBackIn>()},
        {"back out", plain<VLEaseBackOut>()},
        {"back in-out", plain<VLEaseBackInOut>()},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // Neither action is started: reverse must give its answer on a freshly created ease.
        VLActionEase* ease = make(VLRotateTo::create(1, 90));
        ASSERT_NE(ease, nullptr);
        EXPECT_EQ(ease->reverse(), nullptr);
        // An ease of an ease: the null goes on up.
        EXPECT_EQ(VLEaseSineIn::create(ease)->reverse(), nullptr);
    }
}

// Copies: same class, a copy of the inner action, the same parameter; only
// the base ease keeps the tag.
TEST(VLActionEaseTest, CopiesOfDerivedEasesDropTheTag)
{
    ActionLog log;
    // The number is the tag expected on the copy: 5 where it is carried over, -1 where the copy
    // has none.
    const std::vector<std::pair<EaseMaker, int>> cases = {
        {plain<VLActionEase>(), 5},         {with<VLEaseIn>(3), -1},         {with<VLEaseElasticOut>(0.7f), -1},
        {plain<VLEaseBounceInOut>(), -1},   {plain<VLEaseBackOut>(), -1},    {plain<VLEaseSineIn>(), -1},
        {plain<VLEaseExponentialIn>(), -1}, {with<VLEaseRateAction>(2), -1},
    };
    for (const auto& [make, tag] : cases) {
        RecordingAction* inner = RecordingAction::create(&log, "inner", 1.5f);
        VLActionEase* ease = make(inner);
        // The rows have no name, so the trace uses the class of the ease, which is known only once
        // it has been built.
        SCOPED_TRACE(typeid(*ease).name());
        ease->setTag(5);
        auto* copy = static_cast<VLActionEase*>(ease->copy());
        EXPECT_EQ(typeid(*copy), typeid(*ease));
        EXPECT_EQ(copy->getTag(), tag);
        EXPECT_FLOAT_EQ(copy->getDuration(), 1.5f);
        // With a shared inner action, the original and the copy would both drive the same progress
        // and target.
        EXPECT_NE(copy->getInnerAction(), inner);
        EXPECT_EQ(copy->getInnerAction()->retainCount(), 2u);  // the copy's and the pool's
        if (auto* rate = dynamic_cast<VLEaseRateAction*>(copy)) {
            EXPECT_FLOAT_EQ(rate->getRate(), static_cast<VLEaseRateAction*>(ease)->getRate());
        }
        if (auto* elastic = dynamic_cast<VLEaseElastic*>(copy)) {
            // Only one row is elastic, with period 0.7, which a copy falling back to the default
            // 0.3 would miss.
            EXPECT_FLOAT_EQ(elastic->getPeriod(), 0.7f);
        }
        // copy() leaves the caller holding a reference, given back here. The checks above are
        // EXPECTs, which carry on after a failure, so the release is still reached.
        copy->release();
    }
}

}  // namespace
}  // namespace vela::test
