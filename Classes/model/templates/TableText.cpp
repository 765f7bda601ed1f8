#include "model/templates/TableText.h"

#include <cstring>

namespace {

// Four times the room a row is sure of: a window's bytes are moved at most
// once in three reads.
constexpr size_t kRoom = 4 * TableText::kAhead;

}  // namespace

TableText::TableText(DataFileReader& file) : file(file), room(new char[kRoom + 1])
{
    fill();
}

char* TableText::ahead(char* at)
{
    const size_t from = static_cast<size_t>(at - room.get());
    if (exhausted || filled - from >= kAhead) {
        return at;
    }
    std::memmove(room.get(), at, filled - from);
    filled -= from;
    fill();
    return room.get();
}

void TableText::fill()
{
    const unsigned long got = file.read(room.get() + filled, kRoom - filled);
    filled += got;
    exhausted = filled < kRoom;
    room[filled] = '\0';
}
