/*
 * Turns the timeline text of node files into actions and keeps one built action per file name, so
 * that playing an animation again costs a clone and no parsing. A request goes from createAction
 * through the file reader to loadAnimationActionWithContent, which parses the text, has
 * loadTimeline build the timelines and stores the result. loadTimeline picks a reader by frame
 * type from a table of members bound to the cache. init() fills that table and has to run before
 * anything is loaded; getInstance takes care of that. NodeReader feeds the same store with text it
 * has already read.
 */
#include "ActionTimeline/ActionTimelineCache.h"

#include "ActionTimeline/ActionTimeline.h"
#include "ActionTimeline/Frame.h"
#include "ActionTimeline/Timeline.h"
#include "Reader/ReaderValues.h"
#include "cocoa/VLDictionary.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "support/VLJsonText.h"

#include <memory>

namespace vela {
namespace studio::timeline {

namespace {

// Made by the first getInstance call and set back to null by destroyInstance, so a later
// getInstance starts over with no cached actions.
ActionTimelineCache* sharedCache = nullptr;

using extension::reader_values::dic;

VLPoint pointOf(const rapidjson::Value& value)
{
    return VLPoint(dic()->getFloatValue_json(value, "x"), dic()->getFloatValue_json(value, "y"));
}

// Keeps the low 8 bits of the number and does not clamp: 255 stays 255, 256 becomes 0 and 300
// becomes 44.
uint8_t low8(const rapidjson::Value& value, const char* key)
{
    return static_cast<uint8_t>(dic()->getIntValue_json(value, key));
}

}  // namespace

// ---- frame readers ----

FrameCreateCallFunc* FrameCreateCallFunc::create(VLObject* target, SEL_FrameCreate callback)
{
    if (!target) {
        return nullptr;
    }
    auto* func = new FrameCreateCallFunc();
    func->target = target;
    func->callback = callback;
    return static_cast<FrameCreateCallFunc*>(func->autorelease());
}

Frame* FrameCreateCallFunc::excute(const rapidjson::Value& value)
{
    // The parentheses are needed, since a call binds tighter than ->*. The callback was cast from
    // a member of a derived class, so the target must really be of that class; nothing tests it
    // here.
    return (target->*callback)(value);
}

// ---- the cache ----

ActionTimelineCache* ActionTimelineCache::getInstance()
{
    if (!sharedCache) {
        sharedCache = new ActionTimelineCache();
        sharedCache->init();
    }
    return sharedCache;
}

void ActionTimelineCache::destroyInstance()
{
    // Released whole: a script that retained the cache keeps a working one.
    vlReleaseNull(sharedCache);
}

ActionTimelineCache::~ActionTimelineCache()
{
    releaseTables();
}

// Shared by the destructor and init(). It leaves null pointers behind, which lets init() put new
// tables in place without leaking the old ones.
void ActionTimelineCache::releaseTables()
{
    vlReleaseNull(frameReaders);
    vlReleaseNull(loadedActions);
}

// Calling it again on a live cache drops the loaded actions together with the old reader table, so
// later requests read their files anew.
void ActionTimelineCache::init()
{
    releaseTables();
    frameReaders = new VLDictionary();
    loadedActions = new VLDictionary();
    // The names are the "frameType" strings of the file and need not match the method:
    // "AnchorFrame" leads to loadAnchorPointFrame. A kind that is not in this table makes
    // loadTimeline drop its whole timeline. The casts to a VLObject member hold because the
    // entries are bound to this cache below.
    const struct {
        const char* name;
        SEL_FrameCreate reader;
    } readers[] = {
        {"VisibleFrame", static_cast<SEL_FrameCreate>(&ActionTimelineCache::loadVisibleFrame)},
        {"PositionFrame", static_cast<SEL_FrameCreate>(&ActionTimelineCache::loadPositionFrame)},
        {"ScaleFrame", static_cast<SEL_FrameCreate>(&ActionTimelineCache::loadScaleFrame)},
        {"RotationFrame", static_cast<SEL_FrameCreate>(&ActionTimelineCache::loadRotationFrame)},
        {"SkewFrame", static_cast<SEL_FrameCreate>(&ActionTimelineCache::loadSkewFrame)},
        {"RotationSkewFrame", static_cast<SEL_FrameCreate>(&ActionTimelineCache::loadRotationSkewFrame)},
        {"AnchorFrame", static_cast<SEL_FrameCreate>(&ActionTimelineCache::loadAnchorPointFrame)},
        {"InnerActionFrame", static_cast<SEL_FrameCreate>(&ActionTimelineCache::loadInnerActionFrame)},
        {"ColorFrame", static_cast<SEL_FrameCreate>(&ActionTimelineCache::loadColorFrame)},
        {"TextureFrame", static_cast<SEL_FrameCreate>(&ActionTimelineCache::loadTextureFrame)},
        {"EventFrame", static_cast<SEL_FrameCreate>(&ActionTimelineCache::loadEventFrame)},
        {"ZOrderFrame", static_cast<SEL_FrameCreate>(&ActionTimelineCache::loadZOrderFrame)},
    };
    for (const auto& entry : readers) {
        frameReaders->setObject(FrameCreateCallFunc::create(this, entry.reader), entry.name);
    }
}

// Forgets the actions but keeps the reader table, so loading goes on working without another
// init().
void ActionTimelineCache::purge()
{
    loadedActions->removeAllObjects();
}

// Needed before a changed file can take effect: while a name is cached, neither new text nor
// another read replaces its action. The name has to be spelt as it was when loaded.
void ActionTimelineCache::removeAction(const std::string& fileName)
{
    loadedActions->removeObjectForKey(fileName);
}

ActionTimeline* ActionTimelineCache::createAction(const std::string& fileName)
{
    // The cast also yields null when nothing is stored under the name, so the one test below
    // covers both cases.
    auto* action = dynamic_cast<ActionTimeline*>(loadedActions->objectForKey(fileName));
    if (!action) {
        action = loadAnimationActionWithFile(fileName);
    }
    return action ? action->clone() : nullptr;
}

// Reads the disk on each call, even for a cached name, because the cache is only consulted once
// the text is handed on. createAction avoids that by asking the cache first.
ActionTimeline* ActionTimelineCache::loadAnimationActionWithFile(const std::string& fileName)
{
    VLFileUtils* files = VLFileUtils::sharedFileUtils();
    const std::string path = files->fullPathForFilename(fileName.c_str());
    unsigned long size = 0;
    // The array form of unique_ptr frees the buffer with delete[]. The text is copied out of it by
    // length, so the buffer needs no terminating zero.
    std::unique_ptr<unsigned char[]> data(files->getFileData(path.c_str(), "r", &size));
    const std::string content = data ? std::string(reinterpret_cast<const char*>(data.get()), size) : "";
    return loadAnimationActionWithContent(fileName, content);
}

// The name is the only key: when it is cached already, the text is not looked at, even if it
// differs. The key is taken as written, so "a.json" and "./a.json" get an entry each.
ActionTimeline* ActionTimelineCache::loadAnimationActionWithContent(const std::string& fileName,
                                                                    const std::string& content)
{
    if (auto* cached = dynamic_cast<ActionTimeline*>(loadedActions->objectForKey(fileName))) {
        return cached;
    }
    VL_RETURN_NULL_IF(content.empty(), "no timeline text for %s", fileName.c_str());
    rapidjson::Document document;
    const rapidjson::ParseResult parsed = vela::json::parse(document, content.data(), content.size(), fileName.c_str());
    // Both tests are needed: "[1, 2]" parses without an error but is no object, and the member
    // lookups below expect one.
    VL_RETURN_NULL_IF(parsed.IsError() || !document.IsObject(), "%s is no JSON object (error %d at %zu)",
                      fileName.c_str(), static_cast<int>(parsed.Code()), parsed.Offset());

    const rapidjson::Value& source = dic()->getSubDictionary_json(document, "action");
    ActionTimeline* action = ActionTimeline::create();
    action->setDuration(dic()->getIntValue_json(source, "duration"));
    // A missing speed counts as 1, the normal pace.
    action->setTimeSpeed(dic()->getFloatValue_json(source, "speed", 1.0f));
    const int count = dic()->getArrayCount_json(source, "timelines");
    for (int i = 0; i < count; ++i) {
        // A timeline that cannot be made is left out, and the rest of the action still loads.
        if (Timeline* timeline = loadTimeline(dic()->getDictionaryFromArray_json(source, "timelines", i))) {
            action->addTimeline(timeline);
        }
    }
    // Stored last, once it is complete, so that none of the early returns above leaves an entry
    // behind.
    loadedActions->setObject(action, fileName);
    return action;
}

// One reader is looked up for the whole timeline, so its frames are all of one kind. Interpolation
// relies on that: a frame works out a difference only to a next frame of its own kind.
Timeline* ActionTimelineCache::loadTimeline(const rapidjson::Value& value)
{
    const char* frameType = dic()->getStringValue_json(value, "frameType");
    if (!frameType) {
        return nullptr;
    }
    auto* reader = dynamic_cast<FrameCreateCallFunc*>(frameReaders->objectForKey(frameType));
    if (!reader) {
        return nullptr;
    }
    Timeline* timeline = Timeline::create();
    // The other half of this link is made in NodeReader::initNode, which stores a node's
    // "actionTag" in its user object.
    timeline->setActionTag(dic()->getIntValue_json(value, "actionTag"));
    const int count = dic()->getArrayCount_json(value, "frames");
    for (int i = 0; i < count; ++i) {
        const rapidjson::Value& frameJson = dic()->getDictionaryFromArray_json(value, "frames", i);
        Frame* frame = reader->excute(frameJson);
        // Index and tween are common to the frame kinds and are set here, so a reader only fills
        // in the values of its own kind.
        frame->setFrameIndex(static_cast<unsigned int>(dic()->getIntValue_json(frameJson, "frameIndex")));
        frame->setTween(dic()->getBooleanValue_json(frameJson, "tween"));
        timeline->addFrame(frame);
    }
    return timeline;
}

Frame* ActionTimelineCache::loadVisibleFrame(const rapidjson::Value& value)
{
    VisibleFrame* frame = VisibleFrame::create();
    frame->setVisible(dic()->getBooleanValue_json(value, "value"));
    return frame;
}

Frame* ActionTimelineCache::loadPositionFrame(const rapidjson::Value& value)
{
    PositionFrame* frame = PositionFrame::create();
    frame->setPosition(pointOf(value));
    return frame;
}

Frame* ActionTimelineCache::loadScaleFrame(const rapidjson::Value& value)
{
    ScaleFrame* frame = ScaleFrame::create();
    frame->setScaleX(dic()->getFloatValue_json(value, "x"));
    frame->setScaleY(dic()->getFloatValue_json(value, "y"));
    return frame;
}

Frame* ActionTimelineCache::loadRotationFrame(const rapidjson::Value& value)
{
    RotationFrame* frame = RotationFrame::create();
    frame->setRotation(dic()->getFloatValue_json(value, "rotation"));
    return frame;
}

Frame* ActionTimelineCache::loadSkewFrame(const rapidjson::Value& value)
{
    SkewFrame* frame = SkewFrame::create();
    frame->setSkewX(dic()->getFloatValue_json(value, "x"));
    frame->setSkewY(dic()->getFloatValue_json(value, "y"));
    return frame;
}

// The two numbers go into the inherited skew fields; RotationSkewFrame writes them to the node as
// X and Y rotation.
Frame* ActionTimelineCache::loadRotationSkewFrame(const rapidjson::Value& value)
{
    RotationSkewFrame* frame = RotationSkewFrame::create();
    frame->setSkewX(dic()->getFloatValue_json(value, "x"));
    frame->setSkewY(dic()->getFloatValue_json(value, "y"));
    return frame;
}

Frame* ActionTimelineCache::loadAnchorPointFrame(const rapidjson::Value& value)
{
    AnchorPointFrame* frame = AnchorPointFrame::create();
    frame->setAnchorPoint(pointOf(value));
    return frame;
}

Frame* ActionTimelineCache::loadInnerActionFrame(const rapidjson::Value& value)
{
    InnerActionFrame* frame = InnerActionFrame::create();
    // The enum has a fixed underlying type and no named values, so a number from the file is
    // carried through unchanged.
    frame->setInnerActionType(static_cast<InnerActionType>(dic()->getIntValue_json(value, "innerActionType")));
    frame->setStartFrameIndex(dic()->getIntValue_json(value, "startFrame"));
    return frame;
}

Frame* ActionTimelineCache::loadColorFrame(const rapidjson::Value& value)
{
    ColorFrame* frame = ColorFrame::create();
    frame->setAlpha(low8(value, "alpha"));
    frame->setColor(vlc3(low8(value, "red"), low8(value, "green"), low8(value, "blue")));
    return frame;
}

Frame* ActionTimelineCache::loadTextureFrame(const rapidjson::Value& value)
{
    TextureFrame* frame = TextureFrame::create();
    // The setter takes a std::string, which must not be built from a null pointer. Without a
    // string value the frame keeps its default name.
    if (const char* name = dic()->getStringValue_json(value, "value")) {
        frame->setTextureName(name);
    }
    return frame;
}

Frame* ActionTimelineCache::loadEventFrame(const rapidjson::Value& value)
{
    EventFrame* frame = EventFrame::create();
    // Guarded like the texture name: a frame without a string value is still made and still fires,
    // with the default event text.
    if (const char* event = dic()->getStringValue_json(value, "value")) {
        frame->setEvent(event);
    }
    return frame;
}

Frame* ActionTimelineCache::loadZOrderFrame(const rapidjson::Value& value)
{
    ZOrderFrame* frame = ZOrderFrame::create();
    frame->setZOrder(dic()->getIntValue_json(value, "value"));
    return frame;
}

}  // namespace studio::timeline
}  // namespace vela
