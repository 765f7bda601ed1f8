// Seeds for fuzz_bound_api: programs of calls long enough to build objects
// and use them later in the same input (up to the driver's 256 calls), from
// a fixed generator so that every run starts from the same corpus.
#include <fstream>
#include <random>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    std::mt19937 generator(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    int index = 0;
    for (size_t size : {512, 1024, 2048, 4096, 8192}) {
        for (int copy = 0; copy < 2; ++copy) {
            std::string seed(size, '\0');
            for (char& b : seed) {
                b = static_cast<char>(byte(generator));
            }
            std::ofstream(std::string(argv[1]) + "/seed-" + std::to_string(index++), std::ios::binary) << seed;
        }
    }
    return 0;
}
