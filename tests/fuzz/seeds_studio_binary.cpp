// Seeds: the test armature as a binary export, stored and compressed.
#include "ArmatureFixtures.h"
#include "StudioBinaryWriter.h"

#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    rapidjson::Document document;
    document.Parse(vela::test::kArmatureJson);
    const std::string dir = argv[1];
    std::ofstream(dir + "/stored.csb", std::ios::binary) << vela::test::StudioBinaryWriter().write(document, false);
    std::ofstream(dir + "/packed.csb", std::ios::binary) << vela::test::StudioBinaryWriter().write(document, true);
    return 0;
}
