#pragma once

#include "cocoa/VLObject.h"

#include <cstdarg>
#include <string>

namespace vela {

// A reference-counted byte string with numeric conversions; equal by value.
class VLString : public VLObject {
public:
    VLString();
    explicit VLString(const char* text);
    explicit VLString(const std::string& text);
    // Takes the text's buffer over: a long text is not copied.
    explicit VLString(std::string&& text);
    VLString(const VLString& other);
    ~VLString() override;

    // Autoreleased.
    static VLString* create(const std::string& text);
    // printf formatting, cut at 102399 bytes.
    static VLString* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // The n bytes up to the first zero byte; null for null bytes.
    static VLString* createWithData(const unsigned char* bytes, unsigned long length);
    // The file's bytes up to the first zero byte; null when it cannot be read.
    // Defined with the file utilities (platform/VLContainerFiles.cpp).
    static VLString* createWithContentsOfFile(const std::string& path);

    // Replaces the text; false (text unchanged) when no buffer is available.
    bool initWithFormatAndValist(const char* format, va_list args) __attribute__((format(printf, 2, 0)));

    const char* getCString() const { return text.c_str(); }
    unsigned int length() const { return static_cast<unsigned int>(text.size()); }

    // The C library's conversions; 0 (false) for an empty text.
    int intValue() const;
    unsigned int uintValue() const;
    float floatValue() const;
    double doubleValue() const;
    // False for "", "0" and "false" only.
    bool boolValue() const;
    // strcmp with s.
    int compare(const char* s) const;

    bool isEqual(const VLObject* object) override;
    VLObject* copyWithZone(VLZone* zone) override;
    void acceptVisitor(VLDataVisitor& visitor) override;

private:
    std::string text;
};

}  // namespace vela
