#pragma once

namespace vela::test {

// "spark": one bone and a movement "glow" of a single frame.
inline const char* const kSparkJson = R"({
  "content_scale": 1.0,
  "armature_data": [{"name": "spark", "version": 1.1, "bone_data": [{"name": "body", "parent": ""}]}],
  "animation_data": [{"name": "spark", "mov_data": [{"name": "glow", "dr": 1, "to": 0, "lp": true,
    "mov_bone_data": [{"name": "body", "frame_data": [{"fi": 0, "dI": -1}]}]}]}],
  "texture_data": []
})";

// Two bones, a sprite and a nested-armature display, a 3-frame movement with
// an event and easing parameters, and a texture with a contour.
inline const char* const kArmatureJson = R"({
  "content_scale": 1.0,
  "armature_data": [{"__type": "ArmatureData", "version": 1.1, "name": "hero", "bone_data": [
    {"name": "body", "parent": "", "x": 1.5, "y": 2, "z": 1, "kX": 0.25, "kY": 0.25, "cX": 1, "cY": 1,
     "color": {"a": 200, "r": 10, "g": 20, "b": 30},
     "display_data": [{"name": "body.png", "displayType": 0,
                       "skin_data": [{"x": 3, "y": 4, "cX": 2, "cY": 0.5, "kX": 0.1, "kY": 0.2}]}]},
    {"name": "arm", "parent": "body", "x": 10, "y": 0, "z": 2,
     "display_data": [{"name": "weapon", "displayType": 1}]}]}],
  "animation_data": [{"name": "hero", "mov_data": [
    {"name": "walk", "dr": 3, "to": 2, "drTW": 3, "lp": true, "twE": 0,
     "mov_bone_data": [{"name": "body", "dl": 0.25, "frame_data": [
       {"fi": 0, "dI": 0, "twE": -1, "twEP": [0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8], "x": 1, "evt": "step"},
       {"fi": 1, "dI": 0, "bd_src": 770, "bd_dst": 1, "tweenFrame": false, "kX": 0.5},
       {"fi": 2, "dI": -1, "y": 5}]}]}]}],
  "texture_data": [{"name": "body", "width": 64, "height": 32, "pX": 0.25, "pY": 0.75,
                    "contour_data": [{"vertex": [{"x": 0, "y": 0}, {"x": 10, "y": 0}, {"x": 10, "y": 10}]}]}]
})";

// The same armature as XML: frames in degrees with y downwards, pivots in
// pixels, contour vertices in stored order; no skins, bone transforms or
// easing parameters.
inline const char* const kArmatureXml = R"(<skeleton name="hero" version="1.0">
  <armatures>
    <armature name="hero">
      <b name="body" z="1"><d name="body.png" isArmature="0"/></b>
      <b name="arm" parent="body" z="2"><d name="weapon" isArmature="1"/></b>
    </armature>
  </armatures>
  <animations>
    <animation name="hero">
      <mov name="walk" dr="3" to="2" drTW="3" lp="1" twE="0">
        <b name="body" sc="1" dl="1.25">
          <f x="1" y="0" dr="1" dI="0" twE="-1" evt="step"/>
          <f kX="28.64788975654116" dr="1" dI="0" bd="8" tweenFrame="false"/>
          <f y="-5" dr="1" dI="-1"/>
        </b>
      </mov>
    </animation>
  </animations>
  <TextureAtlas>
    <SubTexture name="body" width="64" height="32" pX="16" pY="8">
      <con><con_vt x="10" y="-10"/><con_vt x="10" y="0"/><con_vt x="0" y="0"/></con>
    </SubTexture>
  </TextureAtlas>
</skeleton>)";

}  // namespace vela::test

