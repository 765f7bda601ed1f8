#include "Armature/utils/VLTweenFunction.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vela::extension;

namespace {

struct EaseCase {
    int type;  // as a file stores it
    float t;
    float expected;
};

}  // namespace

TEST(VLTweenFunctionTest, CurvesGiveTheirValuesAtExactPoints)
{
    const EaseCase cases[] = {
        {EASE_LINEAR, 0.3f, 0.3f},
        {EASE_SINE_IN, 1, 1},
        {EASE_SINE_OUT, 1, 1},
        {EASE_SINE_IN_OUT, 0.5f, 0.5f},
        {EASE_QUAD_IN, 0.5f, 0.25f},
        {EASE_QUAD_OUT, 0.5f, 0.75f},
        {EASE_QUAD_IN_OUT, 0.25f, 0.125f},
        {EASE_QUAD_IN_OUT, 0.75f, 0.875f},
        {EASE_CUBIC_IN, 0.5f, 0.125f},
        {EASE_CUBIC_OUT, 0.5f, 0.875f},
        {EASE_CUBIC_IN_OUT, 0.25f, 0.0625f},
        {EASE_QUART_IN, 0.5f, 0.0625f},
        {EASE_QUART_OUT, 0.5f, 0.9375f},
        {EASE_QUART_IN_OUT, 0.75f, 0.96875f},
        {EASE_QUINT_IN, 0.5f, 0.03125f},
        {EASE_QUINT_OUT, 0.5f, 0.96875f},
        {EASE_QUINT_IN_OUT, 0.75f, 0.984375f},
        {EASE_EXPO_IN, 0, 0},
        {EASE_EXPO_IN, 1, 0.999f},
        {EASE_EXPO_OUT, 1, 1},
        {EASE_EXPO_OUT, 0.1f, 0.5f},
        {EASE_EXPO_IN_OUT, 0, 0.00048828125f},  // no special case at 0
        {EASE_EXPO_IN_OUT, 0.5f, 0.5f},
        {EASE_CIRC_IN, 1, 1},
        {EASE_CIRC_OUT, 0, 0},
        {EASE_CIRC_IN_OUT, 0.5f, 0.5f},
        {EASE_ELASTIC_IN, 0, 0},
        {EASE_ELASTIC_OUT, 1, 1},
        {EASE_ELASTIC_IN_OUT, 1, 1},
        {EASE_BACK_IN, 1, 1},
        {EASE_BACK_OUT, 0, 0},
        {EASE_BACK_IN_OUT, 0.5f, 0.5f},
        {EASE_BOUNCE_OUT, 1, 1},
        {EASE_BOUNCE_OUT, 0.5f, 0.765625f},
        {EASE_BOUNCE_IN, 0, 0},
        {EASE_BOUNCE_IN_OUT, 0.5f, 0.5f},
        {99, 0.25f, VLTweenFunction::sineEaseInOut(0.25f)},
        {999990, 0.25f, VLTweenFunction::sineEaseInOut(0.25f)},  // any int a file holds
        {EASE_UNSET, 0.25f, VLTweenFunction::sineEaseInOut(0.25f)},
    };
    for (const EaseCase& c : cases) {
        EXPECT_NEAR(c.expected, VLTweenFunction::tweenTo(c.t, c.type, nullptr, 0), 2e-6f)
            << "type " << c.type << " at " << c.t;
    }
}

TEST(VLTweenFunctionTest, CustomCurveNeedsEightValuesAndPlaysLinearWithFewer)
{
    const std::vector<float> control = {0, 0, 0, 1, 0, 1, 0, 1};
    EXPECT_FLOAT_EQ(0.875f, VLTweenFunction::tweenTo(0.5f, EASE_CUSTOM, control.data(), 8));
    EXPECT_FLOAT_EQ(1, VLTweenFunction::tweenTo(1, EASE_CUSTOM, control.data(), 8));
    EXPECT_FLOAT_EQ(0.3f, VLTweenFunction::tweenTo(0.3f, EASE_CUSTOM, control.data(), 7));
    EXPECT_FLOAT_EQ(0.3f, VLTweenFunction::tweenTo(0.3f, EASE_CUSTOM, nullptr, 0));
}

TEST(VLTweenFunctionTest, ElasticPeriodComesFromTheFirstParameter)
{
    const float zero = 0;
    const float wide = 0.45f;
    const float standard = 0.3f;
    for (float t : {0.2f, 0.6f, 0.9f}) {
        // In-out turns a period of 0 into 0.45; without parameters all use 0.3.
        EXPECT_FLOAT_EQ(VLTweenFunction::elasticEaseInOut(t, &wide, 1), VLTweenFunction::elasticEaseInOut(t, &zero, 1));
        EXPECT_FLOAT_EQ(VLTweenFunction::elasticEaseInOut(t, &standard, 1),
                        VLTweenFunction::elasticEaseInOut(t, nullptr, 0));
        EXPECT_NE(VLTweenFunction::elasticEaseInOut(t, &wide, 1), VLTweenFunction::elasticEaseInOut(t, nullptr, 0));
        EXPECT_FLOAT_EQ(VLTweenFunction::elasticEaseOut(t, &standard, 1),
                        VLTweenFunction::elasticEaseOut(t, nullptr, 0));
        EXPECT_NE(VLTweenFunction::elasticEaseIn(t, &wide, 1), VLTweenFunction::elasticEaseIn(t, nullptr, 0));
    }
}

TEST(VLTweenFunctionTest, ElasticInAndOutPassTThroughWithAPeriodOfZero)
{
    // The curves divide by the period; a file may store 0 there.
    const float zero = 0;
    for (VLTweenType type : {EASE_ELASTIC_IN, EASE_ELASTIC_OUT}) {
        for (float t : {0.2f, 0.5f, 0.9f}) {
            EXPECT_EQ(t, VLTweenFunction::tweenTo(t, type, &zero, 1)) << "type " << type << " at " << t;
        }
    }
}
