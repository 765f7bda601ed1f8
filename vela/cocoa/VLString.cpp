/*
 * Wraps a std::string as a counted object. The factories build the text from a string, a format or
 * raw bytes and return it autoreleased; the number readers hand its C string to the C library.
 */
#include "cocoa/VLString.h"

#include "cocoa/VLDataVisitor.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace vela {

namespace {
constexpr size_t kFormatBufferSize = 100 * 1024;
}

VLString::VLString() = default;

VLString::VLString(const char* text) : text(text) {}

VLString::VLString(const std::string& text) : text(text) {}

VLString::VLString(std::string&& text) : text(std::move(text)) {}

VLString::VLString(const VLString& other) : VLObject(other), text(other.text) {}

VLString::~VLString() = default;

VLString* VLString::create(const std::string& text)
{
    VLString* string = new VLString(text);
    string->autorelease();
    return string;
}

VLString* VLString::createWithFormat(const char* format, ...)
{
    // Starts out empty: if formatting finds no buffer, the caller still gets this string, not
    // null.
    VLString* string = create("");
    va_list args;
    va_start(args, format);
    string->initWithFormatAndValist(format, args);
    va_end(args);
    return string;
}

VLString* VLString::createWithData(const unsigned char* bytes, unsigned long length)
{
    if (!bytes) {
        return nullptr;
    }
    // The extra byte holds a terminator, so data without a zero byte ends at length: the 3 bytes
    // "abc" take a buffer of 4.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[length + 1]);
    if (!buffer) {
        return nullptr;
    }
    std::memcpy(buffer.get(), bytes, length);
    buffer[length] = '\0';
    return create(buffer.get());
}

bool VLString::initWithFormatAndValist(const char* format, va_list args)
{
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kFormatBufferSize]);
    if (!buffer) {
        return false;
    }
    // Formatting goes to a separate buffer, so an argument may point into this string's own text.
    std::vsnprintf(buffer.get(), kFormatBufferSize, format, args);
    text = buffer.get();
    return true;
}

int VLString::intValue() const
{
    return text.empty() ? 0 : std::atoi(text.c_str());
}

unsigned int VLString::uintValue() const
{
    // Parsed as a signed int and then converted, so "-1" gives 4294967295.
    return text.empty() ? 0 : static_cast<unsigned int>(std::atoi(text.c_str()));
}

float VLString::floatValue() const
{
    return text.empty() ? 0.0f : static_cast<float>(std::atof(text.c_str()));
}

double VLString::doubleValue() const
{
    return text.empty() ? 0.0 : std::atof(text.c_str());
}

bool VLString::boolValue() const
{
    // The comparison is exact, so "False" and "0.0" count as true.
    return !(text.empty() || text == "0" || text == "false");
}

int VLString::compare(const char* s) const
{
    return std::strcmp(text.c_str(), s);
}

bool VLString::isEqual(const VLObject* object)
{
    const VLString* other = dynamic_cast<const VLString*>(object);
    return other && other->text == text;
}

VLObject* VLString::copyWithZone(VLZone*)
{
    return new VLString(getCString());
}

void VLString::acceptVisitor(VLDataVisitor& visitor)
{
    visitor.visit(this);
}

}  // namespace vela
