/*
 * Types into a VLTextFieldTTF through the dispatcher, as a keyboard would, and compares the text
 * it holds with what its label shows. The two differ when the field is empty and shows its
 * placeholder, or when it is masked. A delegate records each insertion and deletion the field asks
 * about and can veto it. The last test reads back rendered pixels to check colour and drawing.
 */
#include "text_input_node/VLTextFieldTTF.h"

#include "../label_nodes/LabelTestSupport.h"

#include "text_input_node/VLIMEDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela {

namespace {

// Records what the field asks and answers with the veto flags.
class VetoDelegate : public VLTextFieldDelegate {
public:
    // True means veto, so a fresh delegate permits everything. For draw it means the field leaves
    // the drawing to the delegate.
    bool attach = false, detach = false, insert = false, erase = false, draw = false;
    std::vector<std::string> inserted;
    std::vector<std::string> deleted;

    bool onTextFieldAttachWithIME(VLTextFieldTTF*) override { return attach; }
    bool onTextFieldDetachWithIME(VLTextFieldTTF*) override { return detach; }
    bool onTextFieldInsertText(VLTextFieldTTF*, const char* text, int length) override
    {
        // The text is recorded before the answer is given, so vetoed requests are listed too.
        inserted.emplace_back(text, length);
        return insert;
    }
    bool onTextFieldDeleteBackward(VLTextFieldTTF*, const char* text, int length) override
    {
        deleted.emplace_back(text, length);
        return erase;
    }
    bool onDraw(VLTextFieldTTF*) override { return draw; }
};

class VLTextFieldTTFTest : public test::LabelGLTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the field is a label and is created right
        // after it.
        LabelGLTest::SetUp();
        field = VLTextFieldTTF::textFieldWithPlaceHolder("name", "Helvetica", 16);
        ASSERT_NE(field, nullptr);
        field->setDelegate(&vetoes);
        // Without being attached the field would receive nothing from type().
        ASSERT_TRUE(field->attachWithIME());
    }

    void type(const std::string& text) { ime->dispatchInsertText(text.data(), static_cast<int>(text.size())); }
    // What the label shows.
    std::string shown() { return field->VLLabelTTF::getString(); }

    VLIMEDispatcher* ime = VLIMEDispatcher::sharedDispatcher();
    VetoDelegate vetoes;
    VLTextFieldTTF* field = nullptr;
};

}  // namespace

TEST_F(VLTextFieldTTFTest, ANewlineKeepsWhatCameBeforeItAndEndsTheEditing)
{
    EXPECT_EQ(shown(), "name");
    type("ab\ncd");
    EXPECT_STREQ(field->getString(), "ab");
    EXPECT_EQ(shown(), "ab");
    // The text before the newline and the newline itself are offered separately; "cd" is never
    // offered, since the newline has ended the input.
    EXPECT_EQ(vetoes.inserted, (std::vector<std::string>{"ab", "\n"}));
    EXPECT_EQ(ime->getAttachedDelegate(), nullptr);
    type("lost");
    EXPECT_STREQ(field->getString(), "ab");
}

TEST_F(VLTextFieldTTFTest, CountsAndDeletesWholeCharactersAndMasksThemOneEach)
{
    type("h");
    type("\xc3\xa9");      // two bytes
    type("\xe4\xb8\xad");  // three bytes
    EXPECT_EQ(field->getCharCount(), 3);
    field->setSecureTextEntry(true);
    // Three mask signs of three bytes each stand for the three characters, although the text is 1
    // + 2 + 3 = 6 bytes long. getString() still returns the real text.
    EXPECT_EQ(shown(), "\xe2\x80\xa2\xe2\x80\xa2\xe2\x80\xa2");
    EXPECT_STREQ(field->getString(), "h\xc3\xa9\xe4\xb8\xad");

    ime->dispatchDeleteBackward();
    // One deletion offers all three bytes of the last character, so no broken UTF-8 stays behind.
    EXPECT_EQ(vetoes.deleted, (std::vector<std::string>{"\xe4\xb8\xad"}));
    EXPECT_STREQ(field->getString(), "h\xc3\xa9");
    EXPECT_EQ(field->getCharCount(), 2);
    field->setSecureTextEntry(false);
    EXPECT_EQ(shown(), "h\xc3\xa9");

    ime->dispatchDeleteBackward();
    ime->dispatchDeleteBackward();
    EXPECT_STREQ(field->getString(), "");
    EXPECT_EQ(field->getCharCount(), 0);
    EXPECT_EQ(shown(), "name");
    ime->dispatchDeleteBackward();  // nothing left: the delegate is not asked
    // One deletion before the mask was lifted and two after it make three.
    EXPECT_EQ(vetoes.deleted.size(), 3u);
}

TEST_F(VLTextFieldTTFTest, TheDelegateCanVetoEachStep)
{
    vetoes.insert = true;
    type("x\n");  // neither the text nor its newline
    EXPECT_STREQ(field->getString(), "");
    // The vetoed newline does not end the editing either, so the field stays attached.
    EXPECT_EQ(ime->getAttachedDelegate(), field);

    vetoes.insert = false;
    type("xy");
    vetoes.erase = true;
    ime->dispatchDeleteBackward();
    EXPECT_STREQ(field->getString(), "xy");

    // A field that refuses to detach keeps the keyboard from another.
    vetoes.detach = true;
    VLTextFieldTTF* other = VLTextFieldTTF::textFieldWithPlaceHolder("other", "Helvetica", 16);
    EXPECT_FALSE(other->attachWithIME());
    EXPECT_EQ(ime->getAttachedDelegate(), field);
    vetoes.detach = false;
    EXPECT_TRUE(other->attachWithIME());

    VetoDelegate refuses;
    refuses.attach = true;
    // This replaces the earlier delegate, and attaching now fails because of the field's own
    // delegate, not the other field.
    field->setDelegate(&refuses);
    EXPECT_FALSE(field->attachWithIME());
}

TEST_F(VLTextFieldTTFTest, DrawsThePlaceholderInItsColour)
{
    field->setColorSpaceHolder(vlRED);
    field->setPosition(32, 32);
    field->visit();
    const std::vector<uint8_t> pixels = gl.readPixels();
    int red = 0;
    int white = 0;
    // Pixels are four bytes each. Strong red with little green counts as red, strong red and green
    // as white, so (200, 0, 0) is red and (200, 200, 200) white; blended edges in between count as
    // neither.
    for (size_t i = 0; i < pixels.size(); i += 4) {
        red += pixels[i] > 150 && pixels[i + 1] < 40 ? 1 : 0;
        white += pixels[i] > 150 && pixels[i + 1] > 150 ? 1 : 0;
    }
    EXPECT_GT(red, 0);
    EXPECT_EQ(white, 0);
    EXPECT_EQ(field->getColor().g, 255);  // the field's own colour is back

    // The placeholder drawn above would otherwise still be found as ink.
    clear();
    vetoes.draw = true;
    field->visit();
    EXPECT_FALSE(hasInk(0, 0, kSize, kSize));
}

}  // namespace vela
