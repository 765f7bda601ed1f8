/*
 * Holds the property reading that the other widget readers build on, for JSON dictionaries and for
 * binary nodes. JSON is read in two halves, geometry and identity first and colour, anchor and
 * flips last, so that a derived reader can load its content in between. Binary children are either
 * written straight to the widget or, between beginSetBasicProperties and endSetBasicProperties,
 * collected in pending members and written together. Both binary ways share one handler for keys
 * that need no collecting. The pending members belong to the reader, so it can process one widget
 * at a time.
 */
#include "Reader/WidgetReader/WidgetReader.h"

#include "Json/DictionaryHelper.h"
#include "Reader/GUIReader.h"
#include "Reader/ReaderValues.h"
#include "Reader/StudioLoader.h"
#include "Studio/ActionTimeline/TimelineActionData.h"
#include "Studio/GUI/Layouts/UILayoutParameter.h"
#include "VLDirector.h"
#include "platform/VLCommon.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace vela::extension {

using reader_values::enumOf;

VL_IMPLEMENT_WIDGET_READER(WidgetReader, instanceWidgetReader)

namespace {

DictionaryHelper& json()
{
    return *DictionaryHelper::shareHelper();
}

// A node text as a string; a null text reads as the empty one.
std::string stringOf(const char* text)
{
    return text ? text : "";
}

}  // namespace

// White matches the colour that beginSetBasicProperties puts back for each widget.
WidgetReader::WidgetReader() : pendingColor{255, 255, 255} {}

// Asks the GUI reader on each call and keeps no copy, so a path changed between two files is
// picked up.
std::string WidgetReader::getFilePath()
{
    return GUIReader::shareReader()->getFilePath();
}

int WidgetReader::valueToInt(const std::string& value)
{
    return reader_values::textToInt(value.c_str());
}

// Only the number 1 counts as true; a text of 2 is false just like 0.
bool WidgetReader::valueToBool(const std::string& value)
{
    return valueToInt(value) == 1;
}

float WidgetReader::valueToFloat(const std::string& value)
{
    return reader_values::textToFloat(value.c_str());
}

// First half of a JSON read. Derived readers call it before they load textures or texts, and
// setColorPropsFromJsonDictionary supplies the second half afterwards.
void WidgetReader::setPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    VL_RETURN_IF(!widget, , "no widget to read");
    // A missing key must leave the widget's own setting alone, so presence is tested first instead
    // of reading a default. The visible key below is treated the same way.
    if (json().checkObjectExist_json(options, "ignoreSize")) {
        widget->ignoreContentAdaptWithSize(json().getBooleanValue_json(options, "ignoreSize"));
    }
    widget->setSizeType(enumOf(json().getIntValue_json(options, "sizeType"), ui::SIZE_PERCENT));
    widget->setPositionType(enumOf(json().getIntValue_json(options, "positionType"), ui::POSITION_PERCENT));
    widget->setSizePercent(VLPoint(json().getFloatValue_json(options, "sizePercentX"),
                                   json().getFloatValue_json(options, "sizePercentY")));
    widget->setPositionPercent(VLPoint(json().getFloatValue_json(options, "positionPercentX"),
                                       json().getFloatValue_json(options, "positionPercentY")));
    widget->setSize(VLSize(json().getFloatValue_json(options, "width"), json().getFloatValue_json(options, "height")));
    widget->setTag(json().getIntValue_json(options, "tag"));
    // The keys actiontag and actionTag differ only in case but are separate values: the first
    // becomes the widget's action tag, the second goes into the timeline data attached as its user
    // object. The binary handlers know only the first.
    widget->setActionTag(json().getIntValue_json(options, "actiontag"));
    widget->setUserObject(studio::timeline::TimelineActionData::create(json().getIntValue_json(options, "actionTag")));
    widget->setTouchEnabled(json().getBooleanValue_json(options, "touchAble"));
    const char* name = json().getStringValue_json(options, "name");
    // Only a null name is replaced here; an empty one is passed on as it is. The binary path turns
    // an empty name into the default.
    widget->setName(name ? name : "default");
    widget->setPosition(VLPoint(json().getFloatValue_json(options, "x"), json().getFloatValue_json(options, "y")));
    widget->setScaleX(json().getFloatValue_json(options, "scaleX", 1.0f));
    widget->setScaleY(json().getFloatValue_json(options, "scaleY", 1.0f));
    widget->setRotation(json().getFloatValue_json(options, "rotation"));
    if (json().checkObjectExist_json(options, "visible")) {
        widget->setVisible(json().getBooleanValue_json(options, "visible"));
    }
    widget->setZOrder(json().getIntValue_json(options, "ZOrder"));
    const rapidjson::Value& parameter = json().getSubDictionary_json(options, "layoutParameter");
    // Without a layoutParameter dictionary the widget keeps the layout parameter it already has.
    if (json().checkObjectExist_json(parameter)) {
        setLayoutParameterFromJson(widget, parameter);
    }
}

