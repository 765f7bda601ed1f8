// Seeds for fuzz_lua_chunk: plain source, a well-formed encrypted chunk under
// the target's key and prefix, a short one and a prefix alone.
#include "xxtea/xxtea.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    const std::string plain = "local t = { a = 1 } return function(x) return t.a + x end";
    unsigned int length = 0;
    unsigned char* body =
        xxtea_encrypt(reinterpret_cast<const unsigned char*>(plain.data()), static_cast<unsigned int>(plain.size()),
                      reinterpret_cast<const unsigned char*>("fuzz-key-0123456"), 16, &length);
    const std::vector<std::string> seeds = {
        plain, "VLSIGN" + std::string(reinterpret_cast<char*>(body), length), "VLS", "VLSIGN", "VLSIGNabcd",
    };
    std::free(body);
    for (size_t i = 0; i < seeds.size(); ++i) {
        std::ofstream(std::string(argv[1]) + "/seed-" + std::to_string(i), std::ios::binary) << seeds[i];
    }
    return 0;
}
