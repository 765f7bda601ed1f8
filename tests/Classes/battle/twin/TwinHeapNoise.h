#pragma once

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

// Blocks of many sizes, every other one freed in a shuffled order and the
// rest kept until the end, so that the holes between them are handed out
// again in an order of their own: a battle built afterwards lies in another
// address order than in a fresh process.
class TwinHeapNoise {
public:
    explicit TwinHeapNoise(unsigned int seed)
    {
        std::minstd_rand noise(seed + 1);
        std::vector<void*> blocks;
        for (size_t size = 16; size <= 4096; size += 16) {
            for (unsigned int count = 16 + noise() % 32; count > 0; --count) {
                blocks.push_back(std::malloc(size));
            }
        }
        std::shuffle(blocks.begin(), blocks.end(), noise);
        for (size_t i = 0; i < blocks.size(); ++i) {
            if (i % 2) {
                std::free(blocks[i]);
            } else {
                kept.push_back(blocks[i]);
            }
        }
    }
    ~TwinHeapNoise()
    {
        for (void* block : kept) {
            std::free(block);
        }
    }
    TwinHeapNoise(const TwinHeapNoise&) = delete;
    TwinHeapNoise& operator=(const TwinHeapNoise&) = delete;

private:
    std::vector<void*> kept;
};
