/*
 * Converts UTF-8 text to zero-terminated UTF-16 and trims or searches the resulting units. Raw
 * arrays carry no length, so their helpers scan to the first zero unit and need a terminated
 * array. The trim and search helpers go by the vector's size instead.
 */
#include "support/VLUTF8.h"

#include "platform/VLCommon.h"
#include "support/VLConvertUTF.h"

#include <cstring>
#include <memory>

namespace vela {

unsigned short* vl_utf8_to_utf16(const char* text, int* length)
{
    if (text == nullptr) {
        return nullptr;
    }
    // A UTF-8 text never needs more UTF-16 units than it has bytes.
    size_t bytes = std::strlen(text);
    // The trailing () zeroes the array, so the unit after the converted text is the terminator
    // that vl_wcslen looks for.
    std::unique_ptr<unsigned short[]> units(new unsigned short[bytes + 1]());
    char* out = reinterpret_cast<char*>(units.get());
    const UTF8* errorPos = nullptr;
    VL_RETURN_NULL_IF(!ConvertUTF8toWide(2, std::string_view(text, bytes), out, errorPos),
                      "malformed UTF-8 at byte %td of %zu", errorPos - reinterpret_cast<const UTF8*>(text), bytes);
    if (length != nullptr) {
        *length = vl_wcslen(units.get());
    }
    return units.release();
}

int vl_wcslen(const unsigned short* units)
{
    int count = 0;
    while (units[count] != 0) {
        ++count;
    }
    return count;
}

std::vector<unsigned short> vl_utf16_vec_from_utf16_str(const unsigned short* units)
{
    // The terminator is left out of the vector.
    return std::vector<unsigned short>(units, units + vl_wcslen(units));
}

bool isspace_unicode(unsigned short unit)
{
    return (unit >= 0x0009 && unit <= 0x000D) || unit == 0x0020 || unit == 0x0085 || unit == 0x00A0 || unit == 0x1680 ||
           (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 || unit == 0x2029 || unit == 0x202F || unit == 0x205F ||
           unit == 0x3000;
}

void vl_utf8_trim_ws(std::vector<unsigned short>* units)
{
    while (!units->empty() && isspace_unicode(units->back())) {
        units->pop_back();
    }
}

int vl_utf8_find_last_not_char(const std::vector<unsigned short>& units, unsigned short unit)
{
    // Signed, so an empty vector starts at -1 and skips the loop.
    for (int i = static_cast<int>(units.size()) - 1; i >= 0; --i) {
        if (units[i] != unit) {
            return i;
        }
    }
    return -1;
}

}  // namespace vela
