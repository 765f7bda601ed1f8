/*
 * Registers the file before creating the armature, because creation looks the name up in the
 * registered data; a failed creation returns before its animation is touched.
 */
#include "view/common/PlayedArmature.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "platform/VLCommon.h"

using namespace vela;
using namespace vela::extension;

VLArmature* playedArmature(const char* file, const char* name)
{
    VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file);
    VLArmature* armature = VLArmature::create(name);
    if (armature == nullptr) {
        VLLog("no armature %s in %s", name, file);
        return nullptr;
    }
    armature->getAnimation()->playByIndex(0);
    return armature;
}
