#pragma once

#include "Armature/datas/VLDatas.h"

#include <rapidjson/document.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

namespace vela {

class VLInbox;
class VLWorker;

namespace extension {

class StudioLoader;
class VLArmatureDataManager;
struct stExpStudioNode;

enum ArmatureFileKind { ARMATURE_FILE_XML = 0, ARMATURE_FILE_JSON, ARMATURE_FILE_BINARY };

struct _AsyncStruct;

// The context of reading one config file, handed to every decoder.
struct _DataInfo {
    _AsyncStruct* request = nullptr;     // null for a synchronous read
    std::deque<std::string> sheetQueue;  // sheets an asynchronous read found, for the main thread
    float contentScale = 1.0f;
    std::string configFilePath;
    std::string basePath;
    float xmlVersion = 0.0f;
    float armatureVersion = 0.1f;
    // The loader thread: records the store displaced, released on the main thread.
    std::vector<VLOwned<VLObject>> displaced;
    // XML: the file's armatures, held by the reader until its animations are read.
    std::vector<VLArmatureData*> fileArmatures;
    // XML on the loader thread: the animations of armatures the file does not
    // hold, read on the main thread when the load completes, where the
    // manager's armatures may be used; and the document they stand in.
    std::vector<tinyxml2::XMLElement*> laterAnimations;
    std::shared_ptr<tinyxml2::XMLDocument> document;
};

// Reads armature config files (".xml", ".json"/".ExportJson", ".csb") and hands
// every record to the armature data manager under the file's path. A path is
// read once until removeConfigFile or purge forgets it.
//
// Threads: the main thread calls everything here. An asynchronous request is
// read on the reader's worker thread, which stores the records in the data
// manager itself (under the manager's lock); the file's sprite sheets, its
// XML animations of armatures other files supplied and the progress report
// then come to the main thread through an inbox, one file per frame, in
// request order. purge() waits for the file being read, drops the
// requests still queued (releasing their targets) and reports nothing more.
// removeConfigFile of a path still being loaded cancels its request (an atomic
// flag the loader reads before it starts): on completion the main thread
// drops the records the loader stored and loads no sheets, then reports.
class VLDataReaderHelper : public VLObject {
public:
    static VLDataReaderHelper* sharedDataReaderHelper();
    static void purge();
    ~VLDataReaderHelper() override;

    void addDataFromFile(const char* filePath);
    void addDataFromFileAsync(const char* imagePath, const char* plistPath, const char* filePath, VLObject* target,
                              SEL_SCHEDULE selector);
    void removeConfigFile(const char* configFilePath);

    // The kind a path is read as: by its exact extension, XML when unknown.
    static bool fileKindOf(const std::string& path, ArmatureFileKind& kind);

    // Top-level readers over a file's bytes.
    static void addDataFromCache(const char* content, size_t size, _DataInfo* info);
    static void addDataFromJsonCache(const char* content, size_t size, _DataInfo* info);
    static void addDataFromBinaryCache(const char* content, size_t size, _DataInfo* info);
    // The main thread: reads the animations an asynchronous XML read left to
    // it, as a synchronous read does.
    static void addLaterAnimations(_DataInfo* info);

    // XML decoders; each returns a record holding one reference, or null
    // for an element that lacks its required parts.
    static VLArmatureData* decodeArmature(tinyxml2::XMLElement* armatureXML, _DataInfo* info);
    static VLBoneData* decodeBone(tinyxml2::XMLElement* boneXML, tinyxml2::XMLElement* parentXML, _DataInfo* info);
    static VLDisplayData* decodeBoneDisplay(tinyxml2::XMLElement* displayXML, _DataInfo* info);
    static VLAnimationData* decodeAnimation(tinyxml2::XMLElement* animationXML, _DataInfo* info);
    static VLMovementData* decodeMovement(tinyxml2::XMLElement* movementXML, VLArmatureData* armatureData,
                                          _DataInfo* info);
    static VLMovementBoneData* decodeMovementBone(tinyxml2::XMLElement* movBoneXml, tinyxml2::XMLElement* parentXml,
                                                  VLBoneData* boneData, _DataInfo* info);
    static VLFrameData* decodeFrame(tinyxml2::XMLElement* frameXML, tinyxml2::XMLElement* parentFrameXml,
                                    VLBoneData* boneData, _DataInfo* info);
    static VLTextureData* decodeTexture(tinyxml2::XMLElement* textureXML, _DataInfo* info);
    static VLContourData* decodeContour(tinyxml2::XMLElement* contourXML, _DataInfo* info);

