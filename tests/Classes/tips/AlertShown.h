#pragma once

#include "cocoa/VLArray.h"
#include "label_nodes/VLLabelTTF.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"
#include "tips/CommonAlert.h"

namespace vela::test {

// Whether a transient alert of the key's translation is on the scene.
inline bool alertShown(VLScene* scene, const char* key)
{
    VLArray* children = scene->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        auto* alert = dynamic_cast<CommonAlert*>(children->objectAtIndex(i));
        if (alert && LanguageManager::translate(key) == alert->label()->getString()) {
            return true;
        }
    }
    return false;
}

}  // namespace vela::test
