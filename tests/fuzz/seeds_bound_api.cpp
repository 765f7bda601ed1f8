// Seeds for fuzz_bound_api: programs of calls long enough to build objects
// and use them later in the same input (up to the driver's 256 calls), from
// a fixed generator so that every run starts from the same corpus, and one
// written call by call where a script's objects are held by the engine alone.
#include <fstream>
#include <random>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    // A node whose update the script scheduled, held by the scheduler alone
    // once the frame ends, then unscheduled and scheduled again; and a layer
    // given a touch handler and touches. Calls named by 255 255 and their index in
    // the driver's list: 0 VLNode.create, 1 scheduleUpdateWithPriorityLua, 2
    // unscheduleUpdate, 3 VLLayer.create, 4 registerScriptTouchHandler, 5
    // setTouchEnabled. A call: a byte that does not end the frame (not a
    // multiple of 16), 255 255, the index, who the first argument is (0 the
    // class, 1 a kept object, then its slot), the count of arguments after
    // it, the arguments (10 a function, 2 a small number, 1 a boolean).
    const std::string engineHeld = {
        1,      '\xff', '\xff', 0, 0, 0,                // node = VLNode:create() (slot 1)
        1,      '\xff', '\xff', 1, 1, 0, 2,  10, 2, 7,  // node:scheduleUpdateWithPriorityLua(function, -121)
        16,                                             // the frame ends: the scheduler holds the node alone
        '\xff', '\xff', 2,      1, 0, 0,                // node:unscheduleUpdate()
        1,      '\xff', '\xff', 0, 0, 0,                // another node (slot 2)
        1,      '\xff', '\xff', 1, 1, 1, 2,  10, 2, 7,  // scheduled
        16,                                             // held by the scheduler alone
        '\xff', '\xff', 1,      1, 1, 2, 10, 2,  9,     // scheduled again
        1,      '\xff', '\xff', 3, 0, 0,                // layer = VLLayer:create() (slot 3)
        1,      '\xff', '\xff', 4, 1, 2, 1,  10,        // layer:registerScriptTouchHandler(function)
        1,      '\xff', '\xff', 5, 1, 2, 1,  1,  0,     // layer:setTouchEnabled(true)
        16,     '\xff', '\xff', 5, 1, 2, 1,  1,  1,     // the frame ends; layer:setTouchEnabled(false)
    };
    std::ofstream(std::string(argv[1]) + "/seed-engine-held", std::ios::binary) << engineHeld;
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