    // JSON decoders.
    static VLArmatureData* decodeArmature(const rapidjson::Value& json, _DataInfo* info);
    static VLBoneData* decodeBone(const rapidjson::Value& json, _DataInfo* info);
    static VLDisplayData* decodeBoneDisplay(const rapidjson::Value& json, _DataInfo* info);
    static VLAnimationData* decodeAnimation(const rapidjson::Value& json, _DataInfo* info);
    static VLMovementData* decodeMovement(const rapidjson::Value& json, _DataInfo* info);
    static VLMovementBoneData* decodeMovementBone(const rapidjson::Value& json, _DataInfo* info);
    static VLFrameData* decodeFrame(const rapidjson::Value& json, _DataInfo* info);
    static VLTextureData* decodeTexture(const rapidjson::Value& json);
    static VLContourData* decodeContour(const rapidjson::Value& json);
    static void decodeNode(VLBaseData* node, const rapidjson::Value& json, _DataInfo* info);

    // Binary decoders, over a checked container.
    static VLArmatureData* decodeArmature(StudioLoader* loader, const stExpStudioNode* node, _DataInfo* info);
    static VLBoneData* decodeBone(StudioLoader* loader, const stExpStudioNode* node, _DataInfo* info);
    static VLDisplayData* decodeBoneDisplay(StudioLoader* loader, const stExpStudioNode* node, _DataInfo* info);
    static VLAnimationData* decodeAnimation(StudioLoader* loader, const stExpStudioNode* node, _DataInfo* info);
    static VLMovementData* decodeMovement(StudioLoader* loader, const stExpStudioNode* node, _DataInfo* info);
    static VLMovementBoneData* decodeMovementBone(StudioLoader* loader, const stExpStudioNode* node, _DataInfo* info);
    static VLFrameData* decodeFrame(StudioLoader* loader, const stExpStudioNode* node, _DataInfo* info);
    static VLTextureData* decodeTexture(StudioLoader* loader, const stExpStudioNode* node);
    static VLContourData* decodeContour(StudioLoader* loader, const stExpStudioNode* node);
    static void decodeNode(VLBaseData* node, StudioLoader* loader, const stExpStudioNode* studioNode, _DataInfo* info);

    // Shared by the formats: frame indices of old files, rotation unwrapping
    // and the closing key frame.
    static void unwrapRotations(VLMovementBoneData* movBoneData);
    static void appendClosingFrame(VLMovementBoneData* movBoneData);
    // Hands a top-level record to the data manager (adopting it on the loader thread).
    static void handOffArmature(VLArmatureData* data, _DataInfo* info);
    static void handOffAnimation(VLAnimationData* data, _DataInfo* info);
    static void handOffTexture(VLTextureData* data, _DataInfo* info);
    // A sheet the file names: queued for the main thread, or loaded now.
    static void addSheet(const char* entry, _DataInfo* info);
    // Whether the file's own sheet list is loaded.
    static bool autoLoadSheets(_DataInfo* info);
    static VLArmatureDataManager* managerFor(_DataInfo* info);

    static float s_PositionReadScale;

private:
    VLDataReaderHelper();
    void readAsync(std::shared_ptr<_AsyncStruct> request);
    void completeAsync(const std::shared_ptr<_AsyncStruct>& request, _DataInfo& info);
    // A cancelled request's records go, unless the path is loaded or requested again.
    void dropCancelled(const std::string& path);
    float progress() const;

    std::vector<std::string> configFileList;
    std::vector<std::shared_ptr<_AsyncStruct>> pendingRequests;  // main thread
    std::unique_ptr<VLWorker> worker;
    std::unique_ptr<VLInbox> inbox;
    unsigned int asyncRefCount = 0;
    unsigned int asyncRefTotalCount = 0;
};

}  // namespace extension
}  // namespace vela
