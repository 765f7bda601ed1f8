/*
 * Applies the properties of an exported character-map label to a ui::LabelAtlas. The widget takes
 * text, map file, cell size and first character in a single call, so both forms collect all five
 * before passing them to setAtlas, which turns down cells without an area. Maps of a type other
 * than UI_TEX_TYPE_LOCAL are not applied.
 */
#include "Reader/WidgetReader/LabelAtlasReader/LabelAtlasReader.h"

#include "Json/DictionaryHelper.h"
#include "Reader/ReaderValues.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "platform/VLCommon.h"

namespace vela::extension {

VL_IMPLEMENT_WIDGET_READER(LabelAtlasReader, instanceLabelAtalsReader)

namespace {

// Sets the atlas unless a cell has no size: a map of empty cells cannot be cut.
void setAtlas(ui::LabelAtlas* atlas, const std::string& text, const std::string& file, int width, int height,
              const std::string& startCharMap)
{
    // One bad dimension is enough: 24 x 0 is reported and the atlas keeps its previous properties.
    VL_RETURN_IF(width <= 0 || height <= 0, , "label atlas %s: cell size %d x %d skipped", atlas->getName(), width,
                 height);
    atlas->setProperty(text, file, width, height, startCharMap);
}

}  // namespace

void LabelAtlasReader::setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    auto* atlas = dynamic_cast<ui::LabelAtlas*>(widget);
    VL_RETURN_IF(!atlas, , "a label atlas reader needs a label atlas");
    WidgetReader::setPropsFromJsonDictionary(widget, options);
    DictionaryHelper& json = *DictionaryHelper::shareHelper();
    const std::string prefix = getFilePath();
    // Without a map file (an empty path included) there is nothing to cut the characters from.
    std::string file;
    ui::TextureResType type = ui::UI_TEX_TYPE_LOCAL;
    // The type is looked at only if a name was found, since && stops at the first false operand.
    if (jsonTextureName(json.getSubDictionary_json(options, "charMapFileData"), prefix, file, type) &&
        type == ui::UI_TEX_TYPE_LOCAL) {
        // Missing sizes become 24 x 32 here, so a JSON label without them still passes the check
        // in setAtlas.
        setAtlas(atlas, json.getStringValue_json(options, "stringValue", "0123456789"), file,
                 json.getIntValue_json(options, "itemWidth", 24), json.getIntValue_json(options, "itemHeight", 32),
                 json.getStringValue_json(options, "startCharMap", ""));
    }
    WidgetReader::setColorPropsFromJsonDictionary(widget, options);
}

void LabelAtlasReader::setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader,
                                          const stExpStudioNode* options)
{
    auto* atlas = dynamic_cast<ui::LabelAtlas*>(widget);
    VL_RETURN_IF(!atlas || !loader || !options, , "a label atlas reader needs a label atlas and its options");
    beginSetBasicProperties(widget);
    // The children come one at a time and in file order, so each part waits here until the walk
    // has ended.
    std::string text;
    std::string file;
    std::string startCharMap;
    // Unlike the JSON form there is no default cell size: without an itemWidth child the width
    // stays 0 and setAtlas skips the atlas.
    float width = 0.0f;
    float height = 0.0f;
    // An int rather than the enum, because readTextureData fills it in as a plain number.
    int type = ui::UI_TEX_TYPE_LOCAL;
    forEachChild(loader, options, [&](const stExpStudioNode& child, const std::string& key, const std::string& value) {
        if (setBasicPropertyFromBinary(widget, loader, child, key, value)) {
            return;
        }
        if (key == "stringValue") {
            text = value;
        } else if (key == "charMapFileData") {
            readTextureData(loader, child, file, type);
        } else if (key == "itemWidth") {
            width = valueToFloat(value);
        } else if (key == "itemHeight") {
            height = valueToFloat(value);
        } else if (key == "startCharMap") {
            startCharMap = value;
        }
    });
    if (type == ui::UI_TEX_TYPE_LOCAL) {
        setAtlas(atlas, text, file, reader_values::truncatedInt(width), reader_values::truncatedInt(height),
                 startCharMap);
    }
    // Reached even when setAtlas refuses the cell size, as its early return leaves only that
    // helper.
    endSetBasicProperties(widget);
}

}  // namespace vela::extension
