/*
 * Builds widget trees from JSON and binary layout files. Both loaders resolve the name, read the
 * bytes, find the root and its version, and hand the root to a tree reader that readerForVersion()
 * picks and the loader releases afterwards. resolve() has to come first, because it sets the
 * folder in filePath that belongs to the file being loaded. Only the JSON path keeps its parsed
 * documents, in parsedFiles, with parsedBytes as the running sum of their sizes. Making the reader
 * also registers the widget and property reader classes with the object factory.
 */
#include "Reader/GUIReader.h"

#include "Json/DictionaryHelper.h"
#include "Reader/PathParts.h"
#include "Reader/ReaderValues.h"
#include "Reader/SceneReaderFiles.h"
#include "Reader/StudioLoader.h"
#include "Reader/VLObjectFactory.h"
#include "Reader/WidgetPropertiesReader0250.h"
#include "Reader/WidgetPropertiesReader0300.h"
#include "Reader/WidgetReader/ButtonReader/ButtonReader.h"
#include "Reader/WidgetReader/CheckBoxReader/CheckBoxReader.h"
#include "Reader/WidgetReader/ImageViewReader/ImageViewReader.h"
#include "Reader/WidgetReader/LabelAtlasReader/LabelAtlasReader.h"
#include "Reader/WidgetReader/LabelBMFontReader/LabelBMFontReader.h"
#include "Reader/WidgetReader/LabelReader/LabelReader.h"
#include "Reader/WidgetReader/LayoutReader/LayoutReader.h"
#include "Reader/WidgetReader/ListViewReader/ListViewReader.h"
#include "Reader/WidgetReader/LoadingBarReader/LoadingBarReader.h"
#include "Reader/WidgetReader/PageViewReader/PageViewReader.h"
#include "Reader/WidgetReader/ScrollViewReader/ScrollViewReader.h"
#include "Reader/WidgetReader/SliderReader/SliderReader.h"
#include "Reader/WidgetReader/TextFieldReader/TextFieldReader.h"
#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIPageView.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UICheckBox.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "Studio/GUI/UIWidgets/UILabelBMFont.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "Studio/GUI/UIWidgets/UISlider.h"
#include "Studio/GUI/UIWidgets/UITextField.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLGeometryStrings.h"
#include "cocoa/VLString.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "support/VLJsonText.h"

#include <rapidjson/error/en.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace vela::extension {

GUIReader* GUIReader::sharedReader = nullptr;

namespace {

using scenefiles::FileData;
using scenefiles::readFile;

// The tree reader of a version text (null or "" read as version 0).
WidgetPropertiesReader* readerForVersion(GUIReader* guiReader, const char* version)
{
    if (version && guiReader->getVersionInteger(version) >= GUIReader::kCurrentFormatVersion) {
        return new WidgetPropertiesReader0300();
    }
    return new WidgetPropertiesReader0250();
}

// Every widget class and every property reader can be made by name once a
// reader exists (the factory keeps the first record of a name).
void registerClasses()
{
    // Each widget class has two records, its own name and that name with "Reader" added for its
    // property reader. Keep the pairs complete when adding a class.
    const struct {
        const char* name;
        ObjectFactory::Creator creator;
    } records[] = {
        {"ButtonReader", &ButtonReader::createInstance},
        {"CheckBoxReader", &CheckBoxReader::createInstance},
        {"SliderReader", &SliderReader::createInstance},
        {"ImageViewReader", &ImageViewReader::createInstance},
        {"LoadingBarReader", &LoadingBarReader::createInstance},
        {"LabelAtlasReader", &LabelAtlasReader::createInstance},
        {"LabelReader", &LabelReader::createInstance},
        {"LabelBMFontReader", &LabelBMFontReader::createInstance},
        {"TextFieldReader", &TextFieldReader::createInstance},
        {"LayoutReader", &LayoutReader::createInstance},
        {"PageViewReader", &PageViewReader::createInstance},
        {"ScrollViewReader", &ScrollViewReader::createInstance},
        {"ListViewReader", &ListViewReader::createInstance},
        {"Button", &ui::Button::createInstance},
        {"CheckBox", &ui::CheckBox::createInstance},
        {"ImageView", &ui::ImageView::createInstance},
        {"Label", &ui::Label::createInstance},
        {"LabelAtlas", &ui::LabelAtlas::createInstance},
        {"LabelBMFont", &ui::LabelBMFont::createInstance},
        {"LoadingBar", &ui::LoadingBar::createInstance},
        {"Slider", &ui::Slider::createInstance},
        {"TextField", &ui::TextField::createInstance},
        {"Layout", &ui::Layout::createInstance},
        {"ListView", &ui::ListView::createInstance},
        {"PageView", &ui::PageView::createInstance},
        {"ScrollView", &ui::ScrollView::createInstance},
    };
    for (const auto& record : records) {
        const ObjectFactory::TInfo registered(record.name, record.creator);  // a record registers itself
    }
}

void reportUnreadable(const char* fileName)
{
    std::printf("read json file[%s] error!\n", fileName);
}

}  // namespace

