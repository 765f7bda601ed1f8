#pragma once

#include <cctype>
#include <cstdint>

namespace vela {

// Type identity for the script bindings: each implementer returns a hash of
// its run-time type name, so scripts can tell engine classes apart.
class TypeInfo {
public:
    virtual long getClassTypeInfo() = 0;

protected:
    ~TypeInfo() = default;
};

// 32-bit hash of a type name: h = (h * 16777619) ^ toupper(c) per character.
inline long typeInfoHash(const char* name)
{
    uint32_t hash = 0;
    for (const char* p = name; *p != '\0'; ++p) {
        hash = (hash * 16777619u) ^ static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(*p)));
    }
    return static_cast<long>(hash);
}

}  // namespace vela
