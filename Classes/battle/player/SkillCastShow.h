#pragma once

#include <string>

class CBattlePlayer;
class SideSkill;

// What a cast of a side or a general shows and tells, shared by both.

// The full-screen animation of a trigger text "folder/name": the file
// "battle/skill/<text>/<name>.ExportJson"; nothing without a '/'.
void showCastTriggerAnim(const std::string& text);
// The cast of `side`'s skill (`generalId` empty) or of its general's at the
// agreed frame, once found castable: the delay begins, the local side's
// scripts, banner, sound and trigger animation or a computer side's banner
// of `resource` show, and the side's morale is spent.
void castAtFrame(SideSkill& cast, CBattlePlayer& side, const std::string& generalId, const std::string& resource);
