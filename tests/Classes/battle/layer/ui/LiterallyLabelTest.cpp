#include "battle/layer/ui/LiterallyLabel.h"

#include "GLTestContext.h"

#include "VLDirector.h"
#include "cocoa/VLArray.h"
#include "label_nodes/VLLabelTTF.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vela::VLSize;

struct OverCount : vela::VLObject {
    int count = 0;
};

std::vector<std::string> shownCharacters(CLiterallyLabel* label)
{
    std::vector<std::string> characters;
    for (unsigned int i = 0; i < label->getChildrenCount(); ++i) {
        characters.push_back(static_cast<vela::VLLabelTTF*>(label->getChildren()->objectAtIndex(i))->getString());
    }
    return characters;
}

vela::VLLabelTTF* shown(CLiterallyLabel* label, unsigned int index)
{
    return static_cast<vela::VLLabelTTF*>(label->getChildren()->objectAtIndex(index));
}

class LiterallyLabelTest : public testing::Test {
protected:
    CLiterallyLabel* label(const char* text, float width = 300)
    {
        return CLiterallyLabel::create(text, "", 20, VLSize(width, 60), vela::kVLTextAlignmentLeft,
                                       vela::kVLVerticalTextAlignmentTop);
    }

    vela::test::GLTestContext gl{16, 16};
};

// One label per character, whatever its length in UTF-8, never a split
// sequence, and a sequence cut short by the text's end is not read past it.
TEST_F(LiterallyLabelTest, EachCharacterGetsOneLabel)
{
    ASSERT_TRUE(gl.isValid());
    vela::VLDirector::sharedDirector();
    struct Case {
        const char* text;
        std::vector<std::string> characters;
    };
    for (const Case& c :
         {Case{"abc", {"a", "b", "c"}}, Case{"\xC3\xA9\xE4\xB8\xAD!", {"\xC3\xA9", "\xE4\xB8\xAD", "!"}},
          Case{"\xF0\x9F\x98\x80z", {"\xF0\x9F\x98\x80", "z"}}, Case{"a\xE4\xB8", {"a", "\xE4\xB8"}}}) {
        CLiterallyLabel* line = label(c.text);
        line->startAnimation();
        EXPECT_EQ(shownCharacters(line), c.characters) << c.text;
    }
}

// The first character sits at its half width less 30, 20 down; the one that
// reaches the wrap width stays on its line and the next starts a line
// font size + 5 lower.
TEST_F(LiterallyLabelTest, CharactersRunLeftToRightAndWrapAfterTheWidth)
{
    ASSERT_TRUE(gl.isValid());
    vela::VLDirector::sharedDirector();
    CLiterallyLabel* line = label("abc", 1);
    line->startAnimation();
    ASSERT_EQ(line->getChildrenCount(), 3u);
    const float width = shown(line, 0)->getContentSize().width;
    EXPECT_FLOAT_EQ(shown(line, 0)->getPositionX(), width / 2 - 30);
    EXPECT_FLOAT_EQ(shown(line, 0)->getPositionY(), -20);
    EXPECT_FLOAT_EQ(shown(line, 1)->getPositionY(), -20 - 25);
    EXPECT_FLOAT_EQ(shown(line, 2)->getPositionY(), -20 - 50);
    EXPECT_FLOAT_EQ(shown(line, 1)->getPositionX(), shown(line, 1)->getContentSize().width / 2 - 30);
}

// A space moves the next character on by the room it takes between two
// letters, though its own label has no width.
TEST_F(LiterallyLabelTest, ASpaceKeepsTheWordsApart)
{
    ASSERT_TRUE(gl.isValid());
    vela::VLDirector::sharedDirector();
    CLiterallyLabel* spaced = label("a b");
    CLiterallyLabel* together = label("ab");
    spaced->startAnimation();
    together->startAnimation();
    ASSERT_EQ(spaced->getChildrenCount(), 3u);
    const float between = vela::VLLabelTTF::create("a b", "", 20)->getContentSize().width -
                          vela::VLLabelTTF::create("ab", "", 20)->getContentSize().width;
    ASSERT_GT(between, 0);
    const float b = shown(spaced, 2)->getPositionX() - shown(together, 1)->getPositionX();
    EXPECT_FLOAT_EQ(b, between);
}

// The timed reveal, the over call (again for a label already shown) and an
// empty text refused.
TEST_F(LiterallyLabelTest, TheRevealIsTimedTheOverCallRunsAtTheEndAndEmptyTextsAreRefused)
{
    ASSERT_TRUE(gl.isValid());
    vela::VLDirector::sharedDirector();
    OverCount over;
    CLiterallyLabel* line = label("ab");
    line->addAnimationOverCall(&over, [&over] { ++over.count; });
    line->update(0.05f);
    EXPECT_EQ(line->getChildrenCount(), 0u);
    line->update(0.05f);
    EXPECT_EQ(line->getChildrenCount(), 1u);
    line->update(0.067f);
    line->update(0.067f);
    EXPECT_EQ(line->getChildrenCount(), 2u);
    EXPECT_EQ(over.count, 1);
    line->startAnimation();
    EXPECT_EQ(over.count, 2);

    EXPECT_FALSE(line->initLiterally(""));
    EXPECT_EQ(line->getText(), "ab");
    EXPECT_EQ(line->getChildrenCount(), 2u);
    EXPECT_TRUE(line->initLiterally("x"));
    EXPECT_EQ(line->getChildrenCount(), 0u);
}

}  // namespace
