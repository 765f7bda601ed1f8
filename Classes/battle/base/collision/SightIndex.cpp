#include "battle/base/collision/SightIndex.h"

#include "battle/base/collision/CollisionEntity.h"

#include <cmath>

namespace {
// 8192 points, beyond any battle world; a larger one shares its border
// buckets, which keeps the answers a superset, only a larger one.
constexpr double kMaxBuckets = 1024;
// Far above the rounding of the bucket bounds.
constexpr double kReachMargin = 1.0;

// Buckets along an extent: at least one and at most kMaxBuckets.
unsigned int bucketCount(double extent)
{
    const double count = std::ceil(extent / CSightIndex::kBucketSize);
    if (!(count >= 1)) {
        return 1;
    }
    return static_cast<unsigned int>(count < kMaxBuckets ? count : kMaxBuckets);
}

// Truncated towards zero and clamped into [0, count): positions outside the
// world fall into the border buckets, which keeps the clamp monotone.
unsigned int clampedBucket(double coordinate, unsigned int count)
{
    if (!(coordinate > 0)) {
        return 0;
    }
    const double bucket = coordinate / CSightIndex::kBucketSize;
    return bucket >= count - 1 ? count - 1 : static_cast<unsigned int>(bucket);
}

bool isSmall(const CCollisionEntity& entity)
{
    return entity.getCollisionRadius() <= CSightIndex::kSmallRadius &&
           entity.getEyeRadius() <= CSightIndex::kSmallSight;
}
}  // namespace

unsigned int CSightIndex::column(double x) const
{
    return clampedBucket(x, bucketColumns);
}

unsigned int CSightIndex::row(double y) const
{
    return clampedBucket(y, bucketRows);
}

void CSightIndex::rebuild(double width, double height, const std::vector<CCollisionEntity*>& bodies)
{
    bucketColumns = bucketCount(width);
    bucketRows = bucketCount(height);
    const size_t buckets = static_cast<size_t>(bucketColumns) * bucketRows;
    starts.assign(buckets + 1, 0);
    bucketed.clear();
    aside.clear();
    double largestRadius = 0;
    double largestSight = 0;
    std::vector<unsigned int> bucketOf;
    bucketOf.reserve(bodies.size());
    std::vector<Body> small;
    small.reserve(bodies.size());
    for (CCollisionEntity* entity : bodies) {
        const Body body{entity, entity->getXPos(), entity->getYPos(), entity->getCollisionRadius(),
                        entity->getEyeRadius()};
        if (!std::isfinite(body.x) || !std::isfinite(body.y)) {
            continue;
        }
        if (!isSmall(*entity)) {
            aside.push_back(body);
            continue;
        }
        largestRadius = std::fmax(largestRadius, body.collisionRadius);
        largestSight = std::fmax(largestSight, body.eyeRadius);
        const unsigned int bucket = column(body.x) * bucketRows + row(body.y);
        bucketOf.push_back(bucket);
        small.push_back(body);
        ++starts[bucket + 1];
    }
    for (size_t b = 0; b < buckets; ++b) {
        starts[b + 1] += starts[b];
    }
    bucketed.resize(small.size());
    std::vector<unsigned int> next(starts.begin(), starts.end() - 1);
    for (size_t i = 0; i < small.size(); ++i) {
        bucketed[next[bucketOf[i]]++] = small[i];
    }
    nearReach = largestRadius + kReachMargin;
    widestReach = std::fmax(largestRadius, largestSight) + kReachMargin;
}
