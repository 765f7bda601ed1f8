// Seeds for fuzz_inflate: one valid input per entry point, led by the byte
// that selects it.
#include <zlib.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Compresses in one call. With windowBits 15 zlib writes its own wrapper, and adding 16, giving
// 31, selects a gzip one.
std::string deflateText(const std::string& plain, int windowBits)
{
    z_stream stream = {};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound must follow deflateInit2, as it depends on the chosen settings. Room for the
    // whole result lets a single Z_FINISH call end the stream.
    std::string out(deflateBound(&stream, plain.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // Drops the unused tail, which would otherwise follow the stream as zero bytes.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Builds a 16-byte header, then a zlib stream. The signature must hold at least four characters.
std::string vlzFile(const char* signature, uint16_t version, const std::string& plain)
{
    const auto length = static_cast<uint32_t>(plain.size());
    std::string file(signature, 4);
    file += {0, 0, static_cast<char>(version >> 8), static_cast<char>(version), 0, 0, 0, 0};
    // The plain length goes high byte first, so the 75 bytes used below become 0, 0, 0, 75.
    file += {static_cast<char>(length >> 24), static_cast<char>(length >> 16), static_cast<char>(length >> 8),
             static_cast<char>(length)};
    return file + deflateText(plain, 15);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    const std::string plain = "tile layer 0 1 2 3 4 5 6 7 8 9 tile layer 0 1 2 3 4 5 6 7 8 9 and more text";
    // The first byte selects the entry point in its low bits. The third seed also sets 2 from bit
    // 3 up: 1 | (2 << 3) = 17.
    const std::vector<std::string> seeds = {
        std::string(1, 0) + deflateText(plain, 15),
        std::string(1, 0) + deflateText(plain, 31),
        std::string(1, 1 | (2 << 3)) + deflateText(plain, 31),
        std::string(1, 2) + vlzFile("VLZ!", 2, plain),
        std::string(1, 3) + vlzFile("VLZp", 0, plain),
        std::string(1, 4) + deflateText(plain, 31),
        std::string(1, 5) + vlzFile("VLZ!", 0, plain),
    };
    for (size_t i = 0; i < seeds.size(); ++i) {
        std::ofstream(std::string(argv[1]) + "/seed-" + std::to_string(i), std::ios::binary) << seeds[i];
    }
    return 0;
}
