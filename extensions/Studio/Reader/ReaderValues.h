#pragma once

#include "Json/DictionaryHelper.h"
#include "cocoa/VLTypes.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>

// Conversions of option values that both tree readers share: file values are
// cut or clamped to what the widgets take, never converted out of range.
namespace vela::extension::reader_values {

// The low 8 bits, as colour channels and opacities are applied.
inline uint8_t byteOf(int value)
{
    return static_cast<uint8_t>(value & 0xff);
}

// An enumeration's number when it lies in 0..last, else 0.
inline int enumOf(int value, int last)
{
    return value >= 0 && value <= last ? value : 0;
}

// Three integer channels (default 0) as a colour.
inline vlColor3B channelsOf(const rapidjson::Value& options, const char* r, const char* g, const char* b)
{
    DictionaryHelper* dic = DictionaryHelper::shareHelper();
    return vlc3(byteOf(dic->getIntValue_json(options, r)), byteOf(dic->getIntValue_json(options, g)),
                byteOf(dic->getIntValue_json(options, b)));
}

// A channel missing from the options counts as 255.
inline int channelOf(const rapidjson::Value& options, const char* key)
{
    DictionaryHelper* dic = DictionaryHelper::shareHelper();
    return dic->checkObjectExist_json(options, key) ? dic->getIntValue_json(options, key) : 255;
}

inline vlColor3B colorOf(const rapidjson::Value& options, const char* r, const char* g, const char* b)
{
    return vlc3(byteOf(channelOf(options, r)), byteOf(channelOf(options, g)), byteOf(channelOf(options, b)));
}

// A text the widget needs: the empty text when missing or null.
inline const char* textOf(const rapidjson::Value& options, const char* key)
{
    return DictionaryHelper::shareHelper()->getStringValue_json(options, key, "");
}

// A number truncated toward zero, clamped to the int range; 0 for NaN.
inline int clampedInt(double value)
{
    if (!(value > -2147483648.0)) {
        return value != value ? 0 : INT32_MIN;
    }
    return value >= 2147483648.0 ? INT32_MAX : static_cast<int>(value);
}

// A number clamped to the finite float range; NaN stays NaN.
inline float clampedFloat(double value)
{
    if (value > FLT_MAX) {
        return FLT_MAX;
    }
    return value < -FLT_MAX ? -FLT_MAX : static_cast<float>(value);
}

// A float option truncated toward zero, clamped to the int range.
inline int truncated(const rapidjson::Value& options, const char* key)
{
    return clampedInt(DictionaryHelper::shareHelper()->getFloatValue_json(options, key));
}

// Text as a number ("12", "-3.5", "1e300"; 0 where none starts it), then
// clamped as above; def for no text.
inline int intOfText(const char* text, int def)
{
    return text != nullptr ? clampedInt(std::strtod(text, nullptr)) : def;
}

inline float floatOfText(const char* text, float def)
{
    return text != nullptr ? clampedFloat(std::strtod(text, nullptr)) : def;
}

}  // namespace vela::extension::reader_values
