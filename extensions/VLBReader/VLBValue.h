#pragma once

#include "cocoa/VLObject.h"
#include "cocoa/VLTypes.h"

#include <string>

namespace vela::extension {

// An immutable boxed scalar of a VLB document: an int, float, bool, byte or
// text. A bool is stored as the int 1 or 0, a byte as an int from 0 to 255.
// Each getter asserts its own kind; readers of file data check getType first.
class VLBValue : public VLObject {
public:
    enum { kIntValue = 0, kFloatValue, kBoolValue, kUnsignedCharValue, kTextValue };

    static VLBValue* create(int value);
    static VLBValue* create(float value);
    static VLBValue* create(bool value);
    static VLBValue* create(unsigned char value);
    static VLBValue* create(const char* text);

    int getType() const { return mType; }
    int getIntValue() const;
    float getFloatValue() const;
    bool getBoolValue() const;
    unsigned char getByteValue() const;
    const char* getText() const { return mText.c_str(); }

private:
    VLBValue() = default;
    static VLBValue* make(int type);

    union {
        int intValue;
        float floatValue;
    } mValue{0};
    std::string mText;
    int mType = kIntValue;
};

// A boxed colour: keyframe and base values of Color3 properties.
class vlColor3BWapper : public VLObject {
public:
    static vlColor3BWapper* create(const vlColor3B& color);
    const vlColor3B& getColor() const { return color; }

private:
    vlColor3B color{0, 0, 0};
};

}  // namespace vela::extension
