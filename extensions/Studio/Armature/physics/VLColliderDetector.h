#pragma once

#include "Armature/datas/VLDatas.h"
#include "cocoa/VLAffineTransform.h"
#include "cocoa/VLArray.h"

namespace vela {
namespace extension {

class VLBone;

// One contour of a display and its vertices as last transformed.
class ColliderBody : public VLObject {
public:
    explicit ColliderBody(VLContourData* contourData);
    ~ColliderBody() override;

    VLContourData* getContourData() { return contourData; }
    // One VLContourVertex2 per contour vertex, in the contour's order.
    virtual VLArray* getCalculatedVertexList() { return calculatedVertexList; }

private:
    VLContourData* contourData;
    VLArray* calculatedVertexList;
};

// The collision contours of one display. While active, updateTransform maps
// every contour vertex through the display's current transform, so that the
// bodies follow the bone; it makes no collision tests itself. Main thread only.
class VLColliderDetector : public VLObject {
public:
    static VLColliderDetector* create(VLBone* bone);
    ~VLColliderDetector() override;
    virtual bool init();
    virtual bool init(VLBone* bone);

    // One body per contour, its vertices (0, 0) until the first active update.
    void addContourData(VLContourData* contourData);
    void addContourDataList(VLArray* contourDataList);
    void setActive(bool value) { active = value; }
    bool getActive() const { return active; }
    VLArray* getColliderBodyList() { return colliderBodyList; }
    void updateTransform(const VLAffineTransform& transform);

    virtual VLBone* getBone() { return bone; }
    virtual void setBone(VLBone* value) { bone = value; }

private:
    VLArray* colliderBodyList = nullptr;
    VLBone* bone = nullptr;
    bool active = false;
};

}  // namespace extension
}  // namespace vela
