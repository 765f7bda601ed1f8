#pragma once

#include <string>

// What a cast of a side or a general shows and tells, shared by both.

// The full-screen animation of a trigger text "folder/name": the file
// "battle/skill/<text>/<name>.ExportJson"; nothing without a '/'.
void showCastTriggerAnim(const std::string& text);
// The banner of a computer side's or a general's pictures, by resource;
// `shifted` for a caster that is not the local side.
void showPictureBanner(const std::string& resource, bool shifted);
// The scripts' hook of a local cast, outside relayed battles.
void tellScriptsOfCast(const std::string& charId, const std::string& generalId, unsigned int skillId);
