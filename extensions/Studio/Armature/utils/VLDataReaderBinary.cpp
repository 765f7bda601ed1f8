// The binary format of armature files (".csb"): the JSON tree in the binary
// export container. Most items are found by name; the armature's fields, a
// display's kind, name and skin, colour channels and contour coordinates by
// position. A child missing at its position leaves the field as constructed.
#include "Armature/utils/VLDataReaderHelper.h"
#include "Armature/utils/VLDataReaderKeys.h"
#include "Reader/StudioLoader.h"
#include "platform/VLCommon.h"

#include <cstdlib>
#include <cstring>

namespace vela {
namespace extension {

namespace {

// The children of a node, by index, through its loader.
class Children {
public:
    // Fetches the array and its length once, so a loop over many children does not go back to the
    // loader for each. The object only points at nodes reached through the loader and owns none of
    // them, so it must not outlive the loader.
    Children(StudioLoader* loader, const stExpStudioNode* node)
        : first(node->GetChildArray(loader)), count(node->GetChildNum())
    {}
    int size() const { return count; }
    // Gives null past the end, which is how the by-position readers notice a missing child. With
    // three children, at(2) is the last and at(3) is null. A negative index is not checked, so
    // callers must pass 0 or more.
    const stExpStudioNode* at(int i) const { return i < count ? first + i : nullptr; }
    // For a childless node both ends are null, so a range-for over it runs zero times and the
    // array pointer is not used.
    const stExpStudioNode* begin() const { return count > 0 ? first : nullptr; }
    const stExpStudioNode* end() const { return count > 0 ? first + count : nullptr; }

private:
    const stExpStudioNode* first;
    int count;
};

bool named(StudioLoader* loader, const stExpStudioNode& node, const char* name)
{
    return std::strcmp(node.GetName(loader), name) == 0;
}

// Values are stored as text: "12.5" becomes 12.5, and text that does not start with a number
// becomes 0 without any error.
float floatOf(StudioLoader* loader, const stExpStudioNode& node)
{
    return static_cast<float>(std::atof(node.GetValue(loader)));
}

// atoi stops at the first character that is not a digit, so "2.9" gives 2 and non-numeric text
// gives 0.
int intOf(StudioLoader* loader, const stExpStudioNode& node)
{
    return std::atoi(node.GetValue(loader));
}

// Only the exact text "1" counts as true; "true" or "01" reads as false.
bool boolOf(StudioLoader* loader, const stExpStudioNode& node)
{
    return std::strcmp(node.GetValue(loader), "1") == 0;
}

// Children 0 to 3 of an object of exactly four give the channels.
void decodeColor(VLBaseData* node, StudioLoader* loader, const stExpStudioNode& color)
{
    Children channels(loader, &color);
    // A colour of any other shape leaves all four channels untouched. The callers have set
    // useColor by then, so the node still counts as coloured, with the channels it was constructed
    // with.
    if (color.GetType(loader) != kStudioObject || channels.size() != 4) {
        return;
    }
    // Alpha comes first: children holding 255, 10, 20, 30 give alpha 255, red 10, green 20 and
    // blue 30.
    node->alpha = intOf(loader, *channels.at(0));
    node->red = intOf(loader, *channels.at(1));
    node->green = intOf(loader, *channels.at(2));
    node->blue = intOf(loader, *channels.at(3));
}

}  // namespace

// Decodes one whole file, on the main thread or on the loader thread, depending on whether
// info->request is set. Each record goes to its store as soon as it is complete, so a file that
// turns out odd halfway keeps what was handed off before. Returning early on a bad buffer or root
// leaves the stores as they were.
void VLDataReaderHelper::addDataFromBinaryCache(const char* content, size_t size, _DataInfo* info)
{
    // Every node pointer and value text used below is reached through this loader, so it has to
    // live until the last sheet entry has been read.
    StudioLoader loader;
    VL_RETURN_IF(!loader.ReadStudioBinBuff(content, size), , "%s is no binary armature file",
                 info->configFilePath.c_str());
    const stExpStudioNode* root = loader.GetRootStudioNode();
    VL_RETURN_IF(root->GetType(&loader) != kStudioObject, , "the root of %s is no object",
                 info->configFilePath.c_str());
    // The scale applies from the point where it is met, because the root's children are handled in
    // file order. With a scale of 2 ahead of the armatures, a bone's x of 10 is stored as 20; an
    // armature standing before it would be decoded with 1.
    info->contentScale = 1.0f;
    for (const stExpStudioNode& child : Children(&loader, root)) {
        if (named(&loader, child, CONTENT_SCALE)) {
            info->contentScale = floatOf(&loader, child);
        } else if (named(&loader, child, ARMATURE_DATA)) {
            for (const stExpStudioNode& node : Children(&loader, &child)) {
                // The hand-off takes over the reference the decoder's new created, so there is no
                // release here, unlike for the nested records below.
                handOffArmature(decodeArmature(&loader, &node, info), info);
            }
        } else if (named(&loader, child, ANIMATION_DATA)) {
            for (const stExpStudioNode& node : Children(&loader, &child)) {
                handOffAnimation(decodeAnimation(&loader, &node, info), info);
            }
        } else if (named(&loader, child, TEXTURE_DATA)) {
            for (const stExpStudioNode& node : Children(&loader, &child)) {
                handOffTexture(decodeTexture(&loader, &node), info);
            }
        }
    }
    // Sheets are handled in a second pass, after all records of the file have been handed off. In
    // an asynchronous load this asks the request's copy of the setting, not the manager.
    if (!autoLoadSheets(info)) {
        return;
    }
    for (const stExpStudioNode& child : Children(&loader, root)) {
        if (!named(&loader, child, CONFIG_FILE_PATH)) {
            continue;
        }
        for (const stExpStudioNode& entry : Children(&loader, &child)) {
            // The first entry that is not a string ends the whole sheet list; entries before it
            // have already been added or queued.
            if (entry.GetType(&loader) != kStudioString) {
                return;
            }
            addSheet(entry.GetValue(&loader), info);
        }
    }
}

// Reads the version before the bones, because decodeBone passes each bone to decodeNode, which
// picks the colour layout by that version. The caller gets a record with a single reference and
// has to hand it off or release it.
VLArmatureData* VLDataReaderHelper::decodeArmature(StudioLoader* loader, const stExpStudioNode* node, _DataInfo* info)
{
    auto* armatureData = new VLArmatureData();
    armatureData->init();
    Children children(loader, node);
    if (const stExpStudioNode* version = children.at(1)) {
        armatureData->dataVersion = floatOf(loader, *version);
        // Kept in info because bones, movement bones and frames all branch on it. Animations carry
        // no version of their own here, so they are decoded by the version of the armature read
        // last before them.
        info->armatureVersion = armatureData->dataVersion;
    }
    if (const stExpStudioNode* name = children.at(2)) {
        // The name is the key in the manager's store, and handOff drops an armature whose name is
        // empty.
        armatureData->name = name->GetValue(loader);
    }
    if (const stExpStudioNode* bones = children.at(3)) {
        for (const stExpStudioNode& boneNode : Children(loader, bones)) {
            VLBoneData* boneData = decodeBone(loader, &boneNode, info);
            armatureData->addBoneData(boneData);
            // Gives up the reference from new, leaving the armature's list as the owner. Displays,
            // movements, movement bones, frames and contours are passed to their parents in the
            // same way.
            boneData->release();
        }
    }
    return armatureData;
}

VLBoneData* VLDataReaderHelper::decodeBone(StudioLoader* loader, const stExpStudioNode* node, _DataInfo* info)
{
    auto* boneData = new VLBoneData();
    boneData->init();
    // The shared placement fields are read in a separate pass over the same children; the loop
    // below picks out what only a bone has.
    decodeNode(boneData, loader, node, info);
    for (const stExpStudioNode& child : Children(loader, node)) {
        if (named(loader, child, A_NAME)) {
            boneData->name = child.GetValue(loader);
        } else if (named(loader, child, A_PARENT)) {
            boneData->parentName = child.GetValue(loader);
        } else if (named(loader, child, DISPLAY_DATA)) {
            for (const stExpStudioNode& displayNode : Children(loader, &child)) {
                // A display without a proper kind yields null and is left out of the list, so the
                // displays after it move up by one. With three entries of which the second is
                // rejected, the third is added second.
                if (VLDisplayData* displayData = decodeBoneDisplay(loader, &displayNode, info)) {
                    boneData->addDisplayData(displayData);
                    displayData->release();
                }
            }
        }
    }
    return boneData;
}

// Builds the display record that fits the kind in child 1, and returns null when that child is
// absent or has another name. The caller owns the one reference of the result.
VLDisplayData* VLDataReaderHelper::decodeBoneDisplay(StudioLoader* loader, const stExpStudioNode* node, _DataInfo* info)
{
    Children children(loader, node);
    const stExpStudioNode* kindNode = children.at(1);
    if (kindNode == nullptr || !named(loader, *kindNode, A_DISPLAY_TYPE)) {
        return nullptr;
    }
    const int displayType = intOf(loader, *kindNode);
    const stExpStudioNode* nameNode = children.at(0);
    VLDisplayData* displayData;
    switch (displayType) {
    case DISPLAY_SPRITE: {
        auto* sprite = new VLSpriteDisplayData();
        if (nameNode != nullptr) {
            sprite->displayName = nameNode->GetValue(loader);
        }
        const stExpStudioNode* skins = children.at(2);
        // Only the first skin is read; further children of the skin list are ignored.
        const stExpStudioNode* skin = skins ? Children(loader, skins).at(0) : nullptr;
        if (skin != nullptr) {
            VLBaseData& skinData = sprite->skinData;
            for (const stExpStudioNode& key : Children(loader, skin)) {
                if (named(loader, key, A_X)) {
                    // Skin offsets are scaled twice, here by the static read scale and after the
                    // loop by the file's content scale. An x of 10 with a read scale of 0.5 and a
                    // content scale of 2 ends as 10.
                    skinData.x = static_cast<float>(std::atof(key.GetValue(loader)) * s_PositionReadScale);
                } else if (named(loader, key, A_Y)) {
                    skinData.y = static_cast<float>(std::atof(key.GetValue(loader)) * s_PositionReadScale);
                } else if (named(loader, key, A_SCALE_X)) {
                    skinData.scaleX = floatOf(loader, key);
                } else if (named(loader, key, A_SCALE_Y)) {
                    skinData.scaleY = floatOf(loader, key);
                } else if (named(loader, key, A_SKEW_X)) {
                    skinData.skewX = floatOf(loader, key);
                } else if (named(loader, key, A_SKEW_Y)) {
                    skinData.skewY = floatOf(loader, key);
                }
            }
            // Done once after the loop, so a skin that lacks x or y just has its constructed value
            // multiplied.
            skinData.x *= info->contentScale;
            skinData.y *= info->contentScale;
        }
        displayData = sprite;
        break;
    }
    case DISPLAY_ARMATURE:
        // The nested armature's name: child 0 when that is its name, else the node's own value.
        displayData = new VLArmatureDisplayData();
        displayData->displayName = nameNode != nullptr && named(loader, *nameNode, A_NAME) ? nameNode->GetValue(loader)
                                                                                           : node->GetValue(loader);
        break;
    case DISPLAY_PARTICLE:
        displayData = new VLParticleDisplayData();
        for (const stExpStudioNode& child : children) {
            if (named(loader, child, A_PLIST)) {
                // The plist is written relative to the config file, so the file's folder goes in
                // front: "res/hero/" and "fire.plist" give "res/hero/fire.plist".
                displayData->displayName = info->basePath + child.GetValue(loader);
            }
        }
        break;
    default:
        // An unknown kind still yields a nameless sprite record, not null, so it keeps its place
        // among the bone's displays.
        displayData = new VLSpriteDisplayData();
        break;
    }
    // Set for all kinds after construction, so an unknown kind keeps the number from the file
    // although its record is a sprite's.
    displayData->displayType = displayType;
    return displayData;
}

// Fills the placement and colour fields that bones and frames share. Fields whose child is absent
// keep their present value, so the record must have been constructed, and for bones initialised,
// before this call.
void VLDataReaderHelper::decodeNode(VLBaseData* node, StudioLoader* loader, const stExpStudioNode* studioNode,
                                    _DataInfo* info)
{
    // The version decides where the colour sits: from VERSION_COLOR_READING on it is a child named
    // COLOR_INFO, before that it is child 0. An armature's version must therefore be in info
    // before any node is decoded.
    const bool colorMember = info->armatureVersion >= VERSION_COLOR_READING;
    Children children(loader, studioNode);
    for (const stExpStudioNode& child : children) {
        if (named(loader, child, A_X)) {
            // Only the position is multiplied by the content scale; skews, scales and the z order
            // are taken as written. The static read scale used for skins plays no part here.
            node->x = static_cast<float>(std::atof(child.GetValue(loader)) * info->contentScale);
        } else if (named(loader, child, A_Y)) {
            node->y = static_cast<float>(std::atof(child.GetValue(loader)) * info->contentScale);
        } else if (named(loader, child, A_Z)) {
            node->zOrder = intOf(loader, child);
        } else if (named(loader, child, A_SKEW_X)) {
            node->skewX = floatOf(loader, child);
        } else if (named(loader, child, A_SKEW_Y)) {
            node->skewY = floatOf(loader, child);
        } else if (named(loader, child, A_SCALE_X)) {
            node->scaleX = floatOf(loader, child);
        } else if (named(loader, child, A_SCALE_Y)) {
            node->scaleY = floatOf(loader, child);
        } else if (colorMember && named(loader, child, COLOR_INFO)) {
            node->useColor = true;
            decodeColor(node, loader, child);
        }
    }
    const stExpStudioNode* first = children.at(0);
    // In the older layout child 0 is taken for the colour only if it has children of its own. A
    // node without a colour starts with a plain value such as x, which has none, and stays
    // uncoloured.
    if (!colorMember && first != nullptr && first->GetChildNum() > 0) {
        node->useColor = true;
        decodeColor(node, loader, *first);
    }
}

VLAnimationData* VLDataReaderHelper::decodeAnimation(StudioLoader* loader, const stExpStudioNode* node, _DataInfo* info)
{
    auto* aniData = new VLAnimationData();
    // The name and the movements may come in either order, since nothing about a movement depends
    // on the animation's name.
    for (const stExpStudioNode& child : Children(loader, node)) {
        if (named(loader, child, A_NAME)) {
            aniData->name = child.GetValue(loader);
        } else if (named(loader, child, MOVEMENT_DATA)) {
            for (const stExpStudioNode& movementNode : Children(loader, &child)) {
                VLMovementData* movementData = decodeMovement(loader, &movementNode, info);
                aniData->addMovement(movementData);
                movementData->release();
            }
        }
    }
    return aniData;
}

VLMovementData* VLDataReaderHelper::decodeMovement(StudioLoader* loader, const stExpStudioNode* node, _DataInfo* info)
{
    auto* movementData = new VLMovementData();
    // Set before the loop so that a movement without a scale entry plays with a scale of 1.
    movementData->scale = 1.0f;
    for (const stExpStudioNode& child : Children(loader, node)) {
        if (named(loader, child, A_NAME)) {
            movementData->name = child.GetValue(loader);
        } else if (named(loader, child, A_LOOP)) {
            movementData->loop = boolOf(loader, child);
        } else if (named(loader, child, A_DURATION_TWEEN)) {
            movementData->durationTween = intOf(loader, child);
        } else if (named(loader, child, A_DURATION_TO)) {
            movementData->durationTo = intOf(loader, child);
        } else if (named(loader, child, A_DURATION)) {
            movementData->duration = intOf(loader, child);
        } else if (named(loader, child, A_MOVEMENT_SCALE)) {
            movementData->scale = floatOf(loader, child);
        } else if (named(loader, child, A_TWEEN_EASING)) {
            movementData->tweenEasing = intOf(loader, child);
        } else if (named(loader, child, MOVEMENT_BONE_DATA)) {
            for (const stExpStudioNode& boneNode : Children(loader, &child)) {
                VLMovementBoneData* movementBoneData = decodeMovementBone(loader, &boneNode, info);
                movementData->addMovementBoneData(movementBoneData);
                movementBoneData->release();
            }
        }
    }
    return movementData;
}

// Reads one bone's frames and brings older files into the newer form: frames with a start index,
// rotations without jumps and a closing frame at the end. The fixes after the loop need the full
// frame list, because they compare neighbours and use the total duration.
VLMovementBoneData* VLDataReaderHelper::decodeMovementBone(StudioLoader* loader, const stExpStudioNode* node,
                                                           _DataInfo* info)
{
    auto* movementBoneData = new VLMovementBoneData();
    movementBoneData->init();
    for (const stExpStudioNode& child : Children(loader, node)) {
        if (named(loader, child, A_NAME)) {
            movementBoneData->name = child.GetValue(loader);
        } else if (named(loader, child, A_MOVEMENT_DELAY)) {
            movementBoneData->delay = floatOf(loader, child);
        } else if (named(loader, child, FRAME_DATA)) {
            for (const stExpStudioNode& frameNode : Children(loader, &child)) {
                VLFrameData* frameData = decodeFrame(loader, &frameNode, info);
                movementBoneData->addFrameData(frameData);
                // The frame is still written to below, which relies on the list holding a
                // reference to it after this release.
                frameData->release();
                if (info->armatureVersion < VERSION_COMBINED) {
                    // Older files give each frame a length instead of a start, so the start is the
                    // sum of the lengths before it. Starting from a duration of 0, lengths 5, 3
                    // and 2 give starts 0, 5 and 8 and leave the duration at 10.
                    frameData->frameIndex = static_cast<int>(movementBoneData->duration);
                    movementBoneData->duration += frameData->duration;
                }
            }
        }
    }
    if (info->armatureVersion < VERSION_CHANGE_ROTATION_RANGE) {
        unwrapRotations(movementBoneData);
    }
    if (info->armatureVersion < VERSION_COMBINED) {
        // Uses the duration summed up in the loop, so it can only run once all frames are in.
        appendClosingFrame(movementBoneData);
    }
    return movementBoneData;
}

// Reads the shared placement fields first, then what only a frame has. The frame's start or length
// depends on the version, and for older files the caller works out the start from the length.
VLFrameData* VLDataReaderHelper::decodeFrame(StudioLoader* loader, const stExpStudioNode* node, _DataInfo* info)
{
    auto* frameData = new VLFrameData();
    decodeNode(frameData, loader, node, info);
    for (const stExpStudioNode& child : Children(loader, node)) {
        if (named(loader, child, A_TWEEN_EASING)) {
            frameData->tweenEasing = intOf(loader, child);
        } else if (named(loader, child, A_DISPLAY_INDEX)) {
            frameData->displayIndex = intOf(loader, child);
        } else if (named(loader, child, A_BLEND_SRC)) {
            frameData->blendFunc.src = static_cast<unsigned int>(intOf(loader, child));
        } else if (named(loader, child, A_BLEND_DST)) {
            frameData->blendFunc.dst = static_cast<unsigned int>(intOf(loader, child));
        } else if (named(loader, child, A_TWEEN_FRAME)) {
            frameData->tweenFrame = boolOf(loader, child);
        } else if (named(loader, child, A_EVENT)) {
            frameData->event = child.GetValue(loader);
        } else if (named(loader, child, A_DURATION)) {
            // Length and start index exclude each other: before VERSION_COMBINED only the length
            // is taken, from then on only the index, and the other one is skipped if present.
            // Reading both would mix two ways of timing the same frame.
            if (info->armatureVersion < VERSION_COMBINED) {
                frameData->duration = intOf(loader, child);
            }
        } else if (named(loader, child, A_FRAME_INDEX)) {
            if (info->armatureVersion >= VERSION_COMBINED) {
                frameData->frameIndex = intOf(loader, child);
            }
        } else if (named(loader, child, A_EASING_PARAM)) {
            std::vector<float> params;
            for (const stExpStudioNode& value : Children(loader, &child)) {
                params.push_back(floatOf(loader, value));
            }
            // An empty list leaves the frame's easing parameters as constructed instead of
            // replacing them with nothing.
            if (!params.empty()) {
                frameData->setEasingParams(params);
            }
        }
    }
    return frameData;
}

// Needs no info, as sizes, pivots and contour points are stored exactly as written, without the
// content scale.
VLTextureData* VLDataReaderHelper::decodeTexture(StudioLoader* loader, const stExpStudioNode* node)
{
    auto* textureData = new VLTextureData();
    textureData->init();
    for (const stExpStudioNode& child : Children(loader, node)) {
        if (named(loader, child, A_NAME)) {
            textureData->name = child.GetValue(loader);
        } else if (named(loader, child, A_WIDTH)) {
            textureData->width = floatOf(loader, child);
        } else if (named(loader, child, A_HEIGHT)) {
            textureData->height = floatOf(loader, child);
        } else if (named(loader, child, A_PIVOT_X)) {
            textureData->pivotX = floatOf(loader, child);
        } else if (named(loader, child, A_PIVOT_Y)) {
            textureData->pivotY = floatOf(loader, child);
        } else if (named(loader, child, CONTOUR_DATA)) {
            for (const stExpStudioNode& contourNode : Children(loader, &child)) {
                VLContourData* contourData = decodeContour(loader, &contourNode);
                textureData->addContourData(contourData);
                contourData->release();
            }
        }
    }
    return textureData;
}

VLContourData* VLDataReaderHelper::decodeContour(StudioLoader* loader, const stExpStudioNode* node)
{
    auto* contourData = new VLContourData();
    contourData->init();
    for (const stExpStudioNode& child : Children(loader, node)) {
        if (!named(loader, child, VERTEX_POINT)) {
            continue;
        }
        Children vertices(loader, &child);
        // The points are added from last to first, so A, B, C in the file becomes C, B, A in the
        // contour. Changing the direction would flip the winding of the outline.
        for (int i = vertices.size() - 1; i >= 0; --i) {
            Children coordinates(loader, vertices.at(i));
            // Made anew for each vertex, so a missing coordinate does not inherit the one of the
            // vertex before.
            VLPoint point;
            if (const stExpStudioNode* x = coordinates.at(0)) {
                point.x = floatOf(loader, *x);
            }
            if (const stExpStudioNode* y = coordinates.at(1)) {
                point.y = floatOf(loader, *y);
            }
            contourData->addVertex(&point);
        }
        // Only the first child with this name counts; any later one is not read.
        break;
    }
    return contourData;
}

}  // namespace extension
}  // namespace vela
