#pragma once

#include <string>

namespace vela {
class VLNode;
class VLScene;
}  // namespace vela

// Which named scene and which named view are current, each with a nesting
// count, and the two placements of views in the running scene: the common
// one (z-order 0 and up, 4 while the PVE scene is current) and the top one
// (z-order 100). It is also the one way the game changes scenes: a switch
// fades through black (kFadeSeconds unless asked otherwise) and a battle
// goes over the scene it starts from and comes back off it. Code below the
// scenes asks for a scene by name through ModelViews, whose answer switches
// here. Main thread only.
//
//     SceneManager::getInstance()->enterScene(SceneManager::kPveSceneName);
//     SceneManager::getInstance()->addToRunSceneCommon(panel, -1);
//     SceneManager::getInstance()->replaceScene(HallScene::scene());
class SceneManager {
public:
    static SceneManager* getInstance();
    // Deletes the instance; the next call makes a fresh one.
    static void destroyInstance();

    // An empty name changes nothing. Entering the current name again nests
    // it; another name becomes current with count 1.
    void enterScene(std::string name) { scene.enter(name); }
    // An empty name changes nothing. Leaving the current name unnests it;
    // leaving any other name drops the count to 0. Below 1 nothing is current.
    void exitScene(std::string name) { scene.exit(name); }
    void enterView(std::string name) { view.enter(name); }
    void exitView(std::string name) { view.exit(name); }

    const std::string& getCurrentRunSceneName() const { return scene.name; }
    const std::string& getCurrentShowViewName() const { return view.name; }
    int getCurrentRunSceneCount() const { return scene.count; }
    int getCurrentShowViewCount() const { return view.count; }

    // Adds the node to the running scene at the common z-order: 4 while the
    // PVE scene is current, else zOrder raised to 0. A null node, or no
    // running scene, adds nothing.
    void addToRunSceneCommon(vela::VLNode* node, int zOrder);
    // Adds the node to the running scene at kTopZOrder.
    void addToRunSceneTop(vela::VLNode* node);
    // The z-order addToRunSceneCommon uses for the asked one.
    int commonZOrder(int zOrder) const;

    // Makes `next` the running scene at the end of the frame, through a fade
    // of fadeSeconds (none at 0). False, with a log line, for a null scene
    // or before the director runs one; the running scene then stays.
    bool replaceScene(vela::VLScene* next, float fadeSeconds = kFadeSeconds);
    // Runs `scene` over the running one, which comes back on popScene. The
    // same refusals as replaceScene.
    bool pushScene(vela::VLScene* scene);
    // Takes the top scene off when another lies below it; false otherwise.
    bool popScene();

    static constexpr const char* kPveSceneName = "PVE_SCENE_NAME";
    static constexpr const char* kPveSectionViewName = "PVE_SECTION_VIEW_NAME";
    static constexpr int kPveCommonZOrder = 4;
    static constexpr int kTopZOrder = 100;
    static constexpr float kFadeSeconds = 0.5f;

private:
    struct NamedCount {
        std::string name;
        int count = 0;

        void enter(const std::string& entered);
        void exit(const std::string& left);
    };

    SceneManager() = default;

    NamedCount scene;
    NamedCount view;
};
