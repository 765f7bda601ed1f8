// Seeds for fuzz_zip: a sound package with folders, one with a wrong CRC,
// one whose entry overstates its size, one that tries to leave its folder
// and one holding a symbolic link.
#include "ZipFixture.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    using vela::test::ZipEntry;
    const std::vector<std::vector<ZipEntry>> packages = {
        {{"a/", "", ZipEntry::kFolder}, {"a/b.txt", "bytes of b"}, {"top.txt", std::string(3000, 't')}},
        {{"damaged.txt", "bytes whose CRC is wrong", ZipEntry::kBadCrc}},
        {{"overstated.txt", "short", ZipEntry::kOverstated, 5000}},
        {{"../outside/x", "escaped"}, {"a\\..\\x", "backslashes"}},
        {{"link", "../outside", ZipEntry::kLink}, {"link/x", "through the link"}},
    };
    for (size_t i = 0; i < packages.size(); ++i) {
        if (!vela::test::writeZip(std::string(argv[1]) + "/seed-" + std::to_string(i) + ".zip", packages[i])) {
            return 1;
        }
    }
    return 0;
}
