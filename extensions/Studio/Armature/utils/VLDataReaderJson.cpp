// The JSON format of armature files (".json", ".ExportJson").
#include "Armature/utils/VLDataReaderHelper.h"
#include "Armature/utils/VLDataReaderKeys.h"
#include "Json/DictionaryHelper.h"
#include "platform/VLCommon.h"
#include "support/VLJsonText.h"

namespace vela {
namespace extension {

namespace {

DictionaryHelper& helper()
{
    return *DictionaryHelper::shareHelper();
}

// Gives the value under a key as its own string, or the caller's current value when the helper
// returns null. The copy matters: the records outlive the parsed document, which is a local of
// addDataFromJsonCache.
std::string stringOr(const rapidjson::Value& json, const char* key, const std::string& current)
{
    const char* text = helper().getStringValue_json(json, key);
    return text ? std::string(text) : current;
}

// Calls the function once per element of the array under the key, in file order; a count of zero
// means no call. Every nested list of records goes through here, so file order is also the order
// in which children are added.
template <typename Each>
void forEachElement(const rapidjson::Value& json, const char* key, Each each)
{
    const int count = helper().getArrayCount_json(json, key);
    for (int i = 0; i < count; ++i) {
        each(helper().getSubDictionary_json(json, key, i));
    }
}

// A channel the colour lacks becomes 255, so an empty colour object gives 255 in all four.
// useColor is set whatever the values are, which lets a node with a stated colour be told from one
// without.
void decodeColor(VLBaseData* node, const rapidjson::Value& color)
{
    node->alpha = helper().getIntValue_json(color, A_ALPHA, 255);
    node->red = helper().getIntValue_json(color, A_RED, 255);
    node->green = helper().getIntValue_json(color, A_GREEN, 255);
    node->blue = helper().getIntValue_json(color, A_BLUE, 255);
    node->useColor = true;
}

}  // namespace

// Reads a whole file in a fixed order. The content scale comes first because decodeNode and
// decodeBoneDisplay multiply positions by it. Armatures precede animations because decodeArmature
// leaves its version in info, and the movement bone and frame decoders choose their format by it.
// With several armatures the last one's version applies to the animations; with none, the version
// already in info does.
void VLDataReaderHelper::addDataFromJsonCache(const char* content, size_t size, _DataInfo* info)
{
    rapidjson::Document document;
    // A failed parse ends the read before any record is handed off, and info keeps its earlier
    // scale.
    if (!vela::json::parse(document, content, size, info->configFilePath.c_str())) {
        VLLog("VLDataReaderHelper: %s is no JSON document", info->configFilePath.c_str());
        return;
    }
    info->contentScale = helper().getFloatValue_json(document, CONTENT_SCALE, 1.0f);
    forEachElement(document, ARMATURE_DATA,
                   [info](const rapidjson::Value& json) { handOffArmature(decodeArmature(json, info), info); });
    forEachElement(document, ANIMATION_DATA,
                   [info](const rapidjson::Value& json) { handOffAnimation(decodeAnimation(json, info), info); });
    forEachElement(document, TEXTURE_DATA,
                   [info](const rapidjson::Value& json) { handOffTexture(decodeTexture(json), info); });
    // By now every record has been handed off, so a file whose sheets are not loaded still
    // supplies its armatures, animations and textures.
    if (!autoLoadSheets(info)) {
        return;
    }
    const int count = helper().getArrayCount_json(document, CONFIG_FILE_PATH);
    for (int i = 0; i < count; ++i) {
        const char* entry = helper().getStringValueFromArray_json(document, CONFIG_FILE_PATH, i);
        // The first entry that is not given as text ends the list; entries after it are not looked
        // at.
        if (entry == nullptr) {
            break;
        }
        addSheet(entry, info);
    }
}

VLArmatureData* VLDataReaderHelper::decodeArmature(const rapidjson::Value& json, _DataInfo* info)
{
    auto* armatureData = new VLArmatureData();
    armatureData->init();
    armatureData->name = stringOr(json, A_NAME, armatureData->name);
    armatureData->dataVersion = helper().getFloatValue_json(json, VERSION, 0.1f);
    // Set before the bones are read, because decodeBone reaches decodeNode, which picks its way of
    // reading colours by this version. It then stays in info for the animations.
    info->armatureVersion = armatureData->dataVersion;
    forEachElement(json, BONE_DATA, [&](const rapidjson::Value& boneJson) {
        VLBoneData* boneData = decodeBone(boneJson, info);
        armatureData->addBoneData(boneData);
        // Drops the reference the new record was born with, leaving the armature's own. The other
        // decoders pass children to their parents the same way: add first, then release.
        boneData->release();
    });
    return armatureData;
}

VLBoneData* VLDataReaderHelper::decodeBone(const rapidjson::Value& json, _DataInfo* info)
{
    auto* boneData = new VLBoneData();
    boneData->init();
    decodeNode(boneData, json, info);
    boneData->name = stringOr(json, A_NAME, boneData->name);
    boneData->parentName = stringOr(json, A_PARENT, boneData->parentName);
    forEachElement(json, DISPLAY_DATA, [&](const rapidjson::Value& displayJson) {
        VLDisplayData* displayData = decodeBoneDisplay(displayJson, info);
        boneData->addDisplayData(displayData);
        displayData->release();
    });
    return boneData;
}

// Builds the record that fits the display type and never returns null, so decodeBone can add and
// release the result unchecked. A display without a type is read as a sprite.
VLDisplayData* VLDataReaderHelper::decodeBoneDisplay(const rapidjson::Value& json, _DataInfo* info)
{
    const int displayType = helper().getIntValue_json(json, A_DISPLAY_TYPE, DISPLAY_SPRITE);
    VLDisplayData* displayData;
    switch (displayType) {
    case DISPLAY_SPRITE: {
        auto* sprite = new VLSpriteDisplayData();
        sprite->displayName = stringOr(json, A_NAME, sprite->displayName);
        const rapidjson::Value& skin = helper().getSubDictionary_json(json, SKIN_DATA, 0);
        // Only the first skin entry is used. Without one, skinData stays as the record's
        // constructor left it.
        if (skin.IsObject()) {
            // Skin offsets take both scales, whereas decodeNode applies the content scale alone.
            // With a read scale of 2 and a content scale of 0.5, an x of 10 stays 10.
            const float scale = s_PositionReadScale * info->contentScale;
            sprite->skinData.x = helper().getFloatValue_json(skin, A_X) * scale;
            sprite->skinData.y = helper().getFloatValue_json(skin, A_Y) * scale;
            sprite->skinData.scaleX = helper().getFloatValue_json(skin, A_SCALE_X, 1.0f);
            sprite->skinData.scaleY = helper().getFloatValue_json(skin, A_SCALE_Y, 1.0f);
            sprite->skinData.skewX = helper().getFloatValue_json(skin, A_SKEW_X);
            sprite->skinData.skewY = helper().getFloatValue_json(skin, A_SKEW_Y);
        }
        displayData = sprite;
        break;
    }
    case DISPLAY_ARMATURE:
        displayData = new VLArmatureDisplayData();
        displayData->displayName = stringOr(json, A_NAME, displayData->displayName);
        break;
    case DISPLAY_PARTICLE: {
        displayData = new VLParticleDisplayData();
        const char* plist = helper().getStringValue_json(json, A_PLIST);
        // A particle is named by its plist path under the file's base path, not by its name key.
        // Without a plist the name is left as constructed, so it never becomes the bare base path.
        if (plist != nullptr) {
            displayData->displayName = info->basePath + plist;
        }
        break;
    }
    default:
        displayData = new VLSpriteDisplayData();
        break;
    }
    displayData->displayType = displayType;
    return displayData;
}

void VLDataReaderHelper::decodeNode(VLBaseData* node, const rapidjson::Value& json, _DataInfo* info)
{
    node->x = helper().getFloatValue_json(json, A_X) * info->contentScale;
    node->y = helper().getFloatValue_json(json, A_Y) * info->contentScale;
    node->zOrder = helper().getIntValue_json(json, A_Z);
    node->skewX = helper().getFloatValue_json(json, A_SKEW_X);
    node->skewY = helper().getFloatValue_json(json, A_SKEW_Y);
    node->scaleX = helper().getFloatValue_json(json, A_SCALE_X, 1.0f);
    node->scaleY = helper().getFloatValue_json(json, A_SCALE_Y, 1.0f);
    if (info->armatureVersion >= VERSION_COLOR_READING) {
        const rapidjson::Value& color = helper().getSubDictionary_json(json, COLOR_INFO);
        // Without a colour member the channels and useColor keep the values they had.
        if (!color.IsNull()) {
            decodeColor(node, color);
        }
    } else if (json.IsArray() && json.Size() > 0) {
        decodeColor(node, json[0]);
    }
}

VLAnimationData* VLDataReaderHelper::decodeAnimation(const rapidjson::Value& json, _DataInfo* info)
{
    auto* aniData = new VLAnimationData();
    aniData->name = stringOr(json, A_NAME, aniData->name);
    forEachElement(json, MOVEMENT_DATA, [&](const rapidjson::Value& movementJson) {
        VLMovementData* movementData = decodeMovement(movementJson, info);
        aniData->addMovement(movementData);
        movementData->release();
    });
    return aniData;
}

VLMovementData* VLDataReaderHelper::decodeMovement(const rapidjson::Value& json, _DataInfo* info)
{
    auto* movementData = new VLMovementData();
    movementData->loop = helper().getBooleanValue_json(json, A_LOOP, true);
    movementData->durationTween = helper().getIntValue_json(json, A_DURATION_TWEEN);
    movementData->durationTo = helper().getIntValue_json(json, A_DURATION_TO);
    movementData->duration = helper().getIntValue_json(json, A_DURATION);
    // The scale counts only when the movement also states a duration; a movement with a scale of
    // 0.5 and no duration gets 1.
    movementData->scale = helper().checkObjectExist_json(json, A_DURATION)
                              ? helper().getFloatValue_json(json, A_MOVEMENT_SCALE, 1.0f)
                              : 1.0f;
    movementData->tweenEasing = helper().getIntValue_json(json, A_TWEEN_EASING);
    movementData->name = stringOr(json, A_NAME, movementData->name);
    forEachElement(json, MOVEMENT_BONE_DATA, [&](const rapidjson::Value& boneJson) {
        VLMovementBoneData* movementBoneData = decodeMovementBone(boneJson, info);
        movementData->addMovementBoneData(movementBoneData);
        movementBoneData->release();
    });
    return movementData;
}

// Reads one bone's frames and brings old files to the newer form. A version of 0.2 gets running
// frame indices, rotation unwrapping and a closing frame; 0.5 gets the unwrapping alone; 1.0 gets
// none of them.
VLMovementBoneData* VLDataReaderHelper::decodeMovementBone(const rapidjson::Value& json, _DataInfo* info)
{
    auto* movementBoneData = new VLMovementBoneData();
    movementBoneData->init();
    movementBoneData->delay = helper().getFloatValue_json(json, A_MOVEMENT_DELAY);
    movementBoneData->name = stringOr(json, A_NAME, movementBoneData->name);
    forEachElement(json, FRAME_DATA, [&](const rapidjson::Value& frameJson) {
        VLFrameData* frameData = decodeFrame(frameJson, info);
        movementBoneData->addFrameData(frameData);
        frameData->release();
        if (info->armatureVersion < VERSION_COMBINED) {
            // Each frame starts where the previous ones end, so the index is taken before the
            // duration grows. From a duration of 0, frames lasting 5, 3 and 2 get indices 0, 5 and
            // 8, and the total becomes 10. The frame is still usable after the release above
            // because the movement bone holds it.
            frameData->frameIndex = static_cast<int>(movementBoneData->duration);
            movementBoneData->duration += frameData->duration;
        }
    });
    if (info->armatureVersion < VERSION_CHANGE_ROTATION_RANGE) {
        // Runs before the closing frame is appended, so it sees just the frames the file gave.
        unwrapRotations(movementBoneData);
    }
    if (info->armatureVersion < VERSION_COMBINED) {
        appendClosingFrame(movementBoneData);
    }
    return movementBoneData;
}

VLFrameData* VLDataReaderHelper::decodeFrame(const rapidjson::Value& json, _DataInfo* info)
{
    auto* frameData = new VLFrameData();
    decodeNode(frameData, json, info);
    frameData->tweenEasing = helper().getIntValue_json(json, A_TWEEN_EASING);
    frameData->displayIndex = helper().getIntValue_json(json, A_DISPLAY_INDEX);
    frameData->blendFunc.src = static_cast<unsigned int>(helper().getIntValue_json(json, A_BLEND_SRC, 1));
    frameData->blendFunc.dst = static_cast<unsigned int>(helper().getIntValue_json(json, A_BLEND_DST, 771));
    frameData->tweenFrame = helper().getBooleanValue_json(json, A_TWEEN_FRAME, true);
    frameData->event = stringOr(json, A_EVENT, frameData->event);
    // A file states either how long a frame lasts or where it stands. An old frame without a
    // duration counts as 1, which still moves the next frame's index on.
    if (info->armatureVersion < VERSION_COMBINED) {
        frameData->duration = helper().getIntValue_json(json, A_DURATION, 1);
    } else {
        frameData->frameIndex = helper().getIntValue_json(json, A_FRAME_INDEX);
    }
    const int count = helper().getArrayCount_json(json, A_EASING_PARAM);
    // Frames without easing parameters skip setEasingParams altogether; it is never given an empty
    // list.
    if (count > 0) {
        std::vector<float> params(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            params[i] = helper().getFloatValueFromArray_json(json, A_EASING_PARAM, i);
        }
        frameData->setEasingParams(params);
    }
    return frameData;
}

// Takes no info because nothing here is scaled: size, pivot and contour points are kept in the
// file's own units.
VLTextureData* VLDataReaderHelper::decodeTexture(const rapidjson::Value& json)
{
    auto* textureData = new VLTextureData();
    textureData->init();
    textureData->name = stringOr(json, A_NAME, textureData->name);
    textureData->width = helper().getFloatValue_json(json, A_WIDTH);
    textureData->height = helper().getFloatValue_json(json, A_HEIGHT);
    textureData->pivotX = helper().getFloatValue_json(json, A_PIVOT_X);
    textureData->pivotY = helper().getFloatValue_json(json, A_PIVOT_Y);
    forEachElement(json, CONTOUR_DATA, [&](const rapidjson::Value& contourJson) {
        VLContourData* contourData = decodeContour(contourJson);
        textureData->addContourData(contourData);
        contourData->release();
    });
    return textureData;
}

VLContourData* VLDataReaderHelper::decodeContour(const rapidjson::Value& json)
{
    auto* contourData = new VLContourData();
    contourData->init();
    const int count = helper().getArrayCount_json(json, VERTEX_POINT);
    // Vertices are added from last to first, so a file's A, B, C arrives as C, B, A. The index
    // must stay signed: an empty list starts it at -1 and the loop does not run.
    for (int i = count - 1; i >= 0; --i) {
        const rapidjson::Value& vertex = helper().getSubDictionary_json(json, VERTEX_POINT, i);
        VLPoint point(helper().getFloatValue_json(vertex, A_X), helper().getFloatValue_json(vertex, A_Y));
        contourData->addVertex(&point);
    }
    return contourData;
}

}  // namespace extension
}  // namespace vela
