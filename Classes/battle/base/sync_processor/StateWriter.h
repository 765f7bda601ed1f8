#pragma once

#include <cstdint>
#include <string>

// The logic state of one step, as a hash and, when asked, as text. Every
// participant writes its fields in a fixed order; the hash (64-bit FNV-1a)
// runs over the fields' bit patterns, so two clients that agree on the hash
// agree on every bit. The text, written only when two hashes differ, lists
// the same fields one per line, so a desync is found with a diff. Ids and
// pointers never go in: they differ between processes.
class CStateWriter {
public:
    // With a text, every field is also appended to it as "name=value".
    explicit CStateWriter(std::string* text = nullptr) : text(text) {}

    // Starts the block of one participant. Its name and its place go into
    // the hash too: a participant without fields still changes it, and a
    // field cannot slide from one block into the next unnoticed.
    void section(const char* name);
    void field(const char* name, int64_t value);
    void field(const char* name, uint64_t value);
    void field(const char* name, int value) { field(name, static_cast<int64_t>(value)); }
    void field(const char* name, unsigned int value) { field(name, static_cast<uint64_t>(value)); }
    void field(const char* name, bool value) { field(name, static_cast<uint64_t>(value ? 1 : 0)); }
    void field(const char* name, double value);
    void field(const char* name, float value);

    uint64_t hash() const { return value; }

private:
    void mix(const void* bytes, size_t count);
    void line(const char* name, const std::string& shown);

    uint64_t value = 0xcbf29ce484222325ull;
    uint64_t sections = 0;
    std::string* text;
};

// Writes a state's text to `path`, whole or not at all (a temporary file
// beside it, renamed over it); false when it cannot.
bool writeStateText(const std::string& path, const std::string& text);
