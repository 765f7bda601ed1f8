#pragma once

namespace vela {

// An open file read front to back in pieces (see VLFileUtils::openFile);
// closed when it goes. A reader made empty, or moved from, is not open and
// reads nothing.
class VLFileReader {
public:
    VLFileReader() = default;
    // Takes over the descriptor `fd`; a negative one leaves the reader not open.
    explicit VLFileReader(int fd) : fd(fd) {}
    VLFileReader(VLFileReader&& other) noexcept;
    VLFileReader& operator=(VLFileReader&& other) noexcept;
    VLFileReader(const VLFileReader&) = delete;
    VLFileReader& operator=(const VLFileReader&) = delete;
    ~VLFileReader();

    bool isOpen() const { return fd >= 0; }
    // Reads the next bytes into `into`, up to `count` of them: fewer only at
    // the file's end or on an error. Returns the count read.
    unsigned long read(unsigned char* into, unsigned long count);

private:
    void close();

    int fd = -1;
};

}  // namespace vela
