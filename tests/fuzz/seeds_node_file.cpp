// Seeds for fuzz_node_file: a node file with each node class, nesting and a timeline.
#include <fstream>
#include <string>

// Writes one JSON node file into the directory given as argument. Its tree and its action meet
// through actionTag: the position timeline names tag 2, the hero.png sprite, and the colour
// timeline names tag 1, the root.
int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    const std::string dir = argv[1];
    // The Button differs from its siblings: its tag is spelt actiontag and sits beside options,
    // not inside. One Node has both a fileName and children of its own, and the last position
    // frame, 20, equals the action's duration.
    std::ofstream(dir + "/scene.json", std::ios::binary) << R"({"textures": ["a.plist"], "texturesPng": ["a.png"],
        "nodeTree": {"classname": "Node", "options": {"x": 4, "y": 5, "visible": true, "actionTag": 1, "tag": 2,
            "scaleX": 2, "rotation": 30, "rotationSkewX": 5, "skewX": 1, "skewY": 2, "anchorPointX": 0,
            "ZOrder": 3, "opacity": 128, "colorR": 9},
          "children": [
            {"classname": "Sprite", "options": {"fileName": "hero.png", "flipX": true, "actionTag": 2}},
            {"classname": "Particle", "options": {"plistFile": "fire.plist", "actionTag": 3}},
            {"classname": "Node", "options": {"fileName": "other.json"}, "children": [
                {"classname": "Node", "options": {"visible": true}}]},
            {"classname": "Button", "actiontag": 4, "options": {}}]},
        "action": {"duration": 20, "timelines": [
            {"frameType": "PositionFrame", "actionTag": 2, "frames": [{"frameIndex": 0, "tween": true, "x": 0},
                                                                       {"frameIndex": 20, "x": 10}]},
            {"frameType": "ColorFrame", "actionTag": 1, "frames": [{"frameIndex": 0, "alpha": 10}]}]}})";
    return 0;
}
