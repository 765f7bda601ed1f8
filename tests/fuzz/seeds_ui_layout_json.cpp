// Seeds for fuzz_ui_layout_json: the test layout with and without animations,
// a generated one and an old-format file.
#include "UILayoutFixtures.h"

#include <fstream>
#include <string>

// Writes four layouts into the folder named by the single argument, three from the shared fixtures
// and one spelled out here. Any other argument count returns 2 before a file is opened.
int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    const std::string dir = argv[1];
    std::ofstream(dir + "/sample.json", std::ios::binary) << vela::test::sampleLayoutJson();
    std::ofstream(dir + "/animated.json", std::ios::binary) << vela::test::animatedLayoutJson();
    std::ofstream(dir + "/many.json", std::ios::binary) << vela::test::manyWidgetsLayout(30);
    // Line breaks inside the raw string fall between JSON tokens, so they are plain whitespace.
    // The itemWidth of 0 confronts a reader with an atlas cell that has no width.
    std::ofstream(dir + "/old.json", std::ios::binary)
        << R"({"designWidth": 100, "designHeight": 80, "widgetTree": {"classname": "DragPanel", "options":
              {"innerWidth": 200, "direction": 1}, "children": [{"classname": "TextButton", "options":
              {"text": "a", "scale9Enable": true, "scale9Width": 9}}, {"classname": "LabelAtlas", "options":
              {"stringValue": "1", "charMapFile": "x.png", "itemWidth": 0, "itemHeight": 2,
              "startCharMap": "0"}}]}, "animation": {"actionlist": []}})";
    return 0;
}
