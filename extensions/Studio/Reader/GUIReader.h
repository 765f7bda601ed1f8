#pragma once

#include "cocoa/VLGeometry.h"
#include "cocoa/VLObject.h"

#include <rapidjson/document.h>

#include <map>
#include <memory>
#include <string>

namespace vela {
class VLDictionary;
namespace ui {
class Widget;
}
}  // namespace vela

namespace vela::extension {

// Hook of a custom widget class: (class name, widget, custom options).
using SEL_ParseEvent = void (VLObject::*)(const std::string&, VLObject*, const rapidjson::Value&);

// The entry point that turns a layout file of the UI editor (JSON, or the
// binary export) into a widget tree. It resolves and reads the file, keeps
// the directory the file was found in (every image path of the file is
// relative to it), picks the tree reader by the file's "version" (before
// 0.2.5.0 the old format) and records the design size each file declares,
// under the name the caller passed.
//
// A file that is missing, empty or not valid gives null and one line on
// standard output; nothing of it is kept. The parsed form of each JSON file
// is kept with its bytes, so that a view opened again builds its widgets
// without parsing the file again (a file whose bytes changed is parsed
// again); what is kept is bounded by kMostParsedBytes of files. Main thread
// only.
//
//     ui::Widget* root = GUIReader::shareReader()->widgetFromJsonFile("ui/rank_plan.json");
//     touchGroup->addWidget(root);
class GUIReader : public VLObject {
public:
    // Version numbers from this one on are of the current format.
    static constexpr int kCurrentFormatVersion = 250;
    // The most bytes of JSON files whose parsed form is kept.
    static constexpr size_t kMostParsedBytes = 512 * 1024;

    GUIReader();
    ~GUIReader() override;

    static GUIReader* shareReader();
    static void purge();

    // "a.b.c.d" -> a*1000 + b*100 + c*10 + d; 0 for a text shorter than 7 characters.
    int getVersionInteger(const char* str);

    void storeFileDesignSize(const char* fileName, const VLSize& size);
    // The zero size for a file not read since the reader was made.
    VLSize getFileDesignSize(const char* fileName) const;

    const std::string& getFilePath() const { return filePath; }
    void setFilePath(const std::string& strFilePath) { filePath = strFilePath; }

    // The root widget (autoreleased), or null.
    ui::Widget* widgetFromJsonFile(const char* fileName);
    ui::Widget* widgetFromBinaryFile(const char* fileName);

    using ParseObjectMap = std::map<std::string, VLObject*>;
    using ParseCallBackMap = std::map<std::string, SEL_ParseEvent>;
    ParseObjectMap getParseObjectMap() const { return mapObject; }
    ParseCallBackMap getParseCallBackMap() const { return mapParseSelector; }

private:
    struct ParsedFile {
        std::string bytes;
        std::unique_ptr<rapidjson::Document> document;
    };

    // Sets the file path to the folder of the resolved name; returns the full path.
    std::string resolve(const char* fileName);
    // The parsed JSON object of the file's bytes, kept under its full path;
    // null, with a line logged, when the bytes are no JSON object.
    const rapidjson::Document* parsedJson(const std::string& fullPath, std::string bytes, const char* fileName);

    static GUIReader* sharedReader;

    std::string filePath;
    VLDictionary* fileDesignSizes = nullptr;
    ParseCallBackMap mapParseSelector;
    ParseObjectMap mapObject;
    std::map<std::string, ParsedFile> parsedFiles;
    size_t parsedBytes = 0;
};

}  // namespace vela::extension
