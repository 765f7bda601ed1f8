#include "label_nodes/VLGlyphLabel.h"

#include "LabelTestSupport.h"

#include "label_nodes/VLGlyphAtlas.h"
#include "label_nodes/VLLabelTTF.h"
#include "sprite_nodes/VLSprite.h"
#include "textures/VLQuadBatch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace vela {

namespace {

const char* const kGlyphFont = "Helvetica";

class VLGlyphLabelTest : public test::LabelGLTest {
protected:
    // The buffer after drawing `node` (the quad batch flushed), the buffer cleared first.
    std::vector<uint8_t> drawn(VLNode* node)
    {
        clear();
        node->visit();
        vlGLFlushQuadBatch();
        return gl.readPixels();
    }

    // The largest difference of any channel of any pixel.
    static int largestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
    {
        int largest = a.size() == b.size() ? 0 : 255;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
        }
        return largest;
    }
};

}  // namespace

// The label stands in for a text label of its font and size: the same box
// and the same pixels, at a place between pixels, scaled, tinted and faded,
// ink reaching the box's sides included (the "0" at 9 and the "|").
TEST_F(VLGlyphLabelTest, ShowsWhatATextLabelOfItsFontAndSizeShows)
{
    const struct {
        const char* text;
        float size;
        vlColor3B color;
        uint8_t opacity;
    } cases[] = {
        {"1234567890", 16, vlWHITE, 255},
        {"7 1", 16, vlc3(200, 120, 40), 160},
        {"A g~|", 21, vlWHITE, 255},
        {"0", 9, vlc3(90, 250, 30), 255},
    };
    for (const auto& c : cases) {
        VLLabelTTF* text = VLLabelTTF::create(c.text, kGlyphFont, c.size);
        VLGlyphLabel* glyphs = VLGlyphLabel::create(c.text, kGlyphFont, c.size);
        ASSERT_NE(text, nullptr);
        ASSERT_NE(glyphs, nullptr);
        EXPECT_EQ(glyphs->getContentSize().width, text->getContentSize().width) << c.text;
        EXPECT_EQ(glyphs->getContentSize().height, text->getContentSize().height) << c.text;
        for (VLNode* label : {static_cast<VLNode*>(text), static_cast<VLNode*>(glyphs)}) {
            label->setPosition(31.4f, 30.7f);
            label->setScale(1.3f);
            dynamic_cast<VLRGBAProtocol*>(label)->setColor(c.color);
            dynamic_cast<VLRGBAProtocol*>(label)->setOpacity(c.opacity);
        }
        const std::vector<uint8_t> expected = drawn(text);
        EXPECT_TRUE(hasInk(0, 0, kSize, kSize)) << c.text;
        EXPECT_LE(largestDifference(drawn(glyphs), expected), 1) << c.text;
    }
}

// Labels of one font and size, and the atlas's pictures, share a texture:
// however many, they draw in one call, each over the one before.
TEST_F(VLGlyphLabelTest, LabelsAndPicturesOfOneAtlasDrawInOneCall)
{
    files.resource("panel.png", blocksPng(6, 4, {{0, 0, 3, 4, 255, 0, 0}, {3, 0, 3, 4, 0, 0, 255}}));
    const std::vector<std::string> pictures = {"panel.png", "missing.png"};
    VLNode* root = VLNode::create();
    for (int i = 0; i < 12; ++i) {
        VLGlyphLabel* label = VLGlyphLabel::create(std::to_string(i * 37).c_str(), kGlyphFont, 12, pictures);
        ASSERT_NE(label, nullptr);
        VLRect rect;
        ASSERT_TRUE(label->getAtlas()->pictureRect("panel.png", &rect));
        EXPECT_FALSE(label->getAtlas()->pictureRect("missing.png", &rect));
        VLSprite* picture = VLSprite::createWithTexture(label->getTexture(), rect);
        picture->setDrawsInQuadBatch(true);
        picture->setPosition(4.0f * i + 5, 3.0f * i + 6);
        label->setPosition(4.0f * i + 5, 3.0f * i + 6);
        root->addChild(picture);
        root->addChild(label);
    }
    const unsigned int before = g_uNumberOfDraws;
    drawn(root);
    EXPECT_EQ(g_uNumberOfDraws - before, 1u);
}

