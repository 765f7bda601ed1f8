#pragma once

#include "Armature/datas/VLDatas.h"
#include "Armature/physics/VLColliderDetector.h"
#include "base_nodes/VLNode.h"

namespace vela {
namespace extension {

// One entry of a bone's display list: the node, the record it was made from
// and, for images with contours, their collider. All three retained.
class VLDecorativeDisplay : public VLObject {
public:
    static VLDecorativeDisplay* create();
    ~VLDecorativeDisplay() override;
    virtual bool init() { return true; }

    virtual VLNode* getDisplay() { return display; }
    virtual void setDisplay(VLNode* value) { vlSetRetained(display, value); }
    virtual VLDisplayData* getDisplayData() { return displayData; }
    virtual void setDisplayData(VLDisplayData* value) { vlSetRetained(displayData, value); }
    virtual VLColliderDetector* getColliderDetector() { return colliderDetector; }
    virtual void setColliderDetector(VLColliderDetector* value) { vlSetRetained(colliderDetector, value); }

private:
    VLNode* display = nullptr;
    VLDisplayData* displayData = nullptr;
    VLColliderDetector* colliderDetector = nullptr;
};

}  // namespace extension
}  // namespace vela
