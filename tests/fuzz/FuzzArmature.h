#pragma once

// Shared by the armature fuzz targets: after a file was read, every armature
// it added is created and each of its movements played for 120 frames on a
// headless GL context made once (armatures draw with GL programs).

#include "Armature/VLArmature.h"
#include "Armature/utils/VLArmatureDataManager.h"
#include "VLScheduler.h"
#include "actions/VLActionManager.h"
#include "cocoa/VLAutoreleasePool.h"
#include "platform/linux/VLGLViewHeadless.h"

#include <memory>
#include <string>
#include <vector>

namespace vela::fuzz {

// Nodes take the main scheduler and action manager, which a program
// without a director must install itself.
inline bool makeArmatureStage()
{
    VLScheduler::setMainScheduler(new VLScheduler());
    VLActionManager::setMainActionManager(new VLActionManager());
    VLGLViewOptions options;
    options.backend = VLGLViewOptions::kBackendHeadless;
    options.width = 4;
    options.height = 4;
    static std::unique_ptr<VLGLViewHeadless> view = VLGLViewHeadless::create(options);
    return view && view->makeCurrent();
}

inline void playEveryArmature(const char* configFilePath)
{
    using namespace vela::extension;
    static const bool staged = makeArmatureStage();
    if (!staged) {
        return;
    }
    const std::vector<std::string> names =
        VLArmatureDataManager::sharedArmatureDataManager()->getRelativeData(configFilePath).armatures;
    for (const std::string& name : names) {
        VLArmature* armature = VLArmature::create(name.c_str());
        VLAnimationData* animation = armature ? armature->getAnimation()->getAnimationData() : nullptr;
        if (!animation) {
            continue;
        }
        const std::vector<std::string> movements = animation->movementNames;
        for (const std::string& movement : movements) {
            armature->getAnimation()->play(movement.c_str());
            for (int frame = 0; frame < 120; ++frame) {
                armature->update(1.0f / 60);
            }
        }
    }
    VLPoolManager::sharedPoolManager()->pop();
}

}  // namespace vela::fuzz
