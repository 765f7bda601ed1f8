// The editor content's readers and caches dropped: armature data, the UI,
// scene and node readers, UI animations, timelines, triggers and the VLB
// loaders start again from nothing (the default loaders) in the next case.
#include "ProcessReset.h"

#include "Action/ActionManager.h"
#include "ActionTimeline/ActionTimelineCache.h"
#include "ActionTimeline/NodeReader.h"
#include "Armature/utils/VLArmatureDataManager.h"
#include "Armature/utils/VLDataReaderHelper.h"
#include "Armature/utils/VLSpriteFrameCacheHelper.h"
#include "Reader/GUIReader.h"
#include "Reader/SceneReader.h"
#include "Trigger/TriggerMng.h"
#include "VLBReader/VLBReader.h"
#include "VLBReader/VLNodeLoaderLibrary.h"

namespace vela::test {
namespace {

void resetStudio()
{
    extension::TriggerMng::destroyInstance();
    extension::SceneReader::purge();
    extension::GUIReader::purge();
    extension::ActionManager::purge();
    studio::timeline::NodeReader::destroyInstance();
    studio::timeline::ActionTimelineCache::destroyInstance();
    extension::VLArmatureDataManager::purge();
    extension::VLDataReaderHelper::purge();
    extension::VLSpriteFrameCacheHelper::purge();
    extension::VLNodeLoaderLibrary::purgeSharedVLNodeLoaderLibrary();
    extension::VLBReader::setResolutionScale(1.0f);
}

const ResetStep step{ResetLayer::Studio, resetStudio};

}  // namespace
}  // namespace vela::test