// Builds the parameter that the type number asks for, 1 for linear and 2 for relative. With
// another number it returns before touching the widget.
void WidgetReader::setLayoutParameterFromJson(ui::Widget* widget, const rapidjson::Value& parameter)
{
    // Held through the base type so that the margin, common to both kinds, is set in one place
    // after the switch.
    ui::LayoutParameter* made = nullptr;
    switch (json().getIntValue_json(parameter, "type")) {
    case 1: {
        ui::LinearLayoutParameter* linear = ui::LinearLayoutParameter::create();
        linear->setGravity(enumOf(json().getIntValue_json(parameter, "gravity"), ui::LINEAR_GRAVITY_CENTER_HORIZONTAL));
        made = linear;
        break;
    }
    case 2: {
        // A missing name reads as the empty one.
        ui::RelativeLayoutParameter* relative = ui::RelativeLayoutParameter::create();
        relative->setRelativeName(json().getStringValue_json(parameter, "relativeName", ""));
        relative->setRelativeToWidgetName(json().getStringValue_json(parameter, "relativeToName", ""));
        relative->setAlign(enumOf(json().getIntValue_json(parameter, "align"), ui::RELATIVE_LOCATION_BELOW_RIGHTALIGN));
        made = relative;
        break;
    }
    default:
        return;
    }
    // The file says marginDown for what the margin calls bottom.
    made->setMargin(ui::Margin(
        json().getFloatValue_json(parameter, "marginLeft"), json().getFloatValue_json(parameter, "marginTop"),
        json().getFloatValue_json(parameter, "marginRight"), json().getFloatValue_json(parameter, "marginDown")));
    widget->setLayoutParameter(made);
}

// Second half of a JSON read, called by the derived readers once the widget has its content. It
// also sets the anchor point and the flips, not just colours.
void WidgetReader::setColorPropsFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options)
{
    VL_RETURN_IF(!widget, , "no widget to read");
    // The value should lie between 0 and 255, because the cast keeps only the low eight bits: 256
    // would turn into 0.
    widget->setOpacity(static_cast<uint8_t>(json().getIntValue_json(options, "opacity", 255)));
    using reader_values::kColorKeys;
    // All three channels are required. If one is missing, the widget keeps its present colour.
    if (reader_values::has(options, kColorKeys.r) && reader_values::has(options, kColorKeys.g) &&
        reader_values::has(options, kColorKeys.b)) {
        widget->setColor(reader_values::colorOf(options, kColorKeys, vlBLACK));
    }
    // A plain widget is anchored at its centre by default, and widgets of other types at 0, 0.
    // Each axis falls back on its own, so a plain widget with only anchorPointX 1 gets 1, 0.5.
    const float anchorDefault = widget->getWidgetType() == ui::WidgetTypeWidget ? 0.5f : 0.0f;
    widget->setAnchorPoint(VLPoint(json().getFloatValue_json(options, "anchorPointX", anchorDefault),
                                   json().getFloatValue_json(options, "anchorPointY", anchorDefault)));
    widget->setFlipX(json().getBooleanValue_json(options, "flipX"));
    widget->setFlipY(json().getBooleanValue_json(options, "flipY"));
}

// Writes each child to the widget as it is met, without the pending members. The result of the
// handler is ignored, so keys it does not know are skipped; a derived reader can therefore run
// this first and look for its own keys in a second walk.
void WidgetReader::setPropsFromBinary(ui::Widget* widget, const StudioLoader* loader, const stExpStudioNode* options)
{
    VL_RETURN_IF(!widget || !loader || !options, , "no widget or options to read");
    forEachChild(loader, options, [&](const stExpStudioNode& child, const std::string& key, const std::string& value) {
        setImmediatePropertyFromBinary(widget, loader, child, key, value);
    });
}

