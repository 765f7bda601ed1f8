// Seeds for fuzz_armature_xml: the test armature as XML.
#include "ArmatureFixtures.h"

#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    std::ofstream(std::string(argv[1]) + "/hero.xml", std::ios::binary) << vela::test::kArmatureXml;
    return 0;
}
