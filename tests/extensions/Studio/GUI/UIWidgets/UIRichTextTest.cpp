/*
 * Checks how RichText splits its elements into lines and places them, in the one-line mode and in
 * the wrapping mode with a fixed width. Tests push texts, custom nodes and images through the
 * fixture's helpers, then call rows(), which formats and reads the placed renderers back as lines
 * of names. Formatting happens when rows() or a visit asks for it, so positions and sizes are read
 * after one of these. Text widths are measured with the same font that the elements use, so the
 * expected breaks follow the installed font. The last test draws and looks at pixels.
 */
#include "Studio/GUI/UIWidgets/UIRichText.h"

#include "actions/VLActionInterval.h"
#include "cocoa/VLArray.h"
#include "label_nodes/VLLabelTTF.h"
#include "sprite_nodes/VLSprite.h"

#include "ImageEncoders.h"
#include "TempDir.h"
#include "UIFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vela::ui {

namespace {
const char* const kFont = "DejaVu Sans Mono";
const float kFontSize = 16;

using Rows = std::vector<std::vector<std::string>>;

// Measures by making a label just as the elements do, so that limits such as a quarter of this
// width hold whatever the font's real metrics are.
float textWidth(const std::string& text, float size = kFontSize)
{
    return VLLabelTTF::create(text.c_str(), kFont, size)->getContentSize().width;
}

// In UTF-8 the bytes after the first of a character have 10 as their top bits. 0xB8 masked with
// 0xC0 gives 0x80 and is one; 0xE4 gives 0xC0 and starts a character.
bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Rich texts built from a short list of parts; what they place is read back
// from the renderer container as rows of names: a label's text, a custom
// node's given name.
class UIRichTextTest : public test::UIGLTest {
public:  // the case tables build through these
    void SetUp() override
    {
        UIGLTest::SetUp();
        rich = RichText::create();
    }

    // Wrapping mode, `width` wide and 100 high.
    void wrapAt(float width)
    {
        // Turning the flag off is what selects wrapping; the size then supplies the line width and
        // the height the lines run down from.
        rich->ignoreContentAdaptWithSize(false);
        rich->setSize(VLSize(width, 100));
    }

    void text(const std::string& value, float size = kFontSize, const vlColor3B& color = vlWHITE)
    {
        rich->pushBackElement(RichElementText::create(0, color, 255, value.c_str(), kFont, size));
    }

    // A node of the given size, named for rows().
    VLNode* node(const std::string& name, float width, float height = 10)
    {
        VLNode* custom = VLNode::create();
        custom->setContentSize(VLSize(width, height));
        // The map holds bare addresses and keeps no node alive. Assigning, rather than inserting,
        // lets a new node at a reused address replace the old name.
        names[custom] = name;
        rich->pushBackElement(RichElementCustomNode::create(0, vlWHITE, 255, custom));
        return custom;
    }

    // The qualified call reads the plain node children and not the widget children. The container
    // with all placed renderers is the first of them.
    VLNode* container() { return static_cast<VLNode*>(rich->VLNode::getChildren()->objectAtIndex(0)); }

    // Line tag / 10, place tag % 10 (one line in the one-line mode).
    Rows rows()
    {
        // Formats without drawing. Tests that look only at positions or colours call rows() for
        // this effect and drop the result.
        rich->formatText();
        Rows result;
        VLArray* children = container()->getChildren();
        // A container that never had a child may return no array, so an empty one stands in for
        // it.
        for (VLObject* object : children ? *children : *VLArray::create()) {
            auto* renderer = static_cast<VLNode*>(object);
            const size_t line = static_cast<size_t>(renderer->getTag() / 10);
            const size_t place = static_cast<size_t>(renderer->getTag() % 10);
            // Both resizes only ever grow, so the children may come in any order. A skipped tag
            // leaves an empty line or name behind, which makes the comparison fail.
            result.resize(std::max(result.size(), line + 1));
            result[line].resize(std::max(result[line].size(), place + 1));
            auto* label = dynamic_cast<VLLabelTTF*>(renderer);
            // Anything that is not a label is looked up by address; a node without a given name
            // shows as an empty string.
            result[line][place] = label ? label->getString() : names[renderer];
        }
        return result;
    }