// Handles the two-part geometry values for the direct path. Each key carries one component, so the
// other is read back from the widget: a width of 100 and then a height of 50 give first 100 by the
// old height, then 100 by 50. Keys other than these go to the shared handler, whose answer is
// returned.
bool WidgetReader::setImmediatePropertyFromBinary(ui::Widget* widget, const StudioLoader* loader,
                                                  const stExpStudioNode& child, const std::string& key,
                                                  const std::string& value)
{
    if (key == "sizePercentX") {
        widget->setSizePercent(VLPoint(valueToFloat(value), widget->getSizePercent().y));
    } else if (key == "sizePercentY") {
        widget->setSizePercent(VLPoint(widget->getSizePercent().x, valueToFloat(value)));
    } else if (key == "positionPercentX") {
        widget->setPositionPercent(VLPoint(valueToFloat(value), widget->getPositionPercent().y));
    } else if (key == "positionPercentY") {
        widget->setPositionPercent(VLPoint(widget->getPositionPercent().x, valueToFloat(value)));
    } else if (key == "width") {
        // The other dimension is the one asked for, not the content's.
        widget->setSize(VLSize(valueToFloat(value), widget->getCustomSize().height));
    } else if (key == "height") {
        widget->setSize(VLSize(widget->getCustomSize().width, valueToFloat(value)));
    } else if (key == "x") {
        widget->setPosition(VLPoint(valueToFloat(value), widget->getPosition().y));
    } else if (key == "y") {
        widget->setPosition(VLPoint(widget->getPosition().x, valueToFloat(value)));
    } else {
        return setSharedPropertyFromBinary(widget, loader, child, key, value);
    }
    return true;
}

// Covers the keys that the direct and the pending path treat alike, because each of them is
// complete in itself and can be written at once. A false result means that nothing was changed and
// the caller may try the key as one of its own.
bool WidgetReader::setSharedPropertyFromBinary(ui::Widget* widget, const StudioLoader* loader,
                                               const stExpStudioNode& child, const std::string& key,
                                               const std::string& value)
{
    if (key == "ignoreSize") {
        widget->ignoreContentAdaptWithSize(valueToBool(value));
    } else if (key == "sizeType") {
        widget->setSizeType(enumOf(valueToInt(value), ui::SIZE_PERCENT));
    } else if (key == "positionType") {
        widget->setPositionType(enumOf(valueToInt(value), ui::POSITION_PERCENT));
    } else if (key == "tag") {
        widget->setTag(valueToInt(value));
    } else if (key == "actiontag") {
        widget->setActionTag(valueToInt(value));
    } else if (key == "touchAble") {
        widget->setTouchEnabled(valueToBool(value));
    } else if (key == "name") {
        widget->setName(value.empty() ? "default" : value.c_str());
    } else if (key == "scaleX") {
        widget->setScaleX(valueToFloat(value));
    } else if (key == "scaleY") {
        widget->setScaleY(valueToFloat(value));
    } else if (key == "rotation") {
        widget->setRotation(valueToFloat(value));
    } else if (key == "visible") {
        widget->setVisible(valueToBool(value));
    } else if (key == "ZOrder") {
        widget->setZOrder(valueToInt(value));
    } else if (key == "layoutParameter") {
        // The only key here whose content lies in further children, which is why the child node is
        // passed along with its text.
        setLayoutParameterFromBinary(widget, loader, child);
    } else {
        return false;
    }
    return true;
}

