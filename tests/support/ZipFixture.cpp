/*
 * Builds a zip through minizip, passing each entry through open, write and close on one shared
 * handle. The entry's kind picks its Unix mode and whether minizip works out the CRC or is given
 * one. After a failed entry the rest are skipped, but the archive is still closed.
 */
#include "ZipFixture.h"

#include <minizip/zip.h>
#include <sys/stat.h>
#include <zlib.h>

namespace vela::test {

namespace {

constexpr uLong kWrongCrc = 0x12345678;
// "Version made by": Unix, so the external attributes are modes.
constexpr uLong kMadeOnUnix = (3 << 8) | 20;

unsigned long modeOf(ZipEntry::Kind kind)
{
    switch (kind) {
    case ZipEntry::kFolder:
        return S_IFDIR | 0755;
    case ZipEntry::kLink:
        return S_IFLNK | 0777;
    default:
        return S_IFREG | 0644;
    }
}

bool writeEntry(zipFile zip, const ZipEntry& entry)
{
    zip_fileinfo info{};
    // The mode goes in the high 16 bits: a plain file's 0100644 is 0x81A4, kept as 0x81A40000.
    info.external_fa = modeOf(entry.kind) << 16;
    // A raw entry takes its CRC and uncompressed size from the caller at close, which lets them
    // disagree with the content.
    const bool raw = entry.kind == ZipEntry::kBadCrc || entry.kind == ZipEntry::kOverstated;
    if (zipOpenNewFileInZip4(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, raw ? 0 : Z_DEFLATED,
                             raw ? 0 : Z_DEFAULT_COMPRESSION, raw ? 1 : 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr,
                             0, kMadeOnUnix, 0) != ZIP_OK) {
        return false;
    }
    const bool written =
        zipWriteInFileInZip(zip, entry.content.data(), static_cast<unsigned>(entry.content.size())) == ZIP_OK;
    if (!raw) {
        // Closing comes first in the condition so that it runs even after a failed write.
        return zipCloseFileInZip(zip) == ZIP_OK && written;
    }
    const uint64_t declared = entry.kind == ZipEntry::kOverstated ? entry.declaredSize : entry.content.size();
    return zipCloseFileInZipRaw64(zip, declared, kWrongCrc) == ZIP_OK && written;
}

}  // namespace

bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries)
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr) {
        return false;
    }
    bool ok = true;
    for (const ZipEntry& entry : entries) {
        ok = ok && writeEntry(zip, entry);
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

}  // namespace vela::test
