/*
 * Checks how collision outlines follow a transform. Contours handed to the detector become one
 * body each, in list order, and each body keeps a second list of calculated points beside its
 * source contour. An update refills that second list, but only while the detector is active.
 */
#include "Armature/physics/VLColliderDetector.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vela;
using namespace vela::extension;

namespace {

// Vertex i lies at (i, 2i), so an expected point can be worked out from its index. The caller gets
// an autoreleased object and must retain it to keep it.
VLContourData* contour(int vertices)
{
    auto* data = new VLContourData();
    data->init();
    for (int i = 0; i < vertices; ++i) {
        VLPoint point(static_cast<float>(i), static_cast<float>(2 * i));
        data->addVertex(&point);
    }
    data->autorelease();
    return data;
}

// Returns the points by value, so a result is a snapshot that later updates do not alter.
std::vector<VLPoint> calculated(VLColliderDetector* detector, unsigned int body)
{
    std::vector<VLPoint> points;
    auto* colliderBody = static_cast<ColliderBody*>(detector->getColliderBodyList()->objectAtIndex(body));
    for (VLObject* object : *colliderBody->getCalculatedVertexList()) {
        auto* vertex = static_cast<VLContourVertex2*>(object);
        points.emplace_back(vertex->x, vertex->y);
    }
    return points;
}

}  // namespace

TEST(VLColliderDetectorTest, BodiesMapTheirContoursOnlyWhileActive)
{
    VLColliderDetector* detector = VLColliderDetector::create(nullptr);
    VLArray* contours = VLArray::create(contour(4), contour(6), nullptr);
    detector->addContourDataList(contours);
    detector->addContourDataList(nullptr);
    ASSERT_EQ(2u, detector->getColliderBodyList()->count());
    EXPECT_EQ(4u, calculated(detector, 0).size());
    EXPECT_EQ(6u, calculated(detector, 1).size());
    for (const VLPoint& point : calculated(detector, 1)) {
        EXPECT_TRUE(point.equals(VLPointZero));
    }

    const VLAffineTransform moved = VLAffineTransformMake(1, 0, 0, 1, 10, 20);
    detector->updateTransform(moved);  // inactive: nothing
    EXPECT_TRUE(calculated(detector, 0)[3].equals(VLPointZero));

    detector->setActive(true);
    detector->updateTransform(VLAffineTransformIdentity);
    EXPECT_TRUE(calculated(detector, 1)[5].equals(VLPoint(5, 10)));
    // Mapping starts from the source contour each time: (5, 10) gives (15, 30), and the quarter
    // turn below takes (2, 4) to (-4, 2) with nothing left of this move.
    detector->updateTransform(moved);
    EXPECT_TRUE(calculated(detector, 1)[5].equals(VLPoint(15, 30)));
    detector->updateTransform(VLAffineTransformMake(0, 1, -1, 0, 0, 0));  // a quarter turn
    EXPECT_TRUE(calculated(detector, 0)[2].equals(VLPoint(-4, 2)));

    detector->setActive(false);
    detector->updateTransform(moved);
    EXPECT_TRUE(calculated(detector, 0)[2].equals(VLPoint(-4, 2)));  // keeps its last update
}
