// Seeds for fuzz_ui_layout_binary: the test layout as a binary export, stored
// and compressed, and with its animations.
#include "StudioBinaryWriter.h"
#include "UILayoutFixtures.h"

#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    rapidjson::Document document;
    document.Parse(vela::test::sampleLayoutJson().c_str());
    const std::string dir = argv[1];
    std::ofstream(dir + "/stored.csb", std::ios::binary) << vela::test::StudioBinaryWriter().write(document, false);
    std::ofstream(dir + "/packed.csb", std::ios::binary) << vela::test::StudioBinaryWriter().write(document, true);
    rapidjson::Document animated;
    animated.Parse(vela::test::animatedLayoutJson().c_str());
    std::ofstream(dir + "/animated.csb", std::ios::binary) << vela::test::StudioBinaryWriter().write(animated, true);
    return 0;
}
