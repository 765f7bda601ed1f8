/*
 * Creates the autoreleased placeholder node and releases its embedded root on destruction.
 */
#include "VLBReader/VLBFile.h"

namespace vela::extension {

VLBFile* VLBFile::create()
{
    auto* file = new VLBFile();
    return vlAutoreleasedIfInit(file, file->init());
}

VLBFile::~VLBFile()
{
    vlReleaseNull(fileNode);
}

}  // namespace vela::extension
