/*
 * Reads a file through a descriptor that exactly one reader owns and closes.
 */
#include "platform/VLFileReader.h"

#include <cerrno>
#include <unistd.h>
#include <utility>

namespace vela {

// Leaving -1 behind keeps the moved-from reader from closing the descriptor too.
VLFileReader::VLFileReader(VLFileReader&& other) noexcept : fd(std::exchange(other.fd, -1)) {}

VLFileReader& VLFileReader::operator=(VLFileReader&& other) noexcept
{
    if (this != &other) {
        close();
        fd = std::exchange(other.fd, -1);
    }
    return *this;
}

VLFileReader::~VLFileReader()
{
    close();
}

unsigned long VLFileReader::read(unsigned char* into, unsigned long count)
{
    unsigned long total = 0;
    while (isOpen() && total < count) {
        // read(2) may return fewer bytes than asked, hence the loop.
        const ssize_t got = ::read(fd, into + total, count - total);
        // A signal interrupted the call before any data came; try again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        total += static_cast<unsigned long>(got);
    }
    return total;
}

void VLFileReader::close()
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

}  // namespace vela
