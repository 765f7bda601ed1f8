/*
 * Holds the strings under which the decoders look up values, and the version limits by which they
 * choose between old and new layouts. The JSON decoders pass the strings straight to their
 * lookups, and many of those fall back to a default, so a mistyped key tends to show up as default
 * values and not as an error. The limits are compared with the version that decodeArmature leaves
 * in the read's info. Being constexpr at namespace scope, the constants have internal linkage, so
 * several sources can include them without clashing.
 */
#pragma once

namespace vela {
namespace extension {

// Element, attribute and key names of the three armature file formats.
constexpr const char* VERSION = "version";
constexpr const char* ARMATURES = "armatures";
constexpr const char* ARMATURE = "armature";
constexpr const char* ANIMATIONS = "animations";
constexpr const char* ANIMATION = "animation";
constexpr const char* TEXTURE_ATLAS = "TextureAtlas";
constexpr const char* SUB_TEXTURE = "SubTexture";
constexpr const char* A_NAME = "name";
constexpr const char* BONE = "b";
constexpr const char* A_PARENT = "parent";
constexpr const char* A_Z = "z";
constexpr const char* DISPLAY = "d";
constexpr const char* A_IS_ARMATURE = "isArmature";
constexpr const char* MOVEMENT = "mov";
// In JSON this key serves two records: the length of a movement, and the length of a frame in
// files older than VERSION_COMBINED. For a movement its presence also decides whether
// A_MOVEMENT_SCALE is read.
constexpr const char* A_DURATION = "dr";
constexpr const char* A_DURATION_TO = "to";
constexpr const char* A_DURATION_TWEEN = "drTW";
constexpr const char* A_LOOP = "lp";
constexpr const char* A_TWEEN_EASING = "twE";
constexpr const char* FL_NAN = "NaN";
constexpr const char* A_MOVEMENT_SCALE = "sc";
constexpr const char* A_MOVEMENT_DELAY = "dl";
constexpr const char* FRAME = "f";
// Same text as MOVEMENT; changing one does not change the other.
constexpr const char* A_MOVEMENT = "mov";
constexpr const char* A_EVENT = "evt";
constexpr const char* A_SOUND = "sd";
constexpr const char* A_SOUND_EFFECT = "sdE";
constexpr const char* A_TWEEN_FRAME = "tweenFrame";
constexpr const char* A_VELA_X = "vela_x";
constexpr const char* A_VELA_Y = "vela_y";
// In JSON, shared by nodes, skins and contour vertices, each scaled differently: by the content
// scale, by that and the read scale, and not at all.
constexpr const char* A_X = "x";
constexpr const char* A_Y = "y";
constexpr const char* A_SCALE_X = "cX";
constexpr const char* A_SCALE_Y = "cY";
constexpr const char* A_SKEW_X = "kX";
constexpr const char* A_SKEW_Y = "kY";
constexpr const char* A_DISPLAY_INDEX = "dI";
constexpr const char* A_TWEEN_ROTATION = "twR";
constexpr const char* A_BLEND_TYPE = "bd";
constexpr const char* A_COLOR_TRANSFORM = "colorTransform";
constexpr const char* A_ALPHA = "a";
constexpr const char* A_RED = "r";
constexpr const char* A_GREEN = "g";
// Same text as BONE; JSON reads it inside a colour, where it cannot be confused with a bone.
constexpr const char* A_BLUE = "b";
constexpr const char* A_ALPHA_OFFSET = "aM";
constexpr const char* A_RED_OFFSET = "rM";
constexpr const char* A_GREEN_OFFSET = "gM";
constexpr const char* A_BLUE_OFFSET = "bM";
constexpr const char* A_VELA_PIVOT_X = "vela_pX";
constexpr const char* A_VELA_PIVOT_Y = "vela_pY";
constexpr const char* A_PIVOT_X = "pX";
constexpr const char* A_PIVOT_Y = "pY";
constexpr const char* A_WIDTH = "width";
constexpr const char* A_HEIGHT = "height";
constexpr const char* CONTOUR = "con";
constexpr const char* CONTOUR_VERTEX = "con_vt";
constexpr const char* CONTENT_SCALE = "content_scale";
constexpr const char* ARMATURE_DATA = "armature_data";
constexpr const char* ANIMATION_DATA = "animation_data";
constexpr const char* TEXTURE_DATA = "texture_data";
constexpr const char* CONFIG_FILE_PATH = "config_file_path";
constexpr const char* BONE_DATA = "bone_data";
constexpr const char* DISPLAY_DATA = "display_data";
constexpr const char* A_DISPLAY_TYPE = "displayType";
constexpr const char* SKIN_DATA = "skin_data";
constexpr const char* A_PLIST = "plist";
constexpr const char* MOVEMENT_DATA = "mov_data";
constexpr const char* MOVEMENT_BONE_DATA = "mov_bone_data";
constexpr const char* FRAME_DATA = "frame_data";
constexpr const char* A_BLEND_SRC = "bd_src";
constexpr const char* A_BLEND_DST = "bd_dst";
// Read from VERSION_COMBINED on; for older JSON files decodeMovementBone adds up the durations
// instead.
constexpr const char* A_FRAME_INDEX = "fi";
constexpr const char* A_EASING_PARAM = "twEP";
constexpr const char* CONTOUR_DATA = "contour_data";
constexpr const char* VERTEX_POINT = "vertex";
constexpr const char* COLOR_INFO = "color";

// Versions from which the formats changed: frame indices stored (older files
// give durations), rotations stored unwrapped, colours in a "color" member;
// XML positions in "vela_x"/"vela_y".
constexpr float VERSION_COMBINED = 0.3f;
// A limit is the first version of the new layout, so 1.0 itself is not unwrapped. A JSON armature
// without a version counts as 0.1, below all four limits, and is read as the oldest layout.
constexpr float VERSION_CHANGE_ROTATION_RANGE = 1.0f;
constexpr float VERSION_COLOR_READING = 1.1f;
constexpr float VERSION_2_0 = 2.0f;

}  // namespace extension
}  // namespace vela
