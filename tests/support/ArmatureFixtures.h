#pragma once

namespace vela::test {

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
