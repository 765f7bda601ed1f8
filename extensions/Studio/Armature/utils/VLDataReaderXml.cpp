// The XML format of armature files (".xml"): key frames are stored relative
// to the parent bone's frame active at the same time. Elements without their
// required parts (a name, a known bone, a known armature) are skipped.
#include "Armature/utils/VLArmatureDataManager.h"
#include "Armature/utils/VLDataReaderHelper.h"
#include "Armature/utils/VLDataReaderKeys.h"
#include "Armature/utils/VLTransformHelp.h"
#include "platform/VLCommon.h"

#include <tinyxml2.h>

#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

using tinyxml2::XMLElement;

namespace vela {
namespace extension {

namespace {

const float kDegreesToRadians = 0.017453292f;

template <typename Each>
void forEachChild(XMLElement* parent, const char* name, Each each)
{
    for (XMLElement* child = parent ? parent->FirstChildElement(name) : nullptr; child != nullptr;
         child = child->NextSiblingElement(name)) {
        each(child);
    }
}

// The first child element of that kind for each name, built once so that
// every bone finds its parent without another walk over its siblings.
using ElementsByName = std::unordered_map<std::string, XMLElement*>;

ElementsByName childrenByName(XMLElement* parent, const char* element)
{
    ElementsByName byName;
    forEachChild(parent, element, [&](XMLElement* child) {
        if (const char* childName = child->Attribute(A_NAME)) {
            byName.emplace(childName, child);
        }
    });
    return byName;
}

XMLElement* lookUp(const ElementsByName& byName, const std::string& name)
{
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

// "NaN" is linear; 2 is stored as the sine in-out curve.
void readEasing(XMLElement* element, int& easing)
{
    const char* text = element->Attribute(A_TWEEN_EASING);
    if (text == nullptr) {
        return;
    }
    if (std::strcmp(text, FL_NAN) == 0) {
        easing = 0;
    } else if (element->QueryIntAttribute(A_TWEEN_EASING, &easing) == tinyxml2::XML_SUCCESS && easing == 2) {
        easing = 3;
    }
}

void readText(XMLElement* element, const char* key, std::string& into)
{
    if (const char* text = element->Attribute(key)) {
        into = text;
    }
}

void readBlend(int blendType, VLFrameData::BlendFunc& blend)
{
    switch (blendType) {
    case 3:
        blend = {774, 771};
        break;
    case 5:
        blend = {1, 769};
        break;
    case 8:
        blend = {770, 1};
        break;
    default:
        blend = {1, 771};
        break;
    }
}

// Each channel is its offset plus 2.55 times its percentage; a missing
// offset is 0 and a missing percentage 100.
int channel(XMLElement* color, const char* offsetKey, const char* percentKey)
{
    int offset = 0;
    int percent = 100;
    color->QueryIntAttribute(offsetKey, &offset);
    color->QueryIntAttribute(percentKey, &percent);
    return static_cast<int>(offset + percent * 2.55);
}

// The armature of that name the file itself holds (its last one).
VLArmatureData* fileArmatureOf(const char* name, const _DataInfo* info)
{
    for (auto it = info->fileArmatures.rbegin(); it != info->fileArmatures.rend(); ++it) {
        if ((*it)->name == name) {
            return *it;
        }
    }
    return nullptr;
}

// The armature an animation moves: of the same file, or in the manager. The
// loader thread never asks the manager: it cannot hold a record the main
// thread may drop, so it leaves those animations to the main thread.
VLArmatureData* armatureOf(const char* name, _DataInfo* info)
{
    VLArmatureData* own = fileArmatureOf(name, info);
    if (own || info->request) {
        return own;
    }
    return VLDataReaderHelper::managerFor(info)->getArmatureData(name);
}

bool leftToMainThread(XMLElement* animation, const _DataInfo* info)
{
    const char* name = animation->Attribute(A_NAME);
    return info->request && name && !fileArmatureOf(name, info);
}

}  // namespace

void VLDataReaderHelper::addDataFromCache(const char* content, size_t size, _DataInfo* info)
{
    auto document = std::make_shared<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
    document->Parse(content, size);
    XMLElement* root = document->RootElement();
    VL_RETURN_IF(document->Error() || root == nullptr, , "%s holds no XML document", info->configFilePath.c_str());
    root->QueryFloatAttribute(VERSION, &info->xmlVersion);

    // The armatures reach the manager only after the animations that use
    // them are read, so no other thread can drop one while it is in use.
    forEachChild(root->FirstChildElement(ARMATURES), ARMATURE, [info](XMLElement* armature) {
        if (VLArmatureData* data = decodeArmature(armature, info)) {
            info->fileArmatures.push_back(data);
        }
    });
    std::vector<VLAnimationData*> animations;
    forEachChild(root->FirstChildElement(ANIMATIONS), ANIMATION, [&](XMLElement* animation) {
        if (leftToMainThread(animation, info)) {
            info->laterAnimations.push_back(animation);
        } else if (VLAnimationData* data = decodeAnimation(animation, info)) {
            animations.push_back(data);
        }
    });
    for (VLArmatureData* data : info->fileArmatures) {
        handOffArmature(data, info);
    }
    info->fileArmatures.clear();
    for (VLAnimationData* data : animations) {
        handOffAnimation(data, info);
    }
    forEachChild(root->FirstChildElement(TEXTURE_ATLAS), SUB_TEXTURE,
                 [info](XMLElement* texture) { handOffTexture(decodeTexture(texture, info), info); });
    if (!info->laterAnimations.empty()) {
        info->document = std::move(document);
    }
}

void VLDataReaderHelper::addLaterAnimations(_DataInfo* info)
{
    _AsyncStruct* request = std::exchange(info->request, nullptr);  // read as on the main thread
    for (XMLElement* animation : info->laterAnimations) {
        if (VLAnimationData* data = decodeAnimation(animation, info)) {
            handOffAnimation(data, info);
        }
    }
    info->request = request;
    info->laterAnimations.clear();
    info->document.reset();
}

VLArmatureData* VLDataReaderHelper::decodeArmature(XMLElement* armatureXML, _DataInfo* info)
{
    const char* name = armatureXML->Attribute(A_NAME);
    VL_RETURN_NULL_IF(name == nullptr, "an armature without a name in %s", info->configFilePath.c_str());
    auto* armatureData = new VLArmatureData();
    armatureData->init();
    armatureData->name = name;
    const ElementsByName bones = childrenByName(armatureXML, BONE);
    forEachChild(armatureXML, BONE, [&](XMLElement* boneXML) {
        const char* parentName = boneXML->Attribute(A_PARENT);
        XMLElement* parentXML = parentName ? lookUp(bones, parentName) : nullptr;
        if (VLBoneData* boneData = decodeBone(boneXML, parentXML, info)) {
            armatureData->addBoneData(boneData);
            boneData->release();
        }
    });
    return armatureData;
}

VLBoneData* VLDataReaderHelper::decodeBone(XMLElement* boneXML, XMLElement*, _DataInfo* info)
{
    const char* name = boneXML->Attribute(A_NAME);
    VL_RETURN_NULL_IF(name == nullptr, "a bone without a name in %s", info->configFilePath.c_str());
    auto* boneData = new VLBoneData();
    boneData->init();
    boneData->name = name;
    readText(boneXML, A_PARENT, boneData->parentName);
    boneXML->QueryIntAttribute(A_Z, &boneData->zOrder);
    forEachChild(boneXML, DISPLAY, [&](XMLElement* displayXML) {
        VLDisplayData* displayData = decodeBoneDisplay(displayXML, info);
        boneData->addDisplayData(displayData);
        displayData->release();
    });
    return boneData;
}

VLDisplayData* VLDataReaderHelper::decodeBoneDisplay(XMLElement* displayXML, _DataInfo*)
{
    int isArmature = 0;
    displayXML->QueryIntAttribute(A_IS_ARMATURE, &isArmature);
    VLDisplayData* displayData =
        isArmature != 0 ? static_cast<VLDisplayData*>(new VLArmatureDisplayData()) : new VLSpriteDisplayData();
    readText(displayXML, A_NAME, displayData->displayName);
    return displayData;
}

VLAnimationData* VLDataReaderHelper::decodeAnimation(XMLElement* animationXML, _DataInfo* info)
{
    const char* name = animationXML->Attribute(A_NAME);
    VL_RETURN_NULL_IF(name == nullptr, "an animation without a name in %s", info->configFilePath.c_str());
    VLArmatureData* armatureData = armatureOf(name, info);
    VL_RETURN_NULL_IF(armatureData == nullptr, "animation %s has no armature", name);
    auto* aniData = new VLAnimationData();
    aniData->name = name;
    forEachChild(animationXML, MOVEMENT, [&](XMLElement* movementXML) {
        if (VLMovementData* movementData = decodeMovement(movementXML, armatureData, info)) {
            aniData->addMovement(movementData);
            movementData->release();
        }
    });
    return aniData;
}

VLMovementData* VLDataReaderHelper::decodeMovement(XMLElement* movementXML, VLArmatureData* armatureData,
                                                   _DataInfo* info)
{
    const char* name = movementXML->Attribute(A_NAME);
    VL_RETURN_NULL_IF(name == nullptr, "a movement without a name in %s", info->configFilePath.c_str());
    auto* movementData = new VLMovementData();
    movementData->name = name;
    movementXML->QueryIntAttribute(A_DURATION, &movementData->duration);
    movementXML->QueryIntAttribute(A_DURATION_TO, &movementData->durationTo);
    movementXML->QueryIntAttribute(A_DURATION_TWEEN, &movementData->durationTween);
    int loop = 0;
    if (movementXML->QueryIntAttribute(A_LOOP, &loop) == tinyxml2::XML_SUCCESS) {
        movementData->loop = loop != 0;
    }
    readEasing(movementXML, movementData->tweenEasing);

    const ElementsByName movementBones = childrenByName(movementXML, BONE);
    forEachChild(movementXML, BONE, [&](XMLElement* movBoneXml) {
        const char* boneName = movBoneXml->Attribute(A_NAME);
        if (boneName == nullptr || movementData->getMovementBoneData(boneName) != nullptr) {
            return;
        }
        VLBoneData* boneData = armatureData->getBoneData(boneName);
        if (boneData == nullptr) {
            VLLog("VLDataReaderHelper: movement %s names no bone %s", name, boneName);
            return;
        }
        XMLElement* parentXml = boneData->parentName.empty() ? nullptr : lookUp(movementBones, boneData->parentName);
        VLMovementBoneData* movBoneData = decodeMovementBone(movBoneXml, parentXml, boneData, info);
        movementData->addMovementBoneData(movBoneData);
        movBoneData->release();
    });
    return movementData;
}

VLMovementBoneData* VLDataReaderHelper::decodeMovementBone(XMLElement* movBoneXml, XMLElement* parentXml,
                                                           VLBoneData* boneData, _DataInfo* info)
{
    auto* movBoneData = new VLMovementBoneData();
    movBoneData->init();
    movBoneXml->QueryFloatAttribute(A_MOVEMENT_SCALE, &movBoneData->scale);
    float delay = 0;
    if (movBoneXml->QueryFloatAttribute(A_MOVEMENT_DELAY, &delay) == tinyxml2::XML_SUCCESS) {
        movBoneData->delay = delay > 0 ? delay - 1 : delay;
    }
    std::vector<XMLElement*> parentFrames;
    forEachChild(parentXml, FRAME, [&](XMLElement* frame) { parentFrames.push_back(frame); });
    XMLElement* parentFrame = nullptr;
    int parentStart = 0;
    int parentLength = 0;
    size_t next = 0;
    readText(movBoneXml, A_NAME, movBoneData->name);
    int time = 0;
    forEachChild(movBoneXml, FRAME, [&](XMLElement* frameXML) {
        while (next < parentFrames.size() &&
               (parentFrame == nullptr || time < parentStart || time >= parentStart + parentLength)) {
            parentFrame = parentFrames[next++];
            parentStart += parentLength;
            parentFrame->QueryIntAttribute(A_DURATION, &parentLength);
        }
        VLFrameData* frameData = decodeFrame(frameXML, parentFrame, boneData, info);
        movBoneData->addFrameData(frameData);
        frameData->release();
        frameData->frameIndex = time;
        time += frameData->duration;
        movBoneData->duration = static_cast<float>(time);
    });
    unwrapRotations(movBoneData);
    appendClosingFrame(movBoneData);
    return movBoneData;
}

VLFrameData* VLDataReaderHelper::decodeFrame(XMLElement* frameXML, XMLElement* parentFrameXml, VLBoneData*,
                                             _DataInfo* info)
{
    const bool velaKeys = info->xmlVersion >= VERSION_2_0;
    const char* keyX = velaKeys ? A_VELA_X : A_X;
    const char* keyY = velaKeys ? A_VELA_Y : A_Y;
    auto* frameData = new VLFrameData();
    readText(frameXML, A_MOVEMENT, frameData->movement);
    readText(frameXML, A_EVENT, frameData->event);
    readText(frameXML, A_SOUND, frameData->sound);
    readText(frameXML, A_SOUND_EFFECT, frameData->soundEffect);
    frameXML->QueryBoolAttribute(A_TWEEN_FRAME, &frameData->tweenFrame);
    float value = 0;
    if (frameXML->QueryFloatAttribute(keyX, &value) == tinyxml2::XML_SUCCESS) {
        frameData->x = value * s_PositionReadScale;
    }
    if (frameXML->QueryFloatAttribute(keyY, &value) == tinyxml2::XML_SUCCESS) {
        frameData->y = -value * s_PositionReadScale;
    }
    frameXML->QueryFloatAttribute(A_SCALE_X, &frameData->scaleX);
    frameXML->QueryFloatAttribute(A_SCALE_Y, &frameData->scaleY);
    if (frameXML->QueryFloatAttribute(A_SKEW_X, &value) == tinyxml2::XML_SUCCESS) {
        frameData->skewX = value * kDegreesToRadians;
    }
    if (frameXML->QueryFloatAttribute(A_SKEW_Y, &value) == tinyxml2::XML_SUCCESS) {
        frameData->skewY = -value * kDegreesToRadians;
    }
    frameXML->QueryIntAttribute(A_DURATION, &frameData->duration);
    frameXML->QueryIntAttribute(A_DISPLAY_INDEX, &frameData->displayIndex);
    frameXML->QueryIntAttribute(A_Z, &frameData->zOrder);
    frameXML->QueryFloatAttribute(A_TWEEN_ROTATION, &frameData->tweenRotation);
    int blendType = 0;
    if (frameXML->QueryIntAttribute(A_BLEND_TYPE, &blendType) == tinyxml2::XML_SUCCESS) {
        readBlend(blendType, frameData->blendFunc);
    }
    if (XMLElement* color = frameXML->FirstChildElement(A_COLOR_TRANSFORM)) {
        frameData->alpha = channel(color, A_ALPHA, A_ALPHA_OFFSET);
        frameData->red = channel(color, A_RED, A_RED_OFFSET);
        frameData->green = channel(color, A_GREEN, A_GREEN_OFFSET);
        frameData->blue = channel(color, A_BLUE, A_BLUE_OFFSET);
        frameData->useColor = true;
    }
    readEasing(frameXML, frameData->tweenEasing);

    if (parentFrameXml != nullptr) {
        VLBaseData parent;
        parentFrameXml->QueryFloatAttribute(keyX, &parent.x);
        parentFrameXml->QueryFloatAttribute(keyY, &parent.y);
        parentFrameXml->QueryFloatAttribute(A_SKEW_X, &parent.skewX);
        parentFrameXml->QueryFloatAttribute(A_SKEW_Y, &parent.skewY);
        parent.y = -parent.y;
        parent.skewX *= kDegreesToRadians;
        parent.skewY = -parent.skewY * kDegreesToRadians;
        VLTransformHelp::transformFromParent(*frameData, parent);
    }
    return frameData;
}

VLTextureData* VLDataReaderHelper::decodeTexture(XMLElement* textureXML, _DataInfo* info)
{
    auto* textureData = new VLTextureData();
    textureData->init();
    readText(textureXML, A_NAME, textureData->name);
    const bool velaKeys = info->xmlVersion >= VERSION_2_0;
    float px = 0;
    float py = 0;
    float width = 0;
    float height = 0;
    const bool hasX =
        textureXML->QueryFloatAttribute(velaKeys ? A_VELA_PIVOT_X : A_PIVOT_X, &px) == tinyxml2::XML_SUCCESS;
    const bool hasY =
        textureXML->QueryFloatAttribute(velaKeys ? A_VELA_PIVOT_Y : A_PIVOT_Y, &py) == tinyxml2::XML_SUCCESS;
    textureXML->QueryFloatAttribute(A_WIDTH, &width);
    textureXML->QueryFloatAttribute(A_HEIGHT, &height);
    // A pivot needs its size: without one it stays at the centre.
    if (hasX && width != 0) {
        textureData->pivotX = px / width;
    }
    if (hasY && height != 0) {
        textureData->pivotY = (height - py) / height;
    }
    forEachChild(textureXML, CONTOUR, [&](XMLElement* contourXML) {
        VLContourData* contourData = decodeContour(contourXML, info);
        textureData->addContourData(contourData);
        contourData->release();
    });
    return textureData;
}

VLContourData* VLDataReaderHelper::decodeContour(XMLElement* contourXML, _DataInfo*)
{
    auto* contourData = new VLContourData();
    contourData->init();
    forEachChild(contourXML, CONTOUR_VERTEX, [&](XMLElement* vertexXML) {
        VLPoint vertex;
        vertexXML->QueryFloatAttribute(A_X, &vertex.x);
        vertexXML->QueryFloatAttribute(A_Y, &vertex.y);
        vertex.y = -vertex.y;
        contourData->addVertex(&vertex);
    });
    return contourData;
}

}  // namespace extension
}  // namespace vela
