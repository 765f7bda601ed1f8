#pragma once

#include "utils/DataFileReader.h"

#include <cstddef>
#include <memory>

// The text of a table file read a window at a time for streamTemplateRows,
// so that the text never stands in memory whole and the window's bytes are
// still in the caches when they are descrambled and parsed: from any point,
// at least kAhead bytes of the text, or all that is left of it, stand in
// the window, with a NUL after them.
class TableText {
public:
    // Room for the longest row that is sure to parse; a longer one may not
    // fit, and the file is then read whole.
    static constexpr size_t kAhead = 32 * 1024;

    // Reads the first window of `file`, which is open.
    explicit TableText(DataFileReader& file);

    // The text's first byte.
    char* start() { return room.get(); }
    // Nothing to read: the text is empty or starts with a NUL byte.
    bool blank() const { return filled == 0 || room[0] == '\0'; }
    // Where `at` stands once the window holds at least kAhead bytes from it
    // on, or the rest of the text: the bytes before it may have gone.
    char* ahead(char* at);
    // Whether `at` is the end of the whole text.
    bool atEnd(const char* at) const { return at == room.get() + filled && exhausted; }

private:
    void fill();

    DataFileReader& file;
    const std::unique_ptr<char[]> room;
    size_t filled = 0;
    bool exhausted = false;
};
