#pragma once

#include "Json/DictionaryHelper.h"
#include "cocoa/VLGeometry.h"
#include "cocoa/VLTypes.h"
#include "platform/VLCommon.h"
#include "textures/VLFontDefinition.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

// Conversions of option values that the file readers share (layout trees,
// widget properties, scenes, node timelines, triggers): file values are cut or
// clamped to what the widgets take, never converted out of range.
namespace vela::extension::reader_values {

inline DictionaryHelper* dic()
{
    return DictionaryHelper::shareHelper();
}

inline bool has(const rapidjson::Value& options, const char* key)
{
    return dic()->checkObjectExist_json(options, key);
}

// The widget as the class a setter needs; null (and a log line naming the setter) for another class.
template <typename T, typename W>
T* as(W* widget, const char* setter)
{
    auto* typed = dynamic_cast<T*>(widget);
    if (!typed) {
        VLLog("%s got a widget of another class", setter);
    }
    return typed;
}

// The low 8 bits, as colour channels and opacities are applied.
inline uint8_t byteOf(int value)
{
    return static_cast<uint8_t>(value & 0xff);
}

// A file number as an enumeration running from 0 to last; a number out of
// that range (no value of the enumeration) reads as 0.
template <class E>
E enumOf(int value, E last)
{
    return static_cast<E>(value >= 0 && value <= static_cast<int>(last) ? value : 0);
}

// A decimal text as an int; numbers beyond the int range clamp, no number reads as 0.
inline int textToInt(const char* text)
{
    if (!text) {
        return 0;
    }
    const long long number = std::strtoll(text, nullptr, 10);
    return number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : static_cast<int>(number);
}

// A decimal text as a float; "nan" and no number read as 0, numbers beyond
// the float range (and the infinities) clamp to the largest finite float.
inline float textToFloat(const char* text)
{
    const double number = text ? std::strtod(text, nullptr) : 0.0;
    if (std::isnan(number)) {
        return 0.0f;
    }
    return number > FLT_MAX ? FLT_MAX : number < -FLT_MAX ? -FLT_MAX : static_cast<float>(number);
}

// The option keys of a colour's three channels.
struct ColorKeys {
    const char* r;
    const char* g;
    const char* b;
};
inline constexpr ColorKeys kColorKeys{"colorR", "colorG", "colorB"};
inline constexpr ColorKeys kTextColorKeys{"textColorR", "textColorG", "textColorB"};
inline constexpr ColorKeys kBackGroundColorKeys{"bgColorR", "bgColorG", "bgColorB"};
inline constexpr ColorKeys kBackGroundStartColorKeys{"bgStartColorR", "bgStartColorG", "bgStartColorB"};
inline constexpr ColorKeys kBackGroundEndColorKeys{"bgEndColorR", "bgEndColorG", "bgEndColorB"};

// A colour of three integer options, each channel its low 8 bits; a channel
// that is no integer in the options (a missing one too) takes its default.
inline vlColor3B colorOf(const rapidjson::Value& options, const ColorKeys& keys, vlColor3B defaults)
{
    return vlc3(byteOf(dic()->getIntValue_json(options, keys.r, defaults.r)),
                byteOf(dic()->getIntValue_json(options, keys.g, defaults.g)),
                byteOf(dic()->getIntValue_json(options, keys.b, defaults.b)));
}

// A colour as the built-in setters read it: a channel missing from the
// options counts as 255, one that is there but no integer as 0.
inline vlColor3B colorOrWhiteOf(const rapidjson::Value& options, const ColorKeys& keys)
{
    const auto missing = [&](const char* key) -> uint8_t { return has(options, key) ? 0 : 255; };
    return colorOf(options, keys, vlc3(missing(keys.r), missing(keys.g), missing(keys.b)));
}

// Sets the channel of color that a binary key names (its low 8 bits); false for another key.
inline bool colorKey(const std::string& key, const std::string& value, const ColorKeys& keys, vlColor3B& color)
{
    uint8_t* channel = key == keys.r ? &color.r : key == keys.g ? &color.g : key == keys.b ? &color.b : nullptr;
    if (channel) {
        *channel = byteOf(textToInt(value.c_str()));
    }
    return channel != nullptr;
}

// Two float options (default 0) as a size.
inline VLSize sizeOf(const rapidjson::Value& options, const char* width, const char* height)
{
    return VLSize(dic()->getFloatValue_json(options, width), dic()->getFloatValue_json(options, height));
}

// The text area size (when both keys are there) and the alignments (when
// there) of a label or text field.
template <class W>
void applyTextArea(W* widget, const rapidjson::Value& options)
{
    if (has(options, "areaWidth") && has(options, "areaHeight")) {
        widget->setTextAreaSize(sizeOf(options, "areaWidth", "areaHeight"));
    }
    if (has(options, "hAlignment")) {
        widget->setTextHorizontalAlignment(
            enumOf(dic()->getIntValue_json(options, "hAlignment"), kVLTextAlignmentRight));
    }
    if (has(options, "vAlignment")) {
        widget->setTextVerticalAlignment(
            enumOf(dic()->getIntValue_json(options, "vAlignment"), kVLVerticalTextAlignmentBottom));
    }
}

// A text the widget needs: the empty text when missing or null.
inline const char* textOf(const rapidjson::Value& options, const char* key)
{
    return DictionaryHelper::shareHelper()->getStringValue_json(options, key, "");
}

// A number truncated toward zero, clamped to the int range; NaN reads as 0.
inline int clampedInt(double value)
{
    if (!(value > -2147483648.0)) {
        return std::isnan(value) ? 0 : INT32_MIN;
    }
    return value >= 2147483648.0 ? INT32_MAX : static_cast<int>(value);
}

inline int truncatedInt(float value)
{
    return clampedInt(value);
}

// A decimal text as a number, as above; def where there is no text.
inline int intOfText(const char* text, int def)
{
    return text != nullptr ? textToInt(text) : def;
}

inline float floatOfText(const char* text, float def)
{
    return text != nullptr ? textToFloat(text) : def;
}

// A float option truncated toward zero, clamped to the int range.
inline int truncated(const rapidjson::Value& options, const char* key)
{
    return truncatedInt(DictionaryHelper::shareHelper()->getFloatValue_json(options, key));
}

// The cap insets of JSON options ("capInsetsX", "Y", "Width", "Height");
// a missing width or height takes sizeDefault.
inline VLRect capInsetsOf(const rapidjson::Value& options, float sizeDefault = 0.0f)
{
    return VLRect(dic()->getFloatValue_json(options, "capInsetsX"), dic()->getFloatValue_json(options, "capInsetsY"),
                  dic()->getFloatValue_json(options, "capInsetsWidth", sizeDefault),
                  dic()->getFloatValue_json(options, "capInsetsHeight", sizeDefault));
}

// Sets the field of insets that a binary cap-inset key names; false for another key.
inline bool capInsetKey(const std::string& key, const std::string& value, VLRect& insets)
{
    float* field = key == "capInsetsX"        ? &insets.origin.x
                   : key == "capInsetsY"      ? &insets.origin.y
                   : key == "capInsetsWidth"  ? &insets.size.width
                   : key == "capInsetsHeight" ? &insets.size.height
                                              : nullptr;
    if (field) {
        *field = textToFloat(value.c_str());
    }
    return field != nullptr;
}

}  // namespace vela::extension::reader_values
