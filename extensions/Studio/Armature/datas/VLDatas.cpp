/*
 * Implements the armature records: how they copy, subtract and look up their children. The tweens
 * work on VLBaseData values, so copy and subtract decide what an interpolated pose contains, and
 * VLFrameData extends copy through the virtual call. The container records store children either
 * in an array, by position, or in a dictionary under the child's name at the moment of adding, and
 * the getters return borrowed pointers.
 */
#include "Armature/datas/VLDatas.h"

namespace vela {
namespace extension {

namespace {

const double kPi = 3.141592653589793;
const float kTwoPiF = 6.2831855f;

// Passes the creating reference to the autorelease pool, so a caller that wants to keep the record
// must retain it.
template <typename T>
T* autoreleased(T* record)
{
    record->autorelease();
    return record;
}

}  // namespace

// The VLObject base is built afresh instead of copied, so the new record starts with its own
// object state.
VLBaseData::VLBaseData(const VLBaseData& other) : VLObject()
{
    *this = other;
}

VLBaseData& VLBaseData::operator=(const VLBaseData& other)
{
    // copy is virtual: assigning to a frame through a base reference also takes over the frame
    // fields when the source is a frame.
    copy(&other);
    return *this;
}

void VLBaseData::copy(const VLBaseData* node)
{
    x = node->x;
    y = node->y;
    zOrder = node->zOrder;
    scaleX = node->scaleX;
    scaleY = node->scaleY;
    skewX = node->skewX;
    skewY = node->skewY;
    tweenRotation = node->tweenRotation;
    useColor = node->useColor;
    alpha = node->alpha;
    red = node->red;
    green = node->green;
    blue = node->blue;
}

void VLBaseData::subtract(VLBaseData* from, VLBaseData* to, bool limit)
{
    x = to->x - from->x;
    y = to->y - from->y;
    scaleX = to->scaleX - from->scaleX;
    scaleY = to->scaleY - from->scaleY;
    skewX = to->skewX - from->skewX;
    skewY = to->skewY - from->skewY;

    // A record that already uses colour keeps doing so even if neither end does; copy is what
    // resets the flag. The differences can be negative, which is why the channels are ints.
    if (useColor || from->useColor || to->useColor) {
        alpha = to->alpha - from->alpha;
        red = to->red - from->red;
        green = to->green - from->green;
        blue = to->blue - from->blue;
        useColor = true;
    } else {
        alpha = red = green = blue = 0;
        useColor = false;
    }

    // Takes the short way round: from 3.0 to -3.0 gives -6.0, which becomes about 0.283. One turn
    // at most is added or removed, which is enough when both angles lie within [-pi, pi]. The
    // float nearest pi is slightly above kPi, so a positive half turn becomes a negative one.
    if (limit) {
        for (float* skew : {&skewX, &skewY}) {
            if (*skew > kPi) {
                *skew -= kTwoPiF;
            } else if (*skew < -kPi) {
                *skew += kTwoPiF;
            }
        }
    }
    // Must follow the limiting, which would take a whole turn out again. The skews get opposite
    // signs: a tweenRotation of 1 adds about 6.283 to skewX and takes as much from skewY.
    if (to->tweenRotation != 0) {
        skewX = static_cast<float>(skewX + to->tweenRotation * kPi * 2);
        skewY = static_cast<float>(skewY - to->tweenRotation * kPi * 2);
    }
}

void VLBaseData::setColor(const vlColor4B& color)
{
    red = color.r;
    green = color.g;
    blue = color.b;
    alpha = color.a;
}

vlColor4B VLBaseData::getColor()
{
    // The casts keep the low eight bits only, so a channel of 256 would read as 0.
    return vlc4(static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue),
                static_cast<uint8_t>(alpha));
}

VLDisplayData* VLDisplayData::create()
{
    return autoreleased(new VLDisplayData());
}

void VLDisplayData::copy(VLDisplayData* displayData)
{
    displayName = displayData->displayName;
    displayType = displayData->displayType;
}

VLSpriteDisplayData* VLSpriteDisplayData::create()
{
    return autoreleased(new VLSpriteDisplayData());
}

void VLSpriteDisplayData::copy(VLDisplayData* displayData)
{
    VLDisplayData::copy(displayData);
    // A source of another kind gives only its name and type; the skin data here stays as it was.
    if (auto* sprite = dynamic_cast<VLSpriteDisplayData*>(displayData)) {
        skinData = sprite->skinData;
    }
}

VLArmatureDisplayData* VLArmatureDisplayData::create()
{
    return autoreleased(new VLArmatureDisplayData());
}

VLParticleDisplayData* VLParticleDisplayData::create()
{
    return autoreleased(new VLParticleDisplayData());
}

bool VLBoneData::init()
{
    return displayDataList.init();
}

void VLBoneData::addDisplayData(VLDisplayData* displayData)
{
    displayDataList.addObject(displayData);
}

VLDisplayData* VLBoneData::getDisplayData(int index)
{
    // The sign is tested first, because a negative index cast to unsigned would turn into a huge
    // one.
    if (index < 0 || static_cast<unsigned int>(index) >= displayDataList.count()) {
        return nullptr;
    }
    return static_cast<VLDisplayData*>(displayDataList.objectAtIndex(index));
}

void VLArmatureData::addBoneData(VLBoneData* boneData)
{
    // The key is read from the record now, so set the name before adding; renaming the record
    // later does not move it.
    boneDataDictionary.setObject(boneData, boneData->name);
}

VLBoneData* VLArmatureData::getBoneData(const char* boneName)
{
    return static_cast<VLBoneData*>(boneDataDictionary.objectForKey(boneName));
}

void VLFrameData::copy(const VLBaseData* baseData)
{
    VLBaseData::copy(baseData);
    const auto* frameData = dynamic_cast<const VLFrameData*>(baseData);
    // A plain base record has no frame fields to give, so those already here are kept.
    if (frameData == nullptr || frameData == this) {
        return;
    }
    duration = frameData->duration;
    displayIndex = frameData->displayIndex;
    tweenEasing = frameData->tweenEasing;
    easingParams = frameData->easingParams;
    blendFunc = frameData->blendFunc;
    tweenFrame = frameData->tweenFrame;
}

bool VLMovementBoneData::init()
{
    return frameList.init();
}

void VLMovementBoneData::addFrameData(VLFrameData* frameData)
{
    frameList.addObject(frameData);
}

VLFrameData* VLMovementBoneData::getFrameData(int index)
{
    // The index goes to the array unchecked, unlike in getDisplayData, so the caller keeps it in
    // range.
    return static_cast<VLFrameData*>(frameList.objectAtIndex(index));
}

void VLMovementData::addMovementBoneData(VLMovementBoneData* movBoneData)
{
    movementBoneDataDictionary.setObject(movBoneData, movBoneData->name);
}

VLMovementBoneData* VLMovementData::getMovementBoneData(const char* boneName)
{
    return static_cast<VLMovementBoneData*>(movementBoneDataDictionary.objectForKey(boneName));
}

void VLAnimationData::addMovement(VLMovementData* movData)
{
    movementDataDictionary.setObject(movData, movData->name);
    // Keeps the order of adding, which the dictionary is not asked for; a name added twice is
    // listed twice.
    movementNames.push_back(movData->name);
}

VLMovementData* VLAnimationData::getMovement(const char* movementName)
{
    return static_cast<VLMovementData*>(movementDataDictionary.objectForKey(movementName));
}

int VLAnimationData::getMovementCount()
{
    return static_cast<int>(movementDataDictionary.count());
}

bool VLContourData::init()
{
    return vertexList.init();
}

void VLContourData::addVertex(VLPoint* vertex)
{
    // Made and released here rather than autoreleased: the loader thread has no pool the main thread drains.
    auto* vertex2 = new VLContourVertex2(vertex->x, vertex->y);
    vertexList.addObject(vertex2);
    // Only after the list has retained the vertex, or it would be destroyed here.
    vertex2->release();
}

bool VLTextureData::init()
{
    return contourDataList.init();
}

void VLTextureData::addContourData(VLContourData* contourData)
{
    contourDataList.addObject(contourData);
}

VLContourData* VLTextureData::getContourData(int index)
{
    return static_cast<VLContourData*>(contourDataList.objectAtIndex(index));
}

}  // namespace extension
}  // namespace vela
