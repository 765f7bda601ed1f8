/*
 * Reads a file in pieces, carrying the running offset so that each piece is descrambled in step
 * with the key.
 */
#include "utils/DataFileReader.h"

#include "utils/DataFileMisses.h"
#include "utils/FileIOUtil.h"

#include "platform/VLFileUtils.h"

#include <algorithm>

DataFileReader::DataFileReader(const std::string& path)
    : file(vela::VLFileUtils::sharedFileUtils()->openFile(path.c_str(), &length))
{
    if (!file.isOpen()) {
        DataFileMisses::note(path);
    }
}

unsigned long DataFileReader::read(char* into, unsigned long count)
{
    // No further than the size found at the start, as a whole read goes.
    const unsigned long got = file.read(reinterpret_cast<unsigned char*>(into), std::min(count, length - offset));
    if (got > 0 && FileIOUtil::m_bFileIsSecret) {
        // Uses the offset before it advances: with a 3-byte key, a piece starting at byte 4096
        // begins at key byte 1.
        FileIOUtil::encode(FileIOUtil::m_sPassword.c_str(), into, static_cast<unsigned int>(got), offset);
    }
    offset += got;
    return got;
}