namespace vela::test {

// An armature to play and draw: "root" (red, at (8, 8)) carries "hand"
// (green, 10 above), which carries "gem", showing the nested armature
// "orb" (one green bone) 10 to the right. "loop" names itself as parent,
// "ping" and "pong" name each other, "orphan" names no bone; "mirror" shows
// the armature itself. Movements of "root": "walk" (frames 0 to 10 in 10
// frames, looping, 5-frame blend, events "step" at 0 and "mid" at 4, x 0 ->
// 8 -> 0), "jump" (6 frames, once), "pose" (no length), "blink" (one frame),
// "wave" (4 frames, once, on "hand"), five 11-frame movements from x 0 to 100 over frames 0 to
// 10 with one easing each, and "lag", the same looping with "root" a quarter
// behind. The sheet is rig.plist over an 8 x 4 PNG: "red.png" left,
// "green.png" right, 4 x 4 each; "red" has a square contour.
inline const char* const kRigJson = R"({
  "content_scale": 1.0,
  "armature_data": [
   {"name": "rig", "version": 1.1, "bone_data": [
    {"name": "root", "parent": "", "x": 8, "y": 8, "z": 0,
     "display_data": [{"name": "red.png", "displayType": 0}]},
    {"name": "hand", "parent": "root", "x": 0, "y": 10, "z": 1,
     "display_data": [{"name": "green.png", "displayType": 0}]},
    {"name": "gem", "parent": "hand", "x": 10, "y": 0, "z": 2,
     "display_data": [{"name": "orb", "displayType": 1}]},
    {"name": "loop", "parent": "loop"},
    {"name": "ping", "parent": "pong"},
    {"name": "pong", "parent": "ping"},
    {"name": "orphan", "parent": "ghost"},
    {"name": "mirror", "parent": "", "display_data": [{"name": "rig", "displayType": 1}]}]},
   {"name": "orb", "version": 1.1, "bone_data": [
    {"name": "core", "parent": "", "display_data": [{"name": "green.png", "displayType": 0}]}]}],
  "animation_data": [
   {"name": "rig", "mov_data": [
    {"name": "walk", "dr": 11, "to": 5, "drTW": 10, "lp": true, "twE": 0, "mov_bone_data": [
     {"name": "root", "frame_data": [{"fi": 0, "dI": 0, "x": 0, "evt": "step"}, {"fi": 4, "dI": 0, "x": 8, "evt": "mid"},
                                     {"fi": 10, "dI": 0, "x": 0}]},
     {"name": "hand", "frame_data": [{"fi": 0, "dI": 0}]},
     {"name": "gem", "frame_data": [{"fi": 0, "dI": 0}]}]},
    {"name": "jump", "dr": 6, "to": 0, "drTW": 6, "lp": false, "mov_bone_data": [
     {"name": "root", "frame_data": [{"fi": 0, "dI": 0}, {"fi": 5, "dI": 0, "y": 6}]}]},
    {"name": "pose", "dr": 0, "mov_bone_data": [{"name": "root", "frame_data": [{"fi": 0, "dI": 0, "x": 2}]}]},
    {"name": "blink", "dr": 1, "mov_bone_data": [{"name": "root", "frame_data": [{"fi": 0, "dI": 0, "x": 3}]}]},
    {"name": "wave", "dr": 4, "to": 0, "lp": false, "mov_bone_data": [
     {"name": "hand", "frame_data": [{"fi": 0, "dI": 0}, {"fi": 3, "dI": 0, "kX": 0.5}]}]},
    {"name": "quad", "dr": 11, "to": 0, "drTW": 10, "lp": false, "mov_bone_data": [
     {"name": "root", "frame_data": [{"fi": 0, "dI": 0, "twE": 4}, {"fi": 10, "dI": 0, "x": 100}]}]},
    {"name": "movementQuad", "dr": 11, "to": 0, "drTW": 10, "lp": false, "twE": 4, "mov_bone_data": [
     {"name": "root", "frame_data": [{"fi": 0, "dI": 0}, {"fi": 10, "dI": 0, "x": 100}]}]},
    {"name": "hold", "dr": 11, "to": 0, "drTW": 10, "lp": false, "mov_bone_data": [
     {"name": "root", "frame_data": [{"fi": 0, "dI": 0, "twE": 10000}, {"fi": 10, "dI": 0, "x": 100}]}]},
    {"name": "shortCustom", "dr": 11, "to": 0, "drTW": 10, "lp": false, "mov_bone_data": [
     {"name": "root", "frame_data": [{"fi": 0, "dI": 0, "twE": -1, "twEP": [0, 1, 0, 1, 0, 1, 0]},
                                     {"fi": 10, "dI": 0, "x": 100}]}]},
    {"name": "lag", "dr": 11, "to": 0, "drTW": 10, "lp": true, "mov_bone_data": [
     {"name": "root", "dl": 0.25, "frame_data": [{"fi": 0, "dI": 0}, {"fi": 10, "dI": 0, "x": 100}]}]},
    {"name": "stepped", "dr": 11, "to": 0, "drTW": 10, "lp": false, "mov_bone_data": [
     {"name": "root", "frame_data": [{"fi": 0, "dI": 0, "tweenFrame": false}, {"fi": 10, "dI": 0, "x": 100}]}]}]},
   {"name": "orb", "mov_data": [{"name": "still", "dr": 0, "mov_bone_data": [
    {"name": "core", "frame_data": [{"fi": 0, "dI": 0}]}]}]}],
  "texture_data": [
   {"name": "red", "width": 4, "height": 4, "pX": 0.5, "pY": 0.5,
    "contour_data": [{"vertex": [{"x": 0, "y": 0}, {"x": 1, "y": 0}, {"x": 1, "y": 1}, {"x": 0, "y": 1}]}]},
   {"name": "green", "width": 4, "height": 4, "pX": 0.5, "pY": 0.5}],
  "config_file_path": ["rig.png"]
})";

inline const char* const kRigPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>red.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{4,4}</string></dict>
<key>green.png</key><dict><key>frame</key><string>{{4,0},{4,4}}</string><key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{4,4}</string></dict>
</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>
)";

}  // namespace vela::test
