/*
 * Boxes document scalars as objects and reads them back. The create overloads go through make,
 * which tags the kind and autoreleases the box, and then fill the storage that kind uses; the
 * scalar getters assert the tag before they read. A caller that keeps a box beyond the current
 * autorelease pool has to retain it.
 */
#include "VLBReader/VLBValue.h"

#include "platform/VLAssert.h"

namespace vela::extension {

VLBValue* VLBValue::make(int type)
{
    auto* value = new VLBValue();
    value->mType = type;
    value->autorelease();
    return value;
}

VLBValue* VLBValue::create(int value)
{
    VLBValue* result = make(kIntValue);
    result->mValue.intValue = value;
    return result;
}

VLBValue* VLBValue::create(float value)
{
    VLBValue* result = make(kFloatValue);
    result->mValue.floatValue = value;
    return result;
}

VLBValue* VLBValue::create(bool value)
{
    VLBValue* result = make(kBoolValue);
    result->mValue.intValue = value ? 1 : 0;
    return result;
}

VLBValue* VLBValue::create(unsigned char value)
{
    VLBValue* result = make(kUnsignedCharValue);
    result->mValue.intValue = value;
    return result;
}

VLBValue* VLBValue::create(const char* text)
{
    VLBValue* result = make(kTextValue);
    result->mText = text ? text : "";
    return result;
}

int VLBValue::getIntValue() const
{
    VL_ASSERT(mType == kIntValue, "mType == kIntValue");
    return mValue.intValue;
}

float VLBValue::getFloatValue() const
{
    // The int and the float share one union, so with the wrong kind the bits of an int would be
    // read as a float.
    VL_ASSERT(mType == kFloatValue, "mType == kFloatValue");
    return mValue.floatValue;
}

bool VLBValue::getBoolValue() const
{
    VL_ASSERT(mType == kBoolValue, "mType == kBoolValue");
    return mValue.intValue == 1;
}

unsigned char VLBValue::getByteValue() const
{
    VL_ASSERT(mType == kUnsignedCharValue, "mType == kUnsignedCharValue");
    return static_cast<unsigned char>(mValue.intValue & 0xff);
}

vlColor3BWapper* vlColor3BWapper::create(const vlColor3B& color)
{
    auto* box = new vlColor3BWapper();
    box->color = color;
    box->autorelease();
    return box;
}

}  // namespace vela::extension
