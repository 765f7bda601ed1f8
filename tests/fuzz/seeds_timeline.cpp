// Seeds for fuzz_timeline: an action with a timeline of every frame type.
#include <fstream>
#include <string>

// Writes two JSON actions into the directory given as argument, one full and one empty. The full
// one spreads twelve timelines evenly over the action tags 0 to 3, so each tag is driven by three
// different frame types.
int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    const std::string dir = argv[1];
    // Several timelines are irregular on purpose of coverage: the scale one starts at frame 5, the
    // skew one asks for a tween but has no second frame to move to, the inner action frame has no
    // frameIndex, and the z-order frames run backwards, 30 before 3. The rotation one ends at 40,
    // exactly the duration.
    std::ofstream(dir + "/every.json", std::ios::binary) << R"({"action": {"duration": 40, "speed": 1.5, "timelines": [
        {"frameType": "VisibleFrame", "actionTag": 0, "frames": [{"frameIndex": 0, "value": true},
                                                                  {"frameIndex": 20, "value": false}]},
        {"frameType": "PositionFrame", "actionTag": 1, "frames": [{"frameIndex": 0, "tween": true, "x": 1, "y": 2},
                                                                   {"frameIndex": 30, "x": 50, "y": -4}]},
        {"frameType": "ScaleFrame", "actionTag": 2, "frames": [{"frameIndex": 5, "tween": true, "x": 1, "y": 1},
                                                                {"frameIndex": 10, "x": 2, "y": 0.5}]},
        {"frameType": "RotationFrame", "actionTag": 3, "frames": [{"frameIndex": 0, "tween": true, "rotation": 0},
                                                                   {"frameIndex": 40, "rotation": 360}]},
        {"frameType": "SkewFrame", "actionTag": 1, "frames": [{"frameIndex": 0, "tween": true, "x": 3, "y": 4}]},
        {"frameType": "RotationSkewFrame", "actionTag": 2, "frames": [{"frameIndex": 2, "x": 3, "y": 4}]},
        {"frameType": "AnchorFrame", "actionTag": 3, "frames": [{"frameIndex": 0, "x": 0, "y": 1}]},
        {"frameType": "InnerActionFrame", "actionTag": 0, "frames": [{"innerActionType": 1, "startFrame": 3}]},
        {"frameType": "ColorFrame", "actionTag": 1, "frames": [{"frameIndex": 0, "tween": true, "alpha": 255,
            "red": 0, "green": 10, "blue": 20}, {"frameIndex": 12, "alpha": 0, "red": 255, "green": 0, "blue": 9}]},
        {"frameType": "TextureFrame", "actionTag": 2, "frames": [{"frameIndex": 1, "value": "a.png"}]},
        {"frameType": "EventFrame", "actionTag": 3, "frames": [{"frameIndex": 8, "value": "hit"}]},
        {"frameType": "ZOrderFrame", "actionTag": 0, "frames": [{"frameIndex": 30, "value": 2},
                                                                 {"frameIndex": 3, "value": 1}]}]}})";
    // Here the action is present but has no duration, speed or timelines, so a reader meets each
    // of them as absent.
    std::ofstream(dir + "/empty.json", std::ios::binary) << R"({"action": {}})";
    return 0;
}
