// The coloured run of a label line: what is a run and what stays plain
// text, the size's bounds, and another player's text put into a line's
// mark-up, which stays its own characters.
#include "base/CColorLabelGroup.h"
#include "base/VipColorLabelGroup.h"

#include "ViewStage.h"

#include "label_nodes/VLLabelTTF.h"
#include "utils/MarkupText.h"
#include "utils/TextFormat.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace vela::test {
namespace {

using Parts = std::tuple<std::string, int, int, int, int, std::string, std::string>;

Parts partsOf(const VipColorLabelGroup::Run& run)
{
    return {run.before, run.colour.r, run.colour.g, run.colour.b, run.fontSize, run.text, run.after};
}

TEST(ColorLabelGroupTest, AWellFormedRunIsCutOutAndClampedAnyOtherTextStaysPlain)
{
    struct Case {
        const char* text;
        std::optional<Parts> run;
    };
    const Case cases[] = {
        {"1. <font>ff,d8,0,30,gold</font> a day", Parts{"1. ", 255, 216, 0, 30, "gold", " a day"}},
        {"<font>0x10,20,30,18,x</font>", Parts{"", 16, 32, 48, 18, "x", ""}},
        {"<font>ff,ff,ff,500,big</font>", Parts{"", 255, 255, 255, VipColorLabelGroup::kMaxFontSize, "big", ""}},
        {"<font>ff,ff,ff,1,small</font>", Parts{"", 255, 255, 255, VipColorLabelGroup::kMinFontSize, "small", ""}},
        // Empty fields are skipped, so the text is still the fifth field.
        {"<font>ff,,ff,ff,20,t</font>", Parts{"", 255, 255, 255, 20, "t", ""}},
        {"no run at all", std::nullopt},
        {"<font>ff,ff,ff,20</font>", std::nullopt},
        {"</font> then <font>ff,ff,ff,20,t", std::nullopt},
        {"<font>red,ff,ff,20,t</font>", std::nullopt},
        {"<font>ff,ff,ff,2x,t</font>", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<VipColorLabelGroup::Run> run = VipColorLabelGroup::parseRun(c.text);
        ASSERT_EQ(run.has_value(), c.run.has_value()) << c.text;
        if (run) {
            EXPECT_EQ(partsOf(*run), *c.run) << c.text;
        }
    }
}

TEST(ColorLabelGroupTest, AnotherPlayersTextInTheMarkUpNeitherOpensClosesNorSplitsARun)
{
    const std::string name = "a</font><font>00,00,ff,40,b,c";
    const std::string line =
        TextFormat::format("<font>ff,d8,00,20,%s</font> (level %d)", {MarkupText::literal(name), 9});
    const std::optional<VipColorLabelGroup::Run> run = VipColorLabelGroup::parseRun(line);
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(MarkupText::shown(run->text), name);
    EXPECT_EQ(std::make_tuple(run->colour.r, run->colour.g, run->colour.b, run->fontSize),
              std::make_tuple(255, 216, 0, 20));
    EXPECT_EQ(run->after, " (level 9)");
    EXPECT_EQ(MarkupText::shown(MarkupText::literal("plain, <b>")), "plain, <b>");
}

// The invitation line's plain text takes the size given, from its next layout on; the run keeps its own.
TEST(ColorLabelGroupTest, TheInvitationLinesDefaultSizeCountsFromItsNextLayout)
{
    ViewStage stage;
    CColorLabelGroup* line = CColorLabelGroup::create("A<font>ff,0,0,30,B</font>C");
    ASSERT_NE(line, nullptr);
    const auto sizes = [line] {
        std::vector<float> shown;
        for (VLLabelTTF* label : line->labels()) {
            shown.push_back(label->getFontSize());
        }
        return shown;
    };
    EXPECT_EQ(sizes(), (std::vector<float>{25, 30, 25}));
    line->setDefSize(20);
    EXPECT_EQ(sizes(), (std::vector<float>{25, 30, 25})) << "what is laid out stays";
    line->removeTextNode();
    line->parseStringIntoGroups(nullptr);
    EXPECT_EQ(sizes(), (std::vector<float>{20, 30, 20}));
}

// A line's list number keeps its gap before the run: a label measures no trailing space, the next starts past it.
TEST(ColorLabelGroupTest, TheRunAfterTextEndingInSpacesStartsPastThem)
{
    ViewStage stage;
    const auto runX = [](const char* text) {
        CColorLabelGroup* line = CColorLabelGroup::create(text);
        return line->labels().at(1)->getPositionX();
    };
    const float spaced = runX("2.  <font>ff,d0,40,25,10</font> more");
    const float tight = runX("2.<font>ff,d0,40,25,10</font> more");
    EXPECT_GT(spaced, tight + 8) << "two spaces of a 25-point font";
    EXPECT_FLOAT_EQ(runX("  <font>ff,d0,40,25,10</font>"), runX("<font>ff,d0,40,25,10</font>") + spaced - tight);
}

}  // namespace
}  // namespace vela::test
