#pragma once

#include <cstddef>
#include <string>

namespace vela {

class VLArray;
class VLDictionary;

// The XML property-list format, read into and written from the engine's
// containers.
//
// Reading: dict -> VLDictionary, array -> VLArray, and every leaf becomes a
// VLString: string as is, integer and real as their decimal text (a whole
// real such as 1.0 gives "1"), true/false as "1"/"0". Data, date and unknown
// kinds are left out. Malformed XML, a dictionary whose keys and values do
// not pair up, or a number that does not parse fails the whole read.
//
// Writing: VLDictionary -> dict, VLArray -> array, VLString -> string; any
// other object is left out. A tree read and written again keeps its shape,
// with numbers and flags stored as strings.
class VLPlist {
public:
    // New containers owned by the caller; null (and a log line) when the
    // bytes are not a property list with a top-level dict / array.
    static VLDictionary* createDictionary(const char* bytes, size_t length);
    // The bytes are read in one pass (VLPlistReader), so a read holds only
    // them and the values made from them.
    static VLArray* createArray(const char* bytes, size_t length);

    // The whole document for `dict`.
    static std::string serialize(VLDictionary* dict);
};

}  // namespace vela