GUIReader::GUIReader()
{
    // The retain pairs with the release in the destructor; without it the dictionary from create()
    // could be freed while the reader still points to it.
    fileDesignSizes = VLDictionary::create();
    fileDesignSizes->retain();
    registerClasses();
}

GUIReader::~GUIReader()
{
    fileDesignSizes->removeAllObjects();
    fileDesignSizes->release();
}

GUIReader* GUIReader::shareReader()
{
    // After purge() the next call makes a new reader, which starts without a file path, design
    // sizes or parsed files.
    if (!sharedReader) {
        sharedReader = new GUIReader();
    }
    return sharedReader;
}

void GUIReader::purge()
{
    // Released, not deleted: a script that retained the reader keeps it.
    vlReleaseNull(sharedReader);
}

int GUIReader::getVersionInteger(const char* str)
{
    std::string rest = str ? str : "";
    if (rest.length() < 7) {
        return 0;
    }
    // Three parts up to a dot each; a part without a dot takes the rest and drops its last character.
    int64_t parts[4] = {};
    for (int i = 0; i < 3; ++i) {
        const size_t dot = rest.find('.');
        if (dot == std::string::npos) {
            parts[i] = reader_values::textToInt(rest.c_str());
            if (!rest.empty()) {
                rest.pop_back();
            }
        } else {
            parts[i] = reader_values::textToInt(rest.substr(0, dot).c_str());
            rest = rest.substr(dot + 1);
        }
    }
    // Without a further dot the whole rest is taken; with one, what follows is ignored, so
    // "0.3.0.0.7" is 300 as well.
    parts[3] = reader_values::textToInt(rest.substr(0, rest.find('.')).c_str());
    // Each part is already clamped to the int range, so the sum stays below about 2.4 trillion and
    // fits 64 bits; it is clamped again before it is narrowed to int.
    const int64_t total = parts[0] * 1000 + parts[1] * 100 + parts[2] * 10 + parts[3];
    return static_cast<int>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

void GUIReader::storeFileDesignSize(const char* fileName, const VLSize& size)
{
    VL_RETURN_IF(!fileName, , "no file name");
    // Sizes are kept as text in the form getFileDesignSize() parses back: 960 by 640 becomes
    // "{960.000000,640.000000}". Change both sides together.
    fileDesignSizes->setObject(VLString::createWithFormat("{%f,%f}", size.width, size.height), fileName);
}

VLSize GUIReader::getFileDesignSize(const char* fileName) const
{
    // A null name, an unknown name and an entry that is no string all end in a null pointer here,
    // hence in the zero size.
    auto* text = fileName ? dynamic_cast<VLString*>(fileDesignSizes->objectForKey(fileName)) : nullptr;
    return text ? VLSizeFromString(text->getCString()) : VLSize(0, 0);
}

std::string GUIReader::resolve(const char* fileName)
{
    std::string fullPath = VLFileUtils::sharedFileUtils()->fullPathForFilename(fileName);
    // "/res/ui/rank.json" gives "/res/ui/". The folder is set before the file is read, so a load
    // that fails later has changed it too.
    filePath = folderOf(fullPath);
    return fullPath;
}

ui::Widget* GUIReader::widgetFromJsonFile(const char* fileName)
{
    VL_RETURN_NULL_IF(!fileName || !*fileName, "no file name");
    const std::string fullPath = resolve(fileName);
    const FileData file = readFile(fullPath, "r");
    // The size is tested first, since with no bytes there is no first one to look at. A file that
    // starts with a zero byte counts as unreadable.
    if (file.size == 0 || file.bytes[0] == 0) {
        reportUnreadable(fileName);
        return nullptr;
    }
    const rapidjson::Document* document =
        parsedJson(fullPath, std::string(reinterpret_cast<const char*>(file.bytes.get()), file.size), fileName);
    if (!document) {
        reportUnreadable(fileName);
        return nullptr;
    }
    // A version that is missing or no string, such as the number 0.3, comes back as null and
    // selects the 0250 reader.
    const char* version = DictionaryHelper::shareHelper()->getStringValue_json(*document, "version");
    WidgetPropertiesReader* reader = readerForVersion(this, version);
    ui::Widget* widget = reader->createWidget(*document, filePath.c_str(), fileName);
    reader->release();
    return widget;
}

// The file is read from disk on each load, and only the parse is saved, when all bytes equal the
// kept ones. The result belongs to parsedFiles and stays valid until a later call replaces or
// clears its entry, so it must not be held across loads.
const rapidjson::Document* GUIReader::parsedJson(const std::string& fullPath, std::string bytes, const char* fileName)
{
    const auto kept = parsedFiles.find(fullPath);
    if (kept != parsedFiles.end() && kept->second.bytes == bytes) {
        return kept->second.document.get();
    }
    auto document = std::make_unique<rapidjson::Document>();
    const rapidjson::ParseResult parsed = vela::json::parse(*document, bytes.data(), bytes.size(), fileName);
    // Leaving here keeps an older entry of the same path untouched; if the file gets its former
    // bytes back, that entry serves again.
    if (parsed.IsError() || !document->IsObject()) {
        VLLog("GUIReader: %s is no JSON object (%s at byte %zu)", fileName,
              parsed.IsError() ? rapidjson::GetParseError_En(parsed.Code()) : "not an object", parsed.Offset());
        return nullptr;
    }
    // The old entry goes before the limit is tested, so that a changed file is not counted twice.
    if (kept != parsedFiles.end()) {
        parsedBytes -= kept->second.bytes.size();
        parsedFiles.erase(kept);
    }
    // The limit empties the whole map instead of picking entries: with 500 KB kept, a file of 20
    // KB passes 512 KB and is then kept alone. A single file above the limit is kept as well,
    // because the caller needs its document to live on after the return.
    if (parsedBytes + bytes.size() > kMostParsedBytes) {
        parsedFiles.clear();
        parsedBytes = 0;
    }
    // The size is added before the move below, after which bytes no longer holds the text.
    parsedBytes += bytes.size();
    ParsedFile& entry = parsedFiles[fullPath];
    entry.bytes = std::move(bytes);
    entry.document = std::move(document);
    return entry.document.get();
}

ui::Widget* GUIReader::widgetFromBinaryFile(const char* fileName)
{
    VL_RETURN_NULL_IF(!fileName || !*fileName, "no file name");
    const FileData file = readFile(resolve(fileName), "rb");
    if (file.size == 0) {
        return nullptr;
    }
    // The nodes are read through the loader, which their accessors take as an argument, so it has
    // to live until the tree reader is done.
    StudioLoader loader;
    if (!loader.ReadStudioBinBuff(reinterpret_cast<const char*>(file.bytes.get()), file.size)) {
        return nullptr;
    }
    const stExpStudioNode* root = loader.GetRootStudioNode();
    const int type = root->GetType(&loader);
    if (type != kStudioObject && type != kStudioArray) {
        return nullptr;
    }
    const stExpStudioNode* versionNode = root->FindChild(&loader, "version");
    const char* version = versionNode ? versionNode->GetValue(&loader) : "";
    WidgetPropertiesReader* reader = readerForVersion(this, version);
    ui::Widget* widget = reader->createWidgetFromBinary(&loader, root, fileName);
    reader->release();
    return widget;
}

}  // namespace vela::extension
