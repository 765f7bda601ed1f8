#pragma once

#include "cocoa/VLObject.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace pb {
class MapDef;
class SkillDef;
class SkillStateDef;
class msg_BattleLoadingStartBro;
}  // namespace pb

// Collects the images, sprite sheets and armature files one battle needs,
// loads them in the background before the battle starts (images through the
// texture cache, armatures through the armature data manager), reports the
// progress and unloads them when the battle is released. The controller
// embeds one for its whole life: load() fills it, startLoad() issues the
// requests, unload() removes what they loaded.
//
// Every load is a batch of its own: the callbacks reach the loader through
// small targets of the batch, which load() and unload() cut off, so a
// callback of an earlier battle counts for nothing. An image that fails to
// load (the texture cache then drops its target without a call) counts as
// done, as a failed armature file does, so the load still completes; it
// completes once. Main thread only.
//
//     loader->setListener(controller);
//     loader->load(start, map);
//     loader->startLoad(true);
class CBattleResourceLoader : public vela::VLObject {
public:
    // Who hears the progress and the completion (the battle's controller).
    class Listener {
    public:
        virtual ~Listener() = default;
        // The load goes on at `percent`.
        virtual void loadingProgressValue(int /*percent*/) {}
        // Everything is loaded and the sheets are in the sprite frame cache.
        virtual void loadingComplete() {}
        // `copies` copies of the soldier armature `name` are to be made in
        // advance (the battle's cache of armatures does it).
        virtual void cacheSoldierAnims(const std::string& /*name*/, int /*copies*/) {}
    };

    static constexpr int kSoldierAnimCopies = 10;

    CBattleResourceLoader();
    // Frees the lists only: it unloads nothing, and cuts off pending callbacks.
    ~CBattleResourceLoader() override;

    // Not held: the listener outlives the loader's use.
    void setListener(Listener* listener) { this->listener = listener; }

    // Starts over and fills the lists for one battle; true.
    bool load(const pb::msg_BattleLoadingStartBro& start, const pb::MapDef& map);
    void loadDefaultResource();
    void addLoadImage(const char* name);
    void addEmbedLoadImage(const char* name);
    // The sheet, and its image: the same path with ".png" for its extension.
    void addLoadPlist(const char* name);
    void addAnimPath(const char* name);

    // The armature files of a skill, of a skill state, of one animation
    // field (a "#" list of names), and of the states an act list adds. A
    // state is followed once per load, so states that add each other end.
    void loadingSkillResource(const pb::SkillDef* skill);
    void loadingSkillStateResource(const pb::SkillStateDef* state);
    void addLoadSkillImage(const char* text);
    void loadingSkillAddState(std::string acts);

    // Issues every request; without callbacks the loader never hears of them.
    void startLoad(bool withCallbacks);
    // A counted image (null when it failed to load).
    void loadImageCallback(vela::VLObject* texture);
    void loadAnimCallback(float progress);
    // (images loaded / images) x 0.7 + armature progress x 0.3.
    double getProgress() const;
    // Adds the sheets to the sprite frame cache and asks for the soldier copies.
    void loadAnims();
    // Removes what the lists name from the caches; the lists stay.
    void unload();

    const std::vector<std::string>& getImageNames() const { return imageNames; }
    const std::vector<std::string>& getAnimFileNames() const { return animFileNames; }
    const std::vector<std::string>& getPlistNames() const { return plistNames; }
    const std::vector<std::string>& getSoldierAnimNames() const { return soldierAnimNames; }
    bool isStarted() const { return started; }
    bool isComplete() const { return complete; }

    struct Batch;

private:
    void addSoldierAnim(const std::string& resource);
    void reportProgress();
    // Cuts the running batch off and starts a new one.
    void renewBatch();

    std::vector<std::string> imageNames;
    std::vector<std::string> animFileNames;
    std::vector<std::string> plistNames;
    std::vector<std::string> soldierAnimNames;
    unsigned int loadedImageCount = 0;
    float animProgress = 0.0f;
    bool started = false;
    bool complete = false;
    std::set<int> followedStates;
    std::shared_ptr<Batch> batch;
    Listener* listener = nullptr;
};
