/*
 * Keeps a body for each contour of a display and rewrites the body's vertices from the contour
 * whenever the transform is updated. Contours go in through addContourData, which sets up the
 * target vertices, and updateTransform then only fills in coordinates. The contour's own vertices
 * are left unchanged.
 */
#include "Armature/physics/VLColliderDetector.h"

#include <algorithm>

namespace vela {
namespace extension {

ColliderBody::ColliderBody(VLContourData* contour) : contourData(contour), calculatedVertexList(new VLArray())
{
    // A null contour is accepted; the body then has an empty vertex list and updateTransform skips
    // it.
    if (contourData) {
        contourData->retain();
    }
    calculatedVertexList->init();
}

ColliderBody::~ColliderBody()
{
    vlReleaseNull(contourData);
    vlReleaseNull(calculatedVertexList);
}

VLColliderDetector* VLColliderDetector::create(VLBone* bone)
{
    auto* detector = new VLColliderDetector();
    detector->init(bone);
    detector->autorelease();
    return detector;
}

VLColliderDetector::~VLColliderDetector()
{
    vlReleaseNull(colliderBodyList);
}

bool VLColliderDetector::init()
{
    // Drops any earlier list, so calling init again starts with no bodies.
    vlReleaseNull(colliderBodyList);
    colliderBodyList = new VLArray();
    return colliderBodyList->init();
}

bool VLColliderDetector::init(VLBone* value)
{
    init();
    setBone(value);
    return true;
}

void VLColliderDetector::addContourData(VLContourData* contourData)
{
    auto* body = new ColliderBody(contourData);
    colliderBodyList->addObject(body);
    // Gives up the hold from new; the list's hold keeps the body alive for the lines below.
    body->release();
    if (!contourData) {
        return;
    }
    VLArray* calculated = body->getCalculatedVertexList();
    // The vertices are made once here so that updateTransform can write in place without
    // allocating.
    for (unsigned int i = 0; i < contourData->vertexList.count(); ++i) {
        auto* vertex = new VLContourVertex2(0, 0);
        calculated->addObject(vertex);
        vertex->release();
    }
}

void VLColliderDetector::addContourDataList(VLArray* contourDataList)
{
    if (!contourDataList) {
        return;
    }
    for (VLObject* contour : *contourDataList) {
        addContourData(static_cast<VLContourData*>(contour));
    }
}

void VLColliderDetector::updateTransform(const VLAffineTransform& t)
{
    // An inactive detector keeps the positions of its last active update.
    if (!active || !colliderBodyList) {
        return;
    }
    for (VLObject* object : *colliderBodyList) {
        auto* body = static_cast<ColliderBody*>(object);
        VLContourData* contour = body->getContourData();
        if (!contour) {
            continue;
        }
        VLArray* calculated = body->getCalculatedVertexList();
        // The shorter length bounds the loop in case the contour's vertex list has changed since
        // the body was made.
        const unsigned int count = std::min(contour->vertexList.count(), calculated->count());
        for (unsigned int i = 0; i < count; ++i) {
            auto* source = static_cast<VLContourVertex2*>(contour->vertexList.objectAtIndex(i));
            auto* target = static_cast<VLContourVertex2*>(calculated->objectAtIndex(i));
            // Each result is computed from the untouched source, so errors do not build up over
            // many updates. A quarter turn with a = 0, b = 1, c = -1, d = 0, tx = 10, ty = 0 takes
            // (3, 4) to (6, 3).
            target->x = t.a * source->x + t.c * source->y + t.tx;
            target->y = t.b * source->x + t.d * source->y + t.ty;
        }
    }
}

}  // namespace extension
}  // namespace vela