    VLNode* rendererWithTag(int tag) { return container()->getChildByTag(tag); }

    // Tests that loop over cases replace this with a new rich text, and the helpers then work on
    // the new one.
    RichText* rich = nullptr;
    std::map<VLNode*, std::string> names;
};
}  // namespace

TEST_F(UIRichTextTest, WithTheSizeIgnoredEverythingStandsOnOneLine)
{
    text("ab");
    text("cd", 24);
    node("n", 300, 5);
    EXPECT_TRUE(rich->getContentSize().equals(VLSizeZero));  // nothing formatted before the first draw
    EXPECT_EQ(rows(), (Rows{{"ab", "cd", "n"}}));

    const VLSize small = VLLabelTTF::create("ab", kFont, kFontSize)->getContentSize();
    const VLSize large = VLLabelTTF::create("cd", kFont, 24)->getContentSize();
    EXPECT_FLOAT_EQ(rendererWithTag(1)->getPositionX(), small.width);
    // Each piece starts where the widths before it end, so the node begins after both texts.
    EXPECT_FLOAT_EQ(rendererWithTag(2)->getPositionX(), small.width + large.width);
    // The widths add up while the height is that of the tallest piece, here the 24 point text and
    // not the node 5 high.
    EXPECT_TRUE(rich->getContentSize().equals(VLSize(small.width + large.width + 300, large.height)));
    EXPECT_TRUE(rich->getSize().equals(rich->getContentSize()));
    EXPECT_EQ(rich->getDescription(), "RichText");
}

TEST_F(UIRichTextTest, CustomNodesTakeTheElementsColourOnlyOnOneLine)
{
    const vlColor3B tint = {10, 20, 30};
    VLSprite* sprite = VLSprite::create();
    rich->pushBackElement(RichElementCustomNode::create(0, tint, 40, sprite));
    text("a", kFontSize, tint);
    rows();
    EXPECT_EQ(sprite->getColor().b, 30);
    EXPECT_EQ(sprite->getOpacity(), 40);

    // Back to white, so that a tint applied by the next format would be seen.
    sprite->setColor(vlWHITE);
    // Leaving the one-line mode also makes the next rows() format again, though no element has
    // changed.
    wrapAt(100);
    rows();
    EXPECT_EQ(sprite->getColor().b, 255);
    EXPECT_EQ(static_cast<VLSprite*>(rendererWithTag(1))->getColor().b, 30);  // texts always take it
}

