/*
 * Checks the value and timeline objects that a read document is built from: typed values, raw
 * bytes, keyframes, sequences and their channels. The tests use the objects directly, without a
 * reader. Much of what they pin down is ownership, shown by changing or freeing a source and by
 * comparing retain counts.
 */
#include "VLBReader/VLBSequence.h"
#include "VLBReader/VLBValue.h"
#include "VLBReader/VLData.h"

#include "cocoa/VLArray.h"
#include "cocoa/VLAutoreleasePool.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vela::extension {

class VLBValueTest : public ::testing::Test {
protected:
    // Values from create() are autoreleased, so popping the pool frees those a test made.
    void TearDown() override { VLPoolManager::sharedPoolManager()->pop(); }
};

TEST_F(VLBValueTest, KindsKeepTheirValues)
{
    EXPECT_EQ(VLBValue::create(-7)->getIntValue(), -7);
    EXPECT_FLOAT_EQ(VLBValue::create(1.5f)->getFloatValue(), 1.5f);
    VLBValue* yes = VLBValue::create(true);
    EXPECT_EQ(yes->getType(), VLBValue::kBoolValue);
    EXPECT_TRUE(yes->getBoolValue());
    EXPECT_FALSE(VLBValue::create(false)->getBoolValue());
    // The cast selects the byte overload; a plain 255 would make an int value, and getByteValue()
    // would then be the wrong getter.
    EXPECT_EQ(VLBValue::create(static_cast<unsigned char>(255))->getByteValue(), 255);
    std::string text = "speed";
    VLBValue* copied = VLBValue::create(text.c_str());
    text[0] = 'x';
    EXPECT_STREQ(copied->getText(), "speed");
    EXPECT_EQ(copied->getType(), VLBValue::kTextValue);
}

TEST_F(VLBValueTest, AGetterOfAnotherKindStopsTheProcess)
{
    EXPECT_DEATH(VLBValue::create(1.0f)->getIntValue(), "mType == kIntValue");
}

TEST_F(VLBValueTest, DataOwnsACopyOfItsBytes)
{
    auto* source = new unsigned char[3]{1, 2, 3};
    auto* data = new VLData(source, 3);
    // The source is freed before the bytes are read, so only a real copy can pass.
    delete[] source;
    ASSERT_EQ(data->getSize(), 3u);
    EXPECT_EQ(data->getBytes()[2], 3);
    data->release();

    auto* empty = new VLData(nullptr, 0);
    EXPECT_EQ(empty->getSize(), 0u);
    EXPECT_NE(empty->getBytes(), nullptr);
    empty->release();
}

TEST_F(VLBValueTest, TimelineObjectsStartEmptyAndRetainWhatTheyHold)
{
    auto* keyframe = new VLBKeyframe();
    EXPECT_EQ(keyframe->getEasingType(), 0);  // instant, not linear
    EXPECT_EQ(keyframe->getValue(), nullptr);
    VLBValue* value = VLBValue::create(3);
    keyframe->setValue(value);
    // One reference comes from create() and one from the keyframe, which gives its own back when
    // it is destroyed.
    EXPECT_EQ(value->retainCount(), 2u);
    keyframe->release();
    EXPECT_EQ(value->retainCount(), 1u);

    auto* sequence = new VLBSequence();
    EXPECT_EQ(sequence->getChainedSequenceId(), 0);
    auto* channel = new VLBSequenceProperty();
    ASSERT_NE(channel->getKeyframes(), nullptr);
    EXPECT_EQ(channel->getKeyframes()->count(), 0u);
    sequence->setCallbackChannel(channel);
    // The sequence's reference is now the only one, so releasing the sequence also frees the
    // channel.
    channel->release();
    EXPECT_EQ(sequence->getCallbackChannel()->retainCount(), 1u);
    sequence->release();
}

}  // namespace vela::extension
