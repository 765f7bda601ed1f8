// Seeds for fuzz_scene: one scene with every kind of component and a
// trigger, as JSON text and as the binary export, stored and compressed.
#include "SceneFixtures.h"

#include <fstream>
#include <string>

namespace {

// The single source of all three seeds, so the text and both binary forms describe the same scene.
// Objects nest to tag 3 below tag 2, while tag 4 has no components. One sprite names a plain image
// and the other an image within a plist, told apart by resourceType 1. The trigger mixes the event
// ids 5 and -1, and gives one value as a number and one as the text "2.5".
const char* const kScene = R"({"classname": "VLNode", "objecttag": 1, "x": 5, "y": 6,
  "components": [{"classname": "VLComAttribute", "fileData": {"path": "stats.json", "resourceType": 0}}],
  "gameobjects": [
    {"classname": "VLNode", "objecttag": 2, "visible": 0, "zorder": 3, "scalex": 2, "scaley": 0.5, "rotation": 30,
     "components": [
       {"classname": "VLSprite", "name": "look", "fileData": {"path": "hero.png", "resourceType": 0}},
       {"classname": "VLSprite", "fileData": {"path": "red.png", "plistFile": "sheet.plist", "resourceType": 1}},
       {"classname": "VLArmature", "fileData": {"path": "hero.ExportJson", "resourceType": 0},
        "selectedactionname": "walk"},
       {"classname": "VLParticleSystemQuad", "fileData": {"path": "smoke.plist", "resourceType": 0}},
       {"classname": "VLComController"},
       {"classname": "VLComAudio", "fileData": {"path": "click.wav", "resourceType": 0}},
       {"classname": "VLBackgroundAudio", "loop": 1, "fileData": {"path": "town.ogg", "resourceType": 0}}],
     "gameobjects": [{"classname": "VLNode", "objecttag": 3}]},
    {"classname": "VLSprite", "objecttag": 4}],
  "Triggers": [{"id": 1, "events": [{"id": 5}, {"id": -1}],
                "conditions": [{"classname": "SomeCondition", "dataitems": [{"key": "k", "value": 2}]}],
                "actions": [{"classname": "SomeAction", "dataitems": [{"key": "v", "value": "2.5"}]}]}]})";

}  // namespace

// Needs exactly one argument, an existing directory, and returns 2 otherwise.
int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    const std::string dir = argv[1];
    std::ofstream(dir + "/scene.json", std::ios::binary) << kScene;
    // The last argument of write chooses between the stored form, false, and the compressed one,
    // true. Each temporary stream closes at the end of its statement, so a file is complete before
    // the next is begun.
    std::ofstream(dir + "/stored.csb", std::ios::binary) << vela::test::SceneBinaryLayout::write(kScene, false);
    std::ofstream(dir + "/packed.csb", std::ios::binary) << vela::test::SceneBinaryLayout::write(kScene, true);
    return 0;
}