TEST_F(UIRichTextTest, WrapsByTheShareOfTheTextThatFits)
{
    const float digits = textWidth("0123456789");
    // Several case widths are fractions of this one; at 0 they would lose their meaning.
    ASSERT_GT(digits, 0);
    struct Case {
        const char* name;
        float width;
        std::function<void(UIRichTextTest*)> build;
        Rows expected;
    };
    // The share kept is the room left over the text's own width. Twenty characters are twice
    // `digits` wide, so a line of digits / 2 holds a quarter of them: 20 x 0.25 = 5, "01234". With
    // digits / 20 left, 10 x 0.05 = 0.5 is cut to 0.
    const Case cases[] = {
        {"exactly full still fits", 100, [](UIRichTextTest* t) { t->node("a", 60), t->node("b", 40); },
         Rows{{"a", "b"}}},
        {"one point over starts a line", 100, [](UIRichTextTest* t) { t->node("a", 60), t->node("b", 41); },
         Rows{{"a"}, {"b"}}},
        // A quarter of the digits' width left: 10 x 0.25 = 2.5 characters, 2 kept.
        {"the kept share is truncated", 100 + digits / 4,
         [](UIRichTextTest* t) { t->node("a", 100), t->text("0123456789"); }, Rows{{"a", "01"}, {"23456789"}}},
        // Less than one character left: the whole text starts the next line.
        {"no character fits", 100 + digits / 20, [](UIRichTextTest* t) { t->node("a", 100), t->text("0123456789"); },
         Rows{{"a"}, {"0123456789"}}},
        // Each rest is cut by its own share, without measuring again: 15 x (1 - 100 / 150) falls
        // just short of 5 in single precision, so the second line keeps 4.
        {"a long text over several lines", digits / 2, [](UIRichTextTest* t) { t->text("0123456789abcdefghij"); },
         Rows{{"01234"}, {"5678"}, {"9abcd"}, {"efghi"}, {"j"}}},
        {"text, node, text", digits + 20, [](UIRichTextTest* t) { t->text("01234"), t->node("n", 20), t->text("xyz"); },
         Rows{{"01234", "n", "xyz"}}},
        {"a node wider than the line stands alone", 50,
         [](UIRichTextTest* t) { t->node("a", 10), t->node("wide", 80), t->text("x"); }, Rows{{"a"}, {"wide"}, {"x"}}},
        {"a wide first node takes the empty line", 50, [](UIRichTextTest* t) { t->node("wide", 80), t->node("b", 5); },
         Rows{{"wide"}, {"b"}}},
        // At least one character on every line, so the format ends and loses nothing.
        {"a width of 0", 0, [](UIRichTextTest* t) { t->text("abc"); }, Rows{{"a"}, {"b"}, {"c"}}},
        {"characters wider than the line", 3, [](UIRichTextTest* t) { t->text("ab"), t->node("n", 2), t->text("c"); },
         Rows{{"a"}, {"b"}, {"n"}, {"c"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rich text for each case, so no elements of the case before remain. It must be in
        // place before wrapAt() and build(), which both work on `rich`.
        rich = RichText::create();
        wrapAt(c.width);
        c.build(this);
        EXPECT_EQ(rows(), c.expected);
    }
}

TEST_F(UIRichTextTest, MultiByteCharactersAreNeverSplit)
{
    // Two, three and four bytes a character, in lines of a few characters.
    const std::string mixed =
        "\xc3\xa9\xe4\xb8\xad\xe6\x96\x87\xf0\x9f\x98\x80"
        "a\xc3\xa9\xe4\xb8\xad\xe6\x96\x87";
    // The widths 0 and 5 leave hardly any room, and the two fractions cut within the mixed text.
    // The literal above is broken before its "a" because that letter is a hex digit and would be
    // read as part of \x80.
    for (float width : {0.0f, 5.0f, textWidth(mixed) / 3, textWidth(mixed) / 2}) {
        SCOPED_TRACE(width);
        rich = RichText::create();
        wrapAt(width);
        text(mixed);
        text("\xe4\xb8\xad");
        std::string joined;
        for (const std::vector<std::string>& line : rows()) {
            // An empty line here would be a gap in the line numbers, as rows() fills those up.
            ASSERT_FALSE(line.empty());
            for (const std::string& piece : line) {
                ASSERT_FALSE(piece.empty());
                // A cut inside a character leaves its remaining bytes at the head of the next
                // piece, so the first byte is enough to find one. The check before it makes
                // piece[0] valid.
                EXPECT_FALSE(isContinuationByte(piece[0])) << piece;
                joined += piece;
            }
        }
        // Joined in order, the pieces must give the input again: nothing lost, doubled or swapped.
        EXPECT_EQ(joined, mixed + "\xe4\xb8\xad");
    }
}

TEST_F(UIRichTextTest, LinesRunDownFromTheTopWithTheVerticalSpaceAndStandOnTheirBottom)
{
    wrapAt(100);
    rich->setVerticalSpace(5);
    VLNode* a = node("a", 60, 20);
    VLNode* b = node("b", 60, 30);
    VLNode* c = node("c", 20, 10);
    VLNode* d = node("d", 10, 10);
    // 60 + 60 is over 100, so b starts a line; 60 + 20 + 10 = 90 fits on it.
    EXPECT_EQ(rows(), (Rows{{"a"}, {"b", "c", "d"}}));
    // The space goes above each line, the first included: 100 - 5 - 20 = 75 for a, then 75 - 5 -
    // 30 = 40 for the next line, whose height is that of b.
    EXPECT_TRUE(a->getPosition().equals(VLPoint(0, 75)));
    EXPECT_TRUE(b->getPosition().equals(VLPoint(0, 40)));
    // c and d are lower than b but share its y, as a line's pieces stand on its bottom. Their x
    // adds the widths before them: 60, then 60 + 20 = 80.
    EXPECT_TRUE(c->getPosition().equals(VLPoint(60, 40)));
    EXPECT_TRUE(d->getPosition().equals(VLPoint(80, 40)));
    EXPECT_EQ(d->getTag(), 12);
    EXPECT_TRUE(d->getAnchorPoint().equals(VLPointZero));
    EXPECT_TRUE(rich->getContentSize().equals(VLSize(100, 100)));
    EXPECT_TRUE(rich->getSize().equals(VLSize(100, 100)));
}

TEST_F(UIRichTextTest, OnlyElementChangesAndTheSizeFlagFormatAgain)
{
    wrapAt(100);
    rich->setVerticalSpace(5);
    VLNode* a = node("a", 60, 20);
    // The first format, with the old space and size; 100 - 5 - 20 = 75 is the position that must
    // survive the two changes.
    rows();
    rich->setVerticalSpace(10);
    rich->setSize(VLSize(50, 50));
    rows();
    EXPECT_TRUE(a->getPosition().equals(VLPoint(0, 75)));  // neither change shows yet

    // An empty text is enough to ask for a new format and takes no room itself. Both waiting
    // changes then show at once: 50 - 10 - 20 = 20.
    rich->pushBackElement(RichElementText::create(0, vlWHITE, 255, "", kFont, kFontSize));
    rows();
    EXPECT_TRUE(a->getPosition().equals(VLPoint(0, 20)));

    rich->ignoreContentAdaptWithSize(true);
    rows();
    // In the one-line mode neither the height nor the vertical space counts, so the line stands at
    // the origin and the size is that of a.
    EXPECT_TRUE(a->getPosition().equals(VLPointZero));
    EXPECT_TRUE(rich->getSize().equals(VLSize(60, 20)));
}

TEST_F(UIRichTextTest, ElementsInsertAndRemoveByClampedIndexes)
{
    node("b", 1);
    // -5 is taken as the front and 99 as the end, giving a, b, z. Index 2 then puts y before z,
    // and the two null elements are ignored.
    rich->insertElement(RichElementText::create(0, vlWHITE, 255, "a", kFont, kFontSize), -5);
    rich->insertElement(RichElementText::create(0, vlWHITE, 255, "z", kFont, kFontSize), 99);
    rich->insertElement(RichElementText::create(0, vlWHITE, 255, "y", kFont, kFontSize), 2);
    rich->pushBackElement(nullptr);
    rich->insertElement(nullptr, 0);
    EXPECT_EQ(rows(), (Rows{{"a", "b", "y", "z"}}));

    // Removal does not clamp as insertion does: 4 is one past the last of four elements, and
    // neither it nor -1 removes anything.
    rich->removeElement(4);
    rich->removeElement(-1);
    EXPECT_EQ(rows(), (Rows{{"a", "b", "y", "z"}}));
    rich->removeElement(1);
    EXPECT_EQ(rows(), (Rows{{"a", "y", "z"}}));
    auto* last = RichElementText::create(0, vlWHITE, 255, "!", kFont, kFontSize);
    rich->pushBackElement(last);
    // Removal by element takes out the "!" just added. The literal 0 in the next call is an index
    // and removes "a".
    rich->removeElement(last);
    rich->removeElement(0);
    EXPECT_EQ(rows(), (Rows{{"y", "z"}}));
}

TEST_F(UIRichTextTest, ACustomNodeIsPlacedOnceAndKeepsItsActionsAcrossFormats)
{
    VLNode* shared = node("n", 5);
    // A long action that is still running at the checks below. Taking the node out with a cleanup
    // between formats would stop it.
    shared->runAction(VLDelayTime::create(10));
    // A second element with the same node: the node is already placed by the first, so this one is
    // passed over.
    rich->pushBackElement(RichElementCustomNode::create(0, vlWHITE, 255, shared));
    VLNode* elsewhere = VLNode::create();
    // Gives the node another parent, so the rich text has to leave it there and place nothing for
    // its element.
    VLNode::create()->addChild(elsewhere);
    rich->pushBackElement(RichElementCustomNode::create(0, vlWHITE, 255, elsewhere));
    EXPECT_EQ(rows(), (Rows{{"n"}}));
    EXPECT_EQ(shared->getParent(), container());

    // Forces a second format, which has to put the same node back under the container with its
    // action intact.
    text("x");
    EXPECT_EQ(rows(), (Rows{{"n", "x"}}));
    EXPECT_EQ(shared->getParent(), container());
    EXPECT_EQ(shared->numberOfRunningActions(), 1u);
}

TEST_F(UIRichTextTest, DrawsImagesAndTextsInTheirElementsColours)
{
    test::TempDir dir;
    test::PngFixture png;
    png.width = 16;
    png.height = 8;
    png.colorType = 6;  // RGBA
    // Every byte is 255, an opaque white image, so the drawn colour is exactly the element's
    // colour.
    png.rows.assign(16 * 8 * 4, 255);
    const std::string white = dir.write("white.png", test::encodePng(png));

    // 20 x 20 centred at (32, 32): the top line spans y 34..42, the next 26..34.
    wrapAt(20);
    // Replaces the height of 100 set by wrapAt(). Two images of 16 do not fit in a width of 20, so
    // each gets its own line of 8.
    rich->setSize(VLSize(20, 20));
    rich->setPosition(VLPoint(32, 32));
    rich->pushBackElement(RichElementImage::create(0, vlRED, 255, white.c_str()));
    rich->pushBackElement(RichElementImage::create(0, vlColor3B{0, 255, 0}, 255, white.c_str()));
    rich->pushBackElement(RichElementImage::create(0, vlRED, 255, dir.file("absent.png").c_str()));
    rich->visit();
    EXPECT_TRUE(pixelIs(30, 38, 255, 0, 0));
    EXPECT_TRUE(pixelIs(30, 30, 0, 255, 0));
    // A third line would span y 18..26, so this point would be coloured if the absent image took a
    // place.
    EXPECT_TRUE(pixelIs(30, 24, 0, 0, 0));  // the image that does not load is skipped
    // x 40 is inside the widget but past the image, which starts at the left edge, 22, and ends at
    // 38.
    EXPECT_TRUE(pixelIs(40, 38, 0, 0, 0));

    // Disabled: neither formatted nor drawn.
    clear();
    rich->setEnabled(false);
    text("0123456789", kFontSize, vlColor3B{0, 0, 255});
    rich->visit();
    EXPECT_TRUE(pixelIs(30, 38, 0, 0, 0));
    // Still the two images: the text added while disabled waits for a format.
    EXPECT_EQ(container()->getChildrenCount(), 2u);

    clear();
    rich->setEnabled(true);
    rich->visit();
    const std::vector<uint8_t> pixels = gl.readPixels();
    int blue = 0;
    // Four bytes a pixel. The limits are loose because the edges of letters blend with the black
    // background, and the count leaves the exact letter shapes open.
    for (size_t i = 0; i < pixels.size(); i += 4) {
        blue += pixels[i] < 40 && pixels[i + 1] < 40 && pixels[i + 2] > 150 ? 1 : 0;
    }
    EXPECT_GT(blue, 10);
}

}  // namespace vela::ui
