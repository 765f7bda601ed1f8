#pragma once

#include "cocoa/VLGeometry.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// The records of the tutorial files ("config/final_guide.json" and
// "config/independent_guide.json"), as RookieGuide reads them: main-line
// steps and independent guides, each with its check points, dialog groups,
// arrows, condition groups and actions. The guide owns them all; a list of
// conditions or actions may hold null entries (an object with no known key),
// which count as members of their group but are never tested or run.

// One condition or action: the key (one of the guide's keys) and its text.
struct GuideConditionActionData {
    std::string key;
    std::string value;
};
using GuideConditionActions = std::vector<std::unique_ptr<GuideConditionActionData>>;
// Groups of conditions: one group holding is enough.
using GuideConditionGroups = std::vector<GuideConditionActions>;

struct GuideShakeScreenActionData {
    float duration = 0;
    float strengthen = 0;
    GuideConditionActions onComplete;
};

// One dialog line: "#name" and "#avatar" stand for the player's own.
struct GuideDialogData {
    std::string name;
    std::string avatar;
    std::string content;
    std::string sound;
    bool isRight = false;
    std::unique_ptr<GuideShakeScreenActionData> shakeScreen;
};

struct GuideDialogGroupData {
    std::string name;
    GuideConditionGroups conditionGroups;
    GuideConditionActions onComplete;
    std::vector<std::unique_ptr<GuideDialogData>> dialogs;
};

struct GuideCheckPointData {
    int id = 0;
    GuideConditionGroups conditionGroups;
    GuideConditionActions actions;
};

struct GuideHandData {
    float startX, startY, endX, endY;
};

struct HollowRectangle {
    float x, y, width, height;
    bool block;
};

struct GuideTimerActionData {
    int timer = 0;
    GuideConditionActions actions;
};

struct GuideArrowData {
    int rotation = 0;
    std::string name;
    std::string layout;  // "top", "bottom" or "center"
    std::string text;
    vela::VLPoint position;
    std::unique_ptr<GuideHandData> hand;
    std::unique_ptr<HollowRectangle> rectangle;
    GuideConditionGroups conditionGroups;
    GuideConditionActions actions;
    std::unique_ptr<GuideTimerActionData> timerAction;
};

// What a main-line step and an independent guide both hold.
struct GuideModuleData {
    std::string description;
    std::vector<std::unique_ptr<GuideCheckPointData>> checkPoints;
    std::map<std::string, std::unique_ptr<GuideDialogGroupData>> dialogGroups;
    std::map<std::string, std::unique_ptr<GuideArrowData>> arrows;
    GuideConditionGroups conditionGroups;
    GuideConditionActions actions;
};

struct MainLineGuideData : GuideModuleData {
    int step = 0;
    // Check points set aside by the "BlockCheckPoint" action; empty after loading.
    std::vector<std::unique_ptr<GuideCheckPointData>> blockedCheckPoints;
};

struct IndependentGuideData : GuideModuleData {
    std::string module;
};
