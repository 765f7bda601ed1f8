/*
 * Loads armature config files once each, either at once on the main thread or through a worker
 * that decodes in the background. Both ways end in the same decoders, and info->request tells them
 * apart: null means a record is added directly, otherwise it is adopted from the loader thread. An
 * asynchronous load is listed and read on the main thread, decoded by readAsync, and finished by
 * completeAsync back on the main thread, where sprite sheets are added and progress is reported.
 * The list of files, the pending requests and the two counters are touched on the main thread
 * only, so they need no lock.
 */
#include "Armature/utils/VLDataReaderHelper.h"

#include "Armature/utils/VLArmatureDataManager.h"
#include "VLScheduler.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "support/VLInbox.h"
#include "support/VLWorker.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace vela {
namespace extension {

// One asynchronous request, made on the main thread; its target is retained
// until the request is destroyed, which happens on the main thread.
struct _AsyncStruct {
    ~_AsyncStruct()
    {
        if (target != nullptr) {
            target->release();
        }
    }
    std::string configFilePath;
    std::string fileContent;
    bool readable = false;  // the file was read on the main thread
    ArmatureFileKind fileKind = ARMATURE_FILE_XML;
    std::string basePath;
    VLObject* target = nullptr;
    SEL_SCHEDULE selector = nullptr;
    // Copied when the request is made, so the loader need not read the manager's setting, which is
    // not among the members its mutex guards.
    bool autoLoadSpriteFile = false;
    std::string imagePath;
    std::string plistPath;
    VLArmatureDataManager* manager = nullptr;  // the records' destination
    std::atomic<bool> cancelled{false};        // set on the main thread, read by the loader
};

// One value for all files. In the binary decoder it scales only the skin offsets of sprite
// displays; 1 leaves them as written.
float VLDataReaderHelper::s_PositionReadScale = 1.0f;

namespace {

VLDataReaderHelper* sharedReader = nullptr;

// Keeps the trailing slash so that names can be appended directly: "res/hero/hero.csb" gives
// "res/hero/", and a bare "hero.csb" gives an empty string.
std::string basePathOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool readFile(const std::string& path, ArmatureFileKind kind, std::string& content)
{
    VLFileUtils* files = VLFileUtils::sharedFileUtils();
    const std::string fullPath = files->fullPathForFilename(path.c_str());
    unsigned long size = 0;
    unsigned char* bytes = files->getFileData(fullPath.c_str(), kind == ARMATURE_FILE_BINARY ? "rb" : "r", &size);
    if (bytes == nullptr) {
        return false;
    }
    // The length is passed explicitly, as binary content may contain zero bytes that would
    // otherwise cut it short.
    content.assign(reinterpret_cast<const char*>(bytes), size);
    delete[] bytes;
    return true;
}

void decode(ArmatureFileKind kind, const std::string& content, _DataInfo* info)
{
    switch (kind) {
    case ARMATURE_FILE_XML:
        VLDataReaderHelper::addDataFromCache(content.c_str(), content.size(), info);
        break;
    case ARMATURE_FILE_JSON:
        VLDataReaderHelper::addDataFromJsonCache(content.c_str(), content.size(), info);
        break;
    case ARMATURE_FILE_BINARY:
        VLDataReaderHelper::addDataFromBinaryCache(content.c_str(), content.size(), info);
        break;
    }
}

}  // namespace

VLDataReaderHelper::VLDataReaderHelper() = default;

VLDataReaderHelper::~VLDataReaderHelper()
{
    // The worker first: its last delivery may still be on its way to the inbox.
    if (worker) {
        worker->stop();
    }
    if (inbox) {
        inbox->stop();
    }
}

VLDataReaderHelper* VLDataReaderHelper::sharedDataReaderHelper()
{
    if (sharedReader == nullptr) {
        sharedReader = new VLDataReaderHelper();
    }
    return sharedReader;
}

void VLDataReaderHelper::purge()
{
    vlReleaseNull(sharedReader);
}

// The match is case-sensitive and covers the text from the last dot on: "hero.ExportJson" is JSON,
// "hero.XML" is not recognised. On false, kind is still set to XML, so a caller that ignores the
// result has a defined value.
bool VLDataReaderHelper::fileKindOf(const std::string& path, ArmatureFileKind& kind)
{
    const size_t dot = path.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : path.substr(dot);
    kind = ARMATURE_FILE_XML;
    if (extension == ".xml") {
        return true;
    }
    if (extension == ".json" || extension == ".ExportJson") {
        kind = ARMATURE_FILE_JSON;
        return true;
    }
    if (extension == ".csb") {
        kind = ARMATURE_FILE_BINARY;
        return true;
    }
    return false;
}

void VLDataReaderHelper::addDataFromFile(const char* filePath)
{
    VL_RETURN_IF(filePath == nullptr, , "no path");
    const std::string path = filePath;
    if (std::find(configFileList.begin(), configFileList.end(), path) != configFileList.end()) {
        return;
    }
    // Listed before the file is read, so a file that turns out to be unreadable is not tried again
    // until removeConfigFile takes it off the list.
    configFileList.push_back(path);
    ArmatureFileKind kind;
    VL_RETURN_IF(!fileKindOf(path, kind), , "%s is no armature file", filePath);
    _DataInfo info;
    info.configFilePath = path;
    info.basePath = basePathOf(path);
    std::string content;
    VL_RETURN_IF(!readFile(path, kind, content), , "cannot read %s", filePath);
    decode(kind, content, &info);
}

// Forgets the file and flags its requests still under way. A flagged request stays in
// pendingRequests and in the counters until completeAsync handles it, so progress still adds up.
void VLDataReaderHelper::removeConfigFile(const char* configFilePath)
{
    const std::string path = configFilePath ? configFilePath : "";
    auto it = std::find(configFileList.begin(), configFileList.end(), path);
    if (it != configFileList.end()) {
        configFileList.erase(it);
    }
    for (const std::shared_ptr<_AsyncStruct>& request : pendingRequests) {
        if (request->configFilePath == path) {
            request->cancelled = true;
        }
    }
}

// The loader may have stored some or all records before the flag was set, so they are removed
// here. If the path is listed again, a newer load of the same file uses the same names, and
// removing them would take its records too.
void VLDataReaderHelper::dropCancelled(const std::string& path)
{
    const bool again = std::find(configFileList.begin(), configFileList.end(), path) != configFileList.end();
    if (!again) {
        VLArmatureDataManager::sharedArmatureDataManager()->removeArmatureFileInfo(path.c_str());
    }
}

// The share of requests finished since the counters last stood at zero: 4 requested and 1 still
// pending gives 0.75. With nothing requested it is 1, which also avoids a division by zero. New
// requests can lower it: 1 of 2 done is 0.5, and two more make it 0.25.
float VLDataReaderHelper::progress() const
{
    if (asyncRefTotalCount == 0) {
        return 1.0f;
    }
    return static_cast<float>(asyncRefTotalCount - asyncRefCount) / static_cast<float>(asyncRefTotalCount);
}

void VLDataReaderHelper::addDataFromFileAsync(const char* imagePath, const char* plistPath, const char* filePath,
                                              VLObject* target, SEL_SCHEDULE selector)
{
    VL_RETURN_IF(filePath == nullptr, , "no path");
    const std::string path = filePath;
    if (std::find(configFileList.begin(), configFileList.end(), path) != configFileList.end()) {
        // The file is loaded or on its way, so the target gets one immediate report and no request
        // is made. The value can be below 1 while loads are pending.
        if (target != nullptr && selector != nullptr) {
            (target->*selector)(progress());
        }
        return;
    }
    configFileList.push_back(path);
    // The thread and its way back to the main thread are made with the first asynchronous request,
    // so the destructor must allow for both being null.
    if (!worker) {
        worker.reset(new VLWorker());
        inbox.reset(new VLInbox(VLScheduler::getMainScheduler(), VLInbox::kWhileExpected));
    }
    auto request = std::make_shared<_AsyncStruct>();
    request->configFilePath = path;
    request->basePath = basePathOf(path);
    fileKindOf(path, request->fileKind);
    vlSetRetained(request->target, target);
    request->selector = selector;
    request->autoLoadSpriteFile = VLArmatureDataManager::sharedArmatureDataManager()->isAutoLoadSpriteFile();
    request->imagePath = imagePath ? imagePath : "";
    request->plistPath = plistPath ? plistPath : "";

    request->manager = VLArmatureDataManager::sharedArmatureDataManager();
    // Read here, decoded on the loader: the file look-up is the main thread's
    // and may be torn down (the director's end) while the loader still works.
    request->readable = readFile(path, request->fileKind, request->fileContent);
    // The job moves the request on, so only the main thread ever drops it.
    if (!worker->post([this, request]() mutable { readAsync(std::move(request)); })) {
        // Not queued: unlisted, so a later request reads it, and reported as it stands.
        configFileList.pop_back();
        VLLog("VLDataReaderHelper: cannot queue %s", filePath);
        if (target != nullptr && selector != nullptr) {
            (target->*selector)(progress());
        }
        return;
    }
    // The loader may already be done with the request here, but completeAsync runs on the main
    // thread and so cannot come before these lines. It relies on finding the request in this list
    // and on the counters including it.
    pendingRequests.push_back(request);
    ++asyncRefCount;
    ++asyncRefTotalCount;
    inbox->expect();
}

void VLDataReaderHelper::readAsync(std::shared_ptr<_AsyncStruct> request)
{
    auto info = std::make_shared<_DataInfo>();
    // A plain pointer, valid because the request travels together with info into completeAsync.
    // Its being non-null is what makes the hand-offs take the loader's path.
    info->request = request.get();
    info->configFilePath = request->configFilePath;
    info->basePath = request->basePath;
    // Checked once, before decoding. A file unloaded while it is being decoded is stored to the
    // end and then cleaned up by dropCancelled.
    if (request->cancelled) {
        VLLog("VLDataReaderHelper: %s was unloaded before it was read", request->configFilePath.c_str());
    } else if (request->readable) {
        decode(request->fileKind, request->fileContent, info.get());
    } else {
        VLLog("VLDataReaderHelper: cannot read %s", request->configFilePath.c_str());
    }
    request->fileContent.clear();
    // The request (with its retained target) travels on to the main thread,
    // which destroys it; this thread keeps no reference past the post.
    inbox->post([this, request = std::move(request), info = std::move(info)] { completeAsync(request, *info); });
}

void VLDataReaderHelper::completeAsync(const std::shared_ptr<_AsyncStruct>& request, _DataInfo& info)
{
    VLArmatureDataManager* manager = VLArmatureDataManager::sharedArmatureDataManager();
    // The records that the loader's adoptions pushed out are released here, on the main thread.
    info.displaced.clear();
    // Done before the selector runs, so a callback that unloads the file no longer finds this
    // request.
    pendingRequests.erase(std::find(pendingRequests.begin(), pendingRequests.end(), request));
    if (request->cancelled) {
        dropCancelled(request->configFilePath);
    } else {
        addLaterAnimations(&info);
        // The sheets belong to the file read, so that unloading it unloads them.
        const char* owner = request->configFilePath.c_str();
        if (!request->imagePath.empty() && !request->plistPath.empty()) {
            manager->addSpriteFrameFromFile(request->plistPath.c_str(), request->imagePath.c_str(), owner);
        }
        for (const std::string& sheet : info.sheetQueue) {
            const std::string stem = request->basePath + sheet;
            manager->addSpriteFrameFromFile((stem + ".plist").c_str(), (stem + ".png").c_str(), owner);
        }
    }
    info.sheetQueue.clear();
    // Counted as done whether it was read, unreadable or cancelled, and before the progress is
    // taken: three requests report 1/3, 2/3 and 1.
    --asyncRefCount;
    const float reached = progress();
    // With nothing pending the total starts over, so the next batch counts from zero. This comes
    // before the callback, which may itself request further files.
    if (asyncRefCount == 0) {
        asyncRefTotalCount = 0;
    }
    if (request->target != nullptr && request->selector != nullptr) {
        // An extra reference for the length of the call, so the target survives its own selector
        // even if the request's reference goes away meanwhile.
        VLOwned<VLObject> keep = vlRetained(request->target);
        (request->target->*(request->selector))(reached);
    }
}

VLArmatureDataManager* VLDataReaderHelper::managerFor(_DataInfo* info)
{
    return info->request != nullptr ? info->request->manager : VLArmatureDataManager::sharedArmatureDataManager();
}

bool VLDataReaderHelper::autoLoadSheets(_DataInfo* info)
{
    return info->request != nullptr ? info->request->autoLoadSpriteFile : managerFor(info)->isAutoLoadSpriteFile();
}

namespace {

// Hands a top-level record to its store: adopted on the loader thread (the
// record it displaces kept for the main thread), added on the main thread.
template <typename T>
void handOff(T* data, _DataInfo* info, const char* what,
             VLOwned<VLObject> (VLArmatureDataManager::*adopt)(VLOwned<T>, const char*),
             void (VLArmatureDataManager::*add)(const char*, T*, const char*))
{
    // Takes over the reference from new, so every way out is covered: a nameless record is
    // released, an adopted one is moved into the store, and an added one loses this reference when
    // the function ends.
    VLOwned<T> owned(data);
    VL_RETURN_IF(data->name.empty(), , "%s without a name in %s", what, info->configFilePath.c_str());
    VLArmatureDataManager* manager = VLDataReaderHelper::managerFor(info);
    if (info->request != nullptr) {
        info->displaced.push_back((manager->*adopt)(std::move(owned), info->configFilePath.c_str()));
    } else {
        (manager->*add)(data->name.c_str(), data, info->configFilePath.c_str());
    }
}

}  // namespace

// The caller must not use data afterwards, since it may be gone or already in a store that another
// thread can reach.
void VLDataReaderHelper::handOffArmature(VLArmatureData* data, _DataInfo* info)
{
    handOff(data, info, "an armature", &VLArmatureDataManager::adoptArmatureData,
            &VLArmatureDataManager::addArmatureData);
}

void VLDataReaderHelper::handOffAnimation(VLAnimationData* data, _DataInfo* info)
{
    handOff(data, info, "an animation", &VLArmatureDataManager::adoptAnimationData,
            &VLArmatureDataManager::addAnimationData);
}

void VLDataReaderHelper::handOffTexture(VLTextureData* data, _DataInfo* info)
{
    handOff(data, info, "a texture", &VLArmatureDataManager::adoptTextureData, &VLArmatureDataManager::addTextureData);
}

void VLDataReaderHelper::addSheet(const char* entry, _DataInfo* info)
{
    // The extension is cut off because a sheet is a pair of files with one stem: "hero0.png" in
    // "res/" leads to "res/hero0.plist" and "res/hero0.png".
    std::string path = entry;
    const size_t dot = path.rfind('.');
    if (dot != std::string::npos) {
        path.erase(dot);
    }
    // The loader only notes the stem without the folder; completeAsync puts the folder in front
    // and adds the sheet on the main thread.
    if (info->request != nullptr) {
        info->sheetQueue.push_back(path);
        return;
    }
    const std::string stem = info->basePath + path;
    managerFor(info)->addSpriteFrameFromFile((stem + ".plist").c_str(), (stem + ".png").c_str(),
                                             info->configFilePath.c_str());
}

void VLDataReaderHelper::unwrapRotations(VLMovementBoneData* movBoneData)
{
    const double pi = 3.141592653589793;
    const double twoPi = 6.283185307179586;
    // Goes from the last frame to the first, so a shifted frame becomes the reference for the one
    // before it and the shift carries on backwards. The last frame keeps its value, and with fewer
    // than two frames the loop does not run.
    for (int i = static_cast<int>(movBoneData->frameList.count()) - 1; i > 0; --i) {
        VLFrameData* cur = movBoneData->getFrameData(i);
        VLFrameData* prev = movBoneData->getFrameData(i - 1);
        for (auto skew : {&VLBaseData::skewX, &VLBaseData::skewY}) {
            const double d = double(cur->*skew) - double(prev->*skew);
            if (d < -pi || d > pi) {
                // Moves the earlier frame one full turn towards the later one, so that a tween
                // takes the short way. From 3.0 to -3.0 the difference is -6.0, so 3.0 becomes
                // about -3.283 and only about 0.283 is left to turn.
                prev->*skew = static_cast<float>(d < 0 ? prev->*skew - twoPi : prev->*skew + twoPi);
            }
        }
    }
}

void VLDataReaderHelper::appendClosingFrame(VLMovementBoneData* movBoneData)
{
    if (movBoneData->frameList.count() == 0) {
        return;
    }
    auto* frameData = new VLFrameData();
    frameData->copy(static_cast<VLFrameData*>(movBoneData->frameList.lastObject()));
    // Set after the copy, which would otherwise overwrite it with the last frame's own start. For
    // frames of length 5, 3 and 2 the last one starts at 8 and its copy at 10, so the final pose
    // spans its full length.
    frameData->frameIndex = static_cast<int>(movBoneData->duration);
    movBoneData->addFrameData(frameData);
    frameData->release();
}

}  // namespace extension
}  // namespace vela
