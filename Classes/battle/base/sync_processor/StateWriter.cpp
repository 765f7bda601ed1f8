/*
 * Folds every value into a running 64-bit hash and, when a text was given, appends a readable line
 * for the same value. The hash depends on the order of the calls, so a caller must write its
 * fields in a fixed order. writeStateText then puts a finished text on disk.
 */
#include "battle/base/sync_processor/StateWriter.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

void CStateWriter::mix(const void* bytes, size_t count)
{
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < count; ++i) {
        // The xor comes before the multiplication, as FNV-1a has it; swapped, the two give other
        // hashes.
        value ^= p[i];
        value *= 0x100000001b3ull;
    }
}

void CStateWriter::line(const char* name, const std::string& shown)
{
    if (text) {
        text->append(name).append("=").append(shown).append("\n");
    }
}

void CStateWriter::section(const char* name)
{
    const uint64_t index = sections++;
    mix(&index, sizeof index);
    mix(name, std::strlen(name) + 1);  // with its terminator: names cannot run together
    if (text) {
        text->append("[").append(name).append("]\n");
    }
}

void CStateWriter::field(const char* name, int64_t v)
{
    mix(&v, sizeof v);
    if (text) {
        line(name, std::to_string(v));
    }
}

void CStateWriter::field(const char* name, uint64_t v)
{
    mix(&v, sizeof v);
    if (text) {
        line(name, std::to_string(v));
    }
}

void CStateWriter::field(const char* name, double v)
{
    uint64_t pattern;
    // The bits are hashed, not the value, so 0.0 and -0.0 count as different; memcpy reads them
    // without breaking the aliasing rules.
    std::memcpy(&pattern, &v, sizeof pattern);
    mix(&pattern, sizeof pattern);
    if (text) {
        // The exact value and its bits: two texts that differ only in the
        // last bit still differ.
        char shown[64];
        std::snprintf(shown, sizeof shown, "%.17g (%016" PRIx64 ")", v, pattern);
        line(name, shown);
    }
}

void CStateWriter::field(const char* name, float v)
{
    uint32_t pattern;
    std::memcpy(&pattern, &v, sizeof pattern);
    mix(&pattern, sizeof pattern);
    if (text) {
        char shown[48];
        std::snprintf(shown, sizeof shown, "%.9g (%08" PRIx32 ")", static_cast<double>(v), pattern);
        line(name, shown);
    }
}

bool writeStateText(const std::string& path, const std::string& text)
{
    // The standard library's rename replaces the target in one step.
    const std::string temporary = path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    bool written = false;
    if (file != nullptr) {
        written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        // fclose stands on the left so that it runs even after a short write. It can fail itself,
        // when buffered bytes do not reach the file.
        written = std::fclose(file) == 0 && written;
        written = written && std::rename(temporary.c_str(), path.c_str()) == 0;
    }
    if (!written) {
        // Clears away a partial file; the target keeps whatever it held before.
        std::remove(temporary.c_str());
    }
    return written;
}