// Creates both kinds up front because gravity or align may be met before the type is known. The
// walk fills whichever one a key belongs to, and the type then decides which of the two the widget
// receives.
void WidgetReader::setLayoutParameterFromBinary(ui::Widget* widget, const StudioLoader* loader,
                                                const stExpStudioNode& node)
{
    ui::LinearLayoutParameter* linear = ui::LinearLayoutParameter::create();
    ui::RelativeLayoutParameter* relative = ui::RelativeLayoutParameter::create();
    ui::Margin margin;
    // Matches neither kind, so a node without a type leaves the widget's layout parameter
    // unchanged.
    int type = -1;
    forEachChild(loader, &node, [&](const stExpStudioNode&, const std::string& key, const std::string& value) {
        if (key == "type") {
            type = valueToInt(value);
        } else if (key == "gravity") {
            linear->setGravity(enumOf(valueToInt(value), ui::LINEAR_GRAVITY_CENTER_HORIZONTAL));
        } else if (key == "relativeName") {
            relative->setRelativeName(value.c_str());
        } else if (key == "relativeToName") {
            relative->setRelativeToWidgetName(value.c_str());
        } else if (key == "align") {
            relative->setAlign(enumOf(valueToInt(value), ui::RELATIVE_LOCATION_BELOW_RIGHTALIGN));
        } else if (key == "marginLeft") {
            margin.left = valueToFloat(value);
        } else if (key == "marginTop") {
            margin.top = valueToFloat(value);
        } else if (key == "marginRight") {
            margin.right = valueToFloat(value);
        } else if (key == "marginDown") {
            margin.bottom = valueToFloat(value);
        }
    });
    // The margin keys do not tell the kind, so both get the same margin. For type 1 with
    // marginLeft 5, the widget receives the linear parameter with a left margin of 5.
    linear->setMargin(margin);
    relative->setMargin(margin);
    if (type == 2) {
        widget->setLayoutParameter(relative);
    } else if (type == 1) {
        widget->setLayoutParameter(linear);
    }
}

// Loads the pending members from the widget and must run before the first
// setBasicPropertyFromBinary call for it. Starting a second widget before endSetBasicProperties
// would overwrite the values of the first.
void WidgetReader::beginSetBasicProperties(ui::Widget* widget)
{
    pendingPosition = widget->getPosition();
    // Colour is the exception to keeping the widget's value: it restarts at white, on the widget
    // too, so a file without colour keys yields a white widget.
    pendingColor = vlColor3B{255, 255, 255};
    widget->setColor(pendingColor);
    pendingOpacity = widget->getOpacity();
    pendingAnchorPoint = widget->getAnchorPoint();
    // Each widget starts from its own size (the one asked for, also while
    // its content decides) and percents, so that a key missing here keeps
    // the widget's value rather than the previous widget's.
    pendingSizePercentX = widget->getSizePercent().x;
    pendingSizePercentY = widget->getSizePercent().y;
    pendingPositionPercentX = widget->getPositionPercent().x;
    pendingPositionPercentY = widget->getPositionPercent().y;
    pendingWidth = widget->getCustomSize().width;
    pendingHeight = widget->getCustomSize().height;
    // Cleared for each widget, or one that asked for the screen size would pass that on to the
    // next.
    adaptToScreen = false;
}

// Writes the pending values to the widget in one go. Derived readers call it after their walk and
// then apply what must override it or depends on the final size, such as a percent or a nine-slice
// length.
void WidgetReader::endSetBasicProperties(ui::Widget* widget)
{
    const VLSize screen = VLDirector::sharedDirector()->getWinSize();
    widget->setPositionPercent(VLPoint(pendingPositionPercentX, pendingPositionPercentY));
    widget->setSizePercent(VLPoint(pendingSizePercentX, pendingSizePercentY));
    // The window size wins over width and height wherever the key stood among the children: with a
    // 960 by 640 window, a width of 300 ends as 960.
    if (adaptToScreen) {
        pendingWidth = screen.width;
        pendingHeight = screen.height;
    }
    // As in the JSON path, the cast keeps the low eight bits, so the number should be within 0 to
    // 255.
    widget->setOpacity(static_cast<uint8_t>(pendingOpacity));
    widget->setColor(pendingColor);
    widget->setSize(VLSize(pendingWidth, pendingHeight));
    widget->setAnchorPoint(pendingAnchorPoint);
    widget->setPosition(pendingPosition);
}

