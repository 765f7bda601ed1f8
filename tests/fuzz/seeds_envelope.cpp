// Seeds for fuzz_envelope: server frames of the kinds the connection meets.
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    const std::vector<std::string> seeds = {
        std::string("\x08\x01\x12\x02\x08\x01\x18\x01", 8),      // login reply with an order
        std::string("\x08\xa5\x9c\x01", 4),                      // 20005, no body
        std::string("\x08\x02\x12\x00", 4),                      // empty body
        std::string("\x08\xff\xff\xff\xff\x0f\x12\x01\x00", 9),  // id -1
        std::string("\x12\x03\x61\x62\x63", 5),                  // no id
        std::string("\x08\x01\x22\x02\x01\x02\x18\x05", 8),      // a field the schema does not name
    };
    for (size_t i = 0; i < seeds.size(); ++i) {
        std::ofstream(std::string(argv[1]) + "/seed-" + std::to_string(i), std::ios::binary) << seeds[i];
    }
    return 0;
}