// A picture from the atlas samples as a texture of its own does, its edges
// too, scaled and between pixels.
TEST_F(VLGlyphLabelTest, APictureFromTheAtlasDrawsAsItsOwnFileDoes)
{
    files.resource("panel.png", blocksPng(7, 5, {{0, 0, 3, 5, 255, 0, 0}, {3, 0, 4, 2, 0, 255, 90}}));
    VLGlyphAtlas* atlas = VLGlyphAtlas::shared(kGlyphFont, 12, {"panel.png"});
    ASSERT_NE(atlas, nullptr);
    VLRect rect;
    ASSERT_TRUE(atlas->pictureRect("panel.png", &rect));
    VLSprite* fromAtlas = VLSprite::createWithTexture(atlas->getTexture(), rect);
    VLSprite* own = VLSprite::create("panel.png");
    ASSERT_NE(own, nullptr);
    for (VLSprite* sprite : {fromAtlas, own}) {
        sprite->setPosition(30.3f, 29.6f);
        sprite->setScale(5.5f);
    }
    EXPECT_LE(largestDifference(drawn(fromAtlas), drawn(own)), 1);
}

TEST_F(VLGlyphLabelTest, OddTextsAndSizes)
{
    // Characters outside printable ASCII take no room and show nothing.
    VLGlyphLabel* label = VLGlyphLabel::create("1\xe4\xbd\xa0\t2", kGlyphFont, 16);
    ASSERT_NE(label, nullptr);
    VLGlyphLabel* plain = VLGlyphLabel::create("12", kGlyphFont, 16);
    EXPECT_EQ(label->getContentSize().width, plain->getContentSize().width);
    EXPECT_EQ(label->getQuads().size(), plain->getQuads().size());

    // An empty text, or only spaces, has no box and draws nothing.
    for (const char* empty : {"", "   ", static_cast<const char*>(nullptr)}) {
        label->setString(empty);
        EXPECT_EQ(label->getContentSize().width, 0) << (empty ? empty : "null");
        EXPECT_TRUE(label->getQuads().empty());
        label->setPosition(32, 32);
        const unsigned int before = g_uNumberOfDraws;
        drawn(label);
        EXPECT_EQ(g_uNumberOfDraws, before);
    }
    EXPECT_STREQ(label->getString(), "");

    // Sizes an atlas cannot hold are refused.
    for (float size : {0.0f, -3.0f, 65.0f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(VLGlyphLabel::create("1", kGlyphFont, size), nullptr) << size;
    }
}

// An atlas is made once while it is used and ends with its last user.
TEST_F(VLGlyphLabelTest, LabelsShareTheirAtlasWhileOneHoldsIt)
{
    VLGlyphLabel* first = VLGlyphLabel::create("1", kGlyphFont, 16);
    VLGlyphLabel* second = VLGlyphLabel::create("2", kGlyphFont, 16);
    VLGlyphLabel* other = VLGlyphLabel::create("3", kGlyphFont, 17);
    ASSERT_TRUE(first && second && other);
    EXPECT_EQ(first->getAtlas(), second->getAtlas());
    EXPECT_NE(first->getAtlas(), other->getAtlas());
    VLTexture2D* texture = first->getTexture();
    texture->retain();
    EXPECT_EQ(texture->retainCount(), 2u);
    VLPoolManager::sharedPoolManager()->pop();  // the labels and atlases end
    EXPECT_EQ(texture->retainCount(), 1u);
    texture->release();
    VLGlyphLabel* again = VLGlyphLabel::create("1", kGlyphFont, 16);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getAtlas()->getTexture()->retainCount(), 1u);
}

}  // namespace vela