// Pending counterpart of setImmediatePropertyFromBinary, valid only between the begin and end
// steps. Geometry, opacity, colour and anchor are stored for later, while flips and the shared
// keys act on the widget at once. The colour test has an empty branch because colorKey is handed
// the pending colour and does the storing itself. It returns false for an unknown key, which the
// derived reader then checks against its own.
bool WidgetReader::setBasicPropertyFromBinary(ui::Widget* widget, const StudioLoader* loader,
                                              const stExpStudioNode& child, const std::string& key,
                                              const std::string& value)
{
    if (key == "sizePercentX") {
        pendingSizePercentX = valueToFloat(value);
    } else if (key == "sizePercentY") {
        pendingSizePercentY = valueToFloat(value);
    } else if (key == "positionPercentX") {
        pendingPositionPercentX = valueToFloat(value);
    } else if (key == "positionPercentY") {
        pendingPositionPercentY = valueToFloat(value);
    } else if (key == "adaptScreen") {
        // Only noted here, as a width or height that came later would otherwise replace the screen
        // size.
        adaptToScreen = valueToBool(value);
    } else if (key == "width") {
        pendingWidth = valueToFloat(value);
    } else if (key == "height") {
        pendingHeight = valueToFloat(value);
    } else if (key == "x") {
        pendingPosition.x = valueToFloat(value);
    } else if (key == "y") {
        pendingPosition.y = valueToFloat(value);
    } else if (key == "opacity") {
        pendingOpacity = valueToInt(value);
    } else if (reader_values::colorKey(key, value, reader_values::kColorKeys, pendingColor)) {
    } else if (key == "flipX") {
        widget->setFlipX(valueToBool(value));
    } else if (key == "flipY") {
        widget->setFlipY(valueToBool(value));
    } else if (key == "anchorPointX") {
        pendingAnchorPoint.x = valueToFloat(value);
    } else if (key == "anchorPointY") {
        pendingAnchorPoint.y = valueToFloat(value);
    } else {
        return setSharedPropertyFromBinary(widget, loader, child, key, value);
    }
    return true;
}

// Takes the path from the node's first child and completes it according to the texture type. An
// empty result stands for no usable path, whatever the cause: no node, no children, too short a
// text or an unknown type.
std::string WidgetReader::getResourcePath(const StudioLoader* loader, const stExpStudioNode* node, int type) const
{
    if (!loader || !node || node->GetChildNum() < 1 || !node->GetChildArray(loader)) {
        return std::string();
    }
    const std::string path = stringOf(node->GetChildArray(loader)[0].GetValue(loader));
    // Texts of one or two characters count as no path; three is the shortest accepted.
    if (path.size() < 3) {
        return std::string();
    }
    switch (type) {
    // A local file needs the directory of the file being read in front, whereas a plist name is
    // used exactly as written.
    case ui::UI_TEX_TYPE_LOCAL:
        return getFilePath() + path;
    case ui::UI_TEX_TYPE_PLIST:
        return path;
    default:
        return std::string();
    }
}

// Expects at least three children, with the path in the first and the type in the third; the
// second is not looked at. A false result leaves both outputs untouched. True says only that the
// node had this shape, so the path can still be empty and callers have to check it.
bool WidgetReader::readTextureData(const StudioLoader* loader, const stExpStudioNode& node, std::string& path,
                                   int& type) const
{
    const stExpStudioNode* children = node.GetChildArray(loader);
    if (!children || node.GetChildNum() < 3) {
        return false;
    }
    type = valueToInt(stringOf(children[2].GetValue(loader)));
    path = getResourcePath(loader, &node, type);
    return true;
}

// JSON counterpart of readTextureData, but stricter in its result: true guarantees a known type
// and a name built from a non-empty path. On false, name and type keep their old values.
bool WidgetReader::jsonTextureName(const rapidjson::Value& data, const std::string& prefix, std::string& name,
                                   ui::TextureResType& type)
{
    const int resourceType = json().getIntValue_json(data, "resourceType");
    const char* path = json().getStringValue_json(data, "path");
    if ((resourceType != ui::UI_TEX_TYPE_LOCAL && resourceType != ui::UI_TEX_TYPE_PLIST) || !path || !*path) {
        return false;
    }
    // The cast relies on the test above, which lets only the two known types through.
    type = static_cast<ui::TextureResType>(resourceType);
    // With the prefix ui/ and the path bar.png, a local texture is named ui/bar.png and a plist
    // one just bar.png.
    name = resourceType == ui::UI_TEX_TYPE_LOCAL ? prefix + path : std::string(path);
    return true;
}

}  // namespace vela::extension
