// Seeds for fuzz_armature_json: the test armatures, and an old-version file.
#include "ArmatureFixtures.h"

#include <fstream>
#include <string>

// Writes two armature fixtures and one hand-written version 0.2 document into the directory given
// as the sole argument. That directory must already exist, since ofstream creates files but not
// folders, and a wrong argument count returns 2 before anything is written.
int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    const std::string dir = argv[1];
    std::ofstream(dir + "/hero.json", std::ios::binary) << vela::test::kArmatureJson;
    std::ofstream(dir + "/rig.json", std::ios::binary) << vela::test::kRigJson;
    std::ofstream(dir + "/old.json", std::ios::binary)
        << R"({"armature_data": [{"version": 0.2, "name": "old", "bone_data": [[{"a": 1}]]}],
              "animation_data": [{"name": "old", "mov_data": [{"name": "m", "mov_bone_data": [{"name": "b",
              "frame_data": [{"dr": 2, "kX": 3}, {"dr": 1, "kX": -3}]}]}]}], "config_file_path": ["a.png", 5]})";
    return 0;
}
