#pragma once

#include "cocoa/VLObject.h"

#include <rapidjson/document.h>

#include <string>

namespace vela {

class VLDictionary;

namespace studio::timeline {

class ActionTimeline;
class Frame;
class Timeline;

// A frame reader: a member of the target that makes a new frame from a JSON
// frame object. The target owns its readers, so they do not retain it.
typedef Frame* (VLObject::*SEL_FrameCreate)(const rapidjson::Value&);

class FrameCreateCallFunc : public VLObject {
public:
    // Autoreleased; null for a null target.
    static FrameCreateCallFunc* create(VLObject* target, SEL_FrameCreate callback);
    Frame* excute(const rapidjson::Value& json);

private:
    VLObject* target = nullptr;
    SEL_FrameCreate callback = nullptr;
};

// The timeline actions of node files, one per file name as the caller gave
// it, read from the file's "action" member. Callers play clones; the cached
// action itself never runs. Text that does not parse, or a file that is
// missing or empty, gives null, a log line and nothing cached. Main thread
// only.
class ActionTimelineCache : public VLObject {
public:
    static ActionTimelineCache* getInstance();
    static void destroyInstance();

    void init();
    void purge();
    void removeAction(const std::string& fileName);

    // A clone of the cached action, reading the file first when none is cached.
    ActionTimeline* createAction(const std::string& fileName);
    // Reads the file and hands its text on; null when it cannot be read.
    ActionTimeline* loadAnimationActionWithFile(const std::string& fileName);
    // The cached action of that name, else the one read from the text.
    ActionTimeline* loadAnimationActionWithContent(const std::string& fileName, const std::string& content);

    // One timeline object; null without a known "frameType".
    Timeline* loadTimeline(const rapidjson::Value& json);

    Frame* loadVisibleFrame(const rapidjson::Value& json);
    Frame* loadPositionFrame(const rapidjson::Value& json);
    Frame* loadScaleFrame(const rapidjson::Value& json);
    Frame* loadRotationFrame(const rapidjson::Value& json);
    Frame* loadSkewFrame(const rapidjson::Value& json);
    Frame* loadRotationSkewFrame(const rapidjson::Value& json);
    Frame* loadAnchorPointFrame(const rapidjson::Value& json);
    Frame* loadInnerActionFrame(const rapidjson::Value& json);
    Frame* loadColorFrame(const rapidjson::Value& json);
    Frame* loadTextureFrame(const rapidjson::Value& json);
    Frame* loadEventFrame(const rapidjson::Value& json);
    Frame* loadZOrderFrame(const rapidjson::Value& json);

private:
    ActionTimelineCache() = default;
    ~ActionTimelineCache() override;
    void releaseTables();

    VLDictionary* frameReaders = nullptr;   // owned: frame type name -> FrameCreateCallFunc
    VLDictionary* loadedActions = nullptr;  // owned: file name -> ActionTimeline
};

}  // namespace studio::timeline
}  // namespace vela
