/*
 * Tests the base WidgetReader and behaviour the per-class readers share with it: singleton
 * registration, the common keys in JSON and binary form, layout parameters, and the conversion of
 * numbers and paths. JSON tests expect defaults for many missing keys; binary tests expect the
 * widget's own value to survive in many of those cases, with colour as an exception. The
 * enumeration test runs one table of readers through both forms. Widgets are often given unusual
 * values before a read, so that an overwritten property can be told from one left alone.
 */
#include "Reader/WidgetReader/WidgetReader.h"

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
#include "Studio/ActionTimeline/TimelineActionData.h"
#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/Layouts/UILayoutParameter.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "Studio/GUI/UIWidgets/UITextField.h"

#include "WidgetReaderFixtures.h"
#include "label_nodes/VLLabelTTF.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <functional>
#include <regex>
#include <string>

namespace vela::extension {

namespace {

using test::WidgetReaderTest;

// Gives the tag of the timeline marker stored as the widget's user object, or -1 when there is
// none or it is of another type; dynamic_cast turns both cases into null. So -1 means no marker,
// while 0 is a marker with the default tag.
int actionTagOf(ui::Widget* widget)
{
    auto* data = dynamic_cast<studio::timeline::TimelineActionData*>(widget->getUserObject());
    return data ? data->getActionTag() : -1;
}

// Reaches the protected helpers of the base reader.
class ExposedReader : public WidgetReader {
public:
    using WidgetReader::getResourcePath;
};

}  // namespace

TEST_F(WidgetReaderTest, EveryReaderClassIsOneSingletonRegisteredUnderItsName)
{
    const std::pair<const char*, VLObject*> readers[] = {
        {"WidgetReader", WidgetReader::getInstance()},
        {"ImageViewReader", ImageViewReader::getInstance()},
        {"ButtonReader", ButtonReader::getInstance()},
        {"CheckBoxReader", CheckBoxReader::getInstance()},
        {"LabelReader", LabelReader::getInstance()},
        {"LabelAtlasReader", LabelAtlasReader::getInstance()},
        {"LabelBMFontReader", LabelBMFontReader::getInstance()},
        {"TextFieldReader", TextFieldReader::getInstance()},
        {"LoadingBarReader", LoadingBarReader::getInstance()},
        {"SliderReader", SliderReader::getInstance()},
        {"LayoutReader", LayoutReader::getInstance()},
        {"ScrollViewReader", ScrollViewReader::getInstance()},
        {"ListViewReader", ListViewReader::getInstance()},
        {"PageViewReader", PageViewReader::getInstance()},
    };
    for (const auto& [name, reader] : readers) {
        // The factory must hand out the singleton itself, as a new reader would fail the address
        // comparison. The cast then checks that the object behind the name implements the
        // protocol.
        VLObject* created = ObjectFactory::getInstance()->createObject(name);
        EXPECT_EQ(created, reader) << name;
        EXPECT_NE(dynamic_cast<WidgetReaderProtocol*>(created), nullptr) << name;
    }
    // Each class has its own singleton, also where one derives from another.
    EXPECT_NE(static_cast<VLObject*>(ListViewReader::getInstance()), ScrollViewReader::getInstance());
    // The cast to the common base lets both sides compare as plain objects; one shared instance
    // would make the two addresses equal.
    EXPECT_NE(static_cast<VLObject*>(ScrollViewReader::getInstance()), LayoutReader::getInstance());
}

TEST_F(WidgetReaderTest, JsonCommonKeysReachTheWidget)
{
    ui::Widget* widget = ui::Widget::create();
    // "actiontag" and "actionTag" differ only in case and go to different places: 8 to the
    // widget's own action tag, 9 to a timeline marker attached as user object.
    WidgetReader::getInstance()->setPropsFromJsonDictionary(
        widget, json(R"({"ignoreSize": true, "sizeType": 1, "positionType": 1, "sizePercentX": 0.5,
            "sizePercentY": 0.25, "positionPercentX": 0.1, "positionPercentY": 0.2, "width": 30, "height": 40,
            "tag": 7, "actiontag": 8, "actionTag": 9, "touchAble": true, "name": "ok", "x": 3, "y": 4,
            "scaleX": 2, "scaleY": 3, "rotation": 45, "visible": false, "ZOrder": 5, "opacity": 10,
            "colorR": 1, "colorG": 2, "colorB": 3, "anchorPointX": 0.2, "flipX": true})"));
    EXPECT_TRUE(widget->isIgnoreContentAdaptWithSize());
    EXPECT_EQ(widget->getSizeType(), ui::SIZE_PERCENT);
    EXPECT_EQ(widget->getPositionType(), ui::POSITION_PERCENT);
    EXPECT_TRUE(widget->getSizePercent().equals(VLPoint(0.5f, 0.25f)));
    EXPECT_TRUE(widget->getPositionPercent().equals(VLPoint(0.1f, 0.2f)));
    // The size keys are recorded as the custom size although the widget ignores it and is sized by
    // percent.
    EXPECT_TRUE(widget->getCustomSize().equals(VLSize(30, 40)));
    EXPECT_EQ(widget->getTag(), 7);
    EXPECT_EQ(widget->getActionTag(), 8);
    EXPECT_EQ(actionTagOf(widget), 9);
    EXPECT_TRUE(widget->isTouchEnabled());
    EXPECT_STREQ(widget->getName(), "ok");
    EXPECT_TRUE(widget->getPosition().equals(VLPoint(3, 4)));
    EXPECT_FLOAT_EQ(widget->getScaleX(), 2);
    EXPECT_FLOAT_EQ(widget->getScaleY(), 3);
    EXPECT_FLOAT_EQ(widget->getRotation(), 45);
    EXPECT_FALSE(widget->isVisible());
    EXPECT_EQ(widget->getZOrder(), 5);
    // The base reader alone reads no colour, opacity, anchor point or flip.
    EXPECT_EQ(widget->getOpacity(), 255);
    EXPECT_EQ(widget->getColor().r, 255);
    EXPECT_TRUE(widget->getAnchorPoint().equals(VLPoint(0.5f, 0.5f)));
    EXPECT_FALSE(widget->isFlipX());
}

TEST_F(WidgetReaderTest, JsonKeysMissingOrNullTakeTheirDefaults)
{
    // Null options, an empty object and keys set to null have to give the same result.
    const char* cases[] = {
        "null",
        "{}",
        R"({"sizeType": null, "positionType": null, "sizePercentX": null, "width": null, "height": null,
            "tag": null, "actiontag": null, "actionTag": null, "touchAble": null, "name": null, "x": null,
            "scaleX": null, "scaleY": null, "rotation": null, "ZOrder": null, "layoutParameter": null})",
    };
    for (const char* options : cases) {
        SCOPED_TRACE(options);
        ui::Widget* widget = ui::Widget::create();
        // The size, tag, scale, rotation and touch flag set here differ from the defaults, so a
        // read that skipped one would fail.
        widget->setSize(VLSize(5, 5));
        widget->setTag(3);
        widget->setScaleX(4);
        widget->setRotation(10);
        widget->setTouchEnabled(true);
        // Visibility and the ignore-size flag below have no default in JSON: with their keys
        // missing they must come through as set.
        widget->setVisible(false);
        widget->ignoreContentAdaptWithSize(true);
        widget->setUserObject(studio::timeline::TimelineActionData::create(12));
        WidgetReader::getInstance()->setPropsFromJsonDictionary(widget, json(options));
        EXPECT_TRUE(widget->getCustomSize().equals(VLSize(0, 0)));
        EXPECT_EQ(widget->getTag(), 0);
        EXPECT_FLOAT_EQ(widget->getScaleX(), 1);
        EXPECT_FLOAT_EQ(widget->getScaleY(), 1);
        EXPECT_FLOAT_EQ(widget->getRotation(), 0);
        EXPECT_FALSE(widget->isTouchEnabled());
        EXPECT_STREQ(widget->getName(), "default");
        EXPECT_EQ(actionTagOf(widget), 0);  // a new marker replaces the old one
        // Read only when present.
        EXPECT_FALSE(widget->isVisible());
        EXPECT_TRUE(widget->isIgnoreContentAdaptWithSize());
    }
}

TEST_F(WidgetReaderTest, JsonNameAndVisibilityAreReadOnlyAsGiven)
{
    ui::Widget* widget = ui::Widget::create();
    // A name that is present but empty is kept as "" and does not become "default", in contrast to
    // null. "visible" is missing, so the widget stays visible.
    WidgetReader::getInstance()->setPropsFromJsonDictionary(widget, json(R"({"name": ""})"));
    EXPECT_STREQ(widget->getName(), "");
    EXPECT_TRUE(widget->isVisible());
    WidgetReader::getInstance()->setPropsFromJsonDictionary(widget, json(R"({"visible": false})"));
    EXPECT_FALSE(widget->isVisible());
}

TEST_F(WidgetReaderTest, JsonColourKeysOfAPerClassReader)
{
    struct Case {
        const char* options;
        int opacity;
        vlColor3B color;
        VLPoint anchor;
    };
    // Opacity and colour are cut to a byte: 300 - 256 = 44 and 259 - 256 = 3. The colour is
    // written only if the three channel keys exist, so the third row keeps 9, 9, 9, while a null
    // "colorB" exists and reads as 0. A missing or null anchor coordinate takes the class default
    // of 0.5.
    const Case cases[] = {
        {"{}", 255, {9, 9, 9}, {0.5f, 0.5f}},
        {R"({"opacity": 300, "colorR": 1, "colorG": 2, "colorB": 259})", 44, {1, 2, 3}, {0.5f, 0.5f}},
        {R"({"colorR": 1, "colorG": 2, "anchorPointY": 1})", 255, {9, 9, 9}, {0.5f, 1.0f}},
        {R"({"colorR": 1, "colorG": 2, "colorB": null, "anchorPointX": null})", 255, {1, 2, 0}, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        ui::Label* label = ui::Label::create();
        label->setColor(vlColor3B{9, 9, 9});
        // Set to true so that the read has to clear it; no row contains "flipX".
        label->setFlipX(true);
        LabelReader::getInstance()->setPropsFromJsonDictionary(label, json(c.options));
        EXPECT_EQ(label->getOpacity(), c.opacity);
        EXPECT_EQ(label->getColor().r, c.color.r);
        EXPECT_EQ(label->getColor().g, c.color.g);
        EXPECT_EQ(label->getColor().b, c.color.b);
        EXPECT_TRUE(label->getAnchorPoint().equals(c.anchor));
        EXPECT_FALSE(label->isFlipX());  // always set, false by default
    }
    // A container's anchor defaults to its corner.
    ui::Layout* layout = ui::Layout::create();
    LayoutReader::getInstance()->setPropsFromJsonDictionary(layout, json("{}"));
    EXPECT_TRUE(layout->getAnchorPoint().equals(VLPoint(0, 0)));
}

TEST_F(WidgetReaderTest, JsonLayoutParameterOfEachType)
{
    ui::Widget* widget = ui::Widget::create();
    // "type" 1 makes a linear parameter. "marginDown" fills the bottom margin, and gravity 2 is
    // the top.
    WidgetReader::getInstance()->setPropsFromJsonDictionary(
        widget, json(R"({"layoutParameter": {"type": 1, "gravity": 2, "marginLeft": 1, "marginTop": 2,
            "marginRight": 3, "marginDown": 4}})"));
    ui::LinearLayoutParameter* linear = widget->getLinearLayoutParameter();
    // A fatal check, since the lines below use the pointer and a null must end the test here.
    ASSERT_NE(linear, nullptr);
    EXPECT_EQ(linear->getGravity(), ui::LINEAR_GRAVITY_TOP);
    EXPECT_FLOAT_EQ(linear->getMargin().left, 1);
    EXPECT_FLOAT_EQ(linear->getMargin().bottom, 4);

    // Type 2 makes a relative parameter on the same widget, which takes "relativeName",
    // "relativeToName" and "align" beside the margins.
    WidgetReader::getInstance()->setPropsFromJsonDictionary(
        widget, json(R"({"layoutParameter": {"type": 2, "relativeName": "me", "relativeToName": "it",
            "align": 3, "marginTop": 5}})"));
    ui::RelativeLayoutParameter* relative = widget->getRelativeLayoutParameter();
    ASSERT_NE(relative, nullptr);
    EXPECT_STREQ(relative->getRelativeName(), "me");
    EXPECT_STREQ(relative->getRelativeToWidgetName(), "it");
    EXPECT_EQ(relative->getAlign(), 3);
    EXPECT_FLOAT_EQ(relative->getMargin().top, 5);

    // Type 0 makes no parameter: the widget keeps the ones it has.
    WidgetReader::getInstance()->setPropsFromJsonDictionary(
        widget, json(R"({"layoutParameter": {"type": 0, "marginTop": 9}})"));
    // The same address and a top margin of 5, not 9, show that the parameter was neither replaced
    // nor changed.
    EXPECT_EQ(widget->getRelativeLayoutParameter(), relative);
    EXPECT_FLOAT_EQ(relative->getMargin().top, 5);
}

// Numbers of no value of the widget's enumeration read as 0 in both forms;
// the last value still passes. "@" stands for the number in the options.
TEST_F(WidgetReaderTest, EnumerationNumbersOutOfRangeReadAsZero)
{
    // One row is one enumerated key: the reader, a factory for the widget, the options with a
    // placeholder and a getter that turns the result into an int.
    struct Case {
        const char* what;
        WidgetReaderProtocol* reader;
        // Called anew for every read, so a value left by an earlier number cannot pass for the
        // result.
        std::function<ui::Widget*()> make;
        const char* options;
        // The highest valid number of the enumeration; last + 1 is tried as the first invalid one.
        int last;
        std::function<int(ui::Widget*)> get;
        // False for the two text field alignments, which are checked in JSON only.
        bool binary;
        int lastShown = -1;  // what the widget makes of the last value, when not that value
    };
    auto layoutOf = [](ui::Widget* w) { return static_cast<ui::Layout*>(w); };
    // The alignment of a text field is read from its renderer, which has to be a VLLabelTTF for
    // this cast to hold.
    auto labelTtfOf = [](ui::Widget* w) { return static_cast<VLLabelTTF*>(w->getVirtualRenderer()); };
    const Case cases[] = {
        {"sizeType", WidgetReader::getInstance(), [] { return ui::Widget::create(); }, R"({"sizeType": @})", 1,
         [](ui::Widget* w) { return int(w->getSizeType()); }, true},
        {"positionType", WidgetReader::getInstance(), [] { return ui::Widget::create(); }, R"({"positionType": @})", 1,
         [](ui::Widget* w) { return int(w->getPositionType()); }, true},
        {"gravity", WidgetReader::getInstance(), [] { return ui::Widget::create(); },
         R"({"layoutParameter": {"type": 1, "gravity": @}})", ui::LINEAR_GRAVITY_CENTER_HORIZONTAL,
         [](ui::Widget* w) { return int(w->getLinearLayoutParameter()->getGravity()); }, true},
        {"align", WidgetReader::getInstance(), [] { return ui::Widget::create(); },
         R"({"layoutParameter": {"type": 2, "align": @}})", ui::RELATIVE_LOCATION_BELOW_RIGHTALIGN,
         [](ui::Widget* w) { return int(w->getRelativeLayoutParameter()->getAlign()); }, true},
        {"bar direction", LoadingBarReader::getInstance(), [] { return ui::LoadingBar::create(); },
         R"({"direction": @})", 1, [](ui::Widget* w) { return int(static_cast<ui::LoadingBar*>(w)->getDirection()); },
         true},
        {"colorType", LayoutReader::getInstance(), [] { return ui::Layout::create(); }, R"({"colorType": @})", 2,
         [&](ui::Widget* w) { return int(layoutOf(w)->getBackGroundColorType()); }, true},
        {"layoutType", LayoutReader::getInstance(), [] { return ui::Layout::create(); }, R"({"layoutType": @})", 3,
         [&](ui::Widget* w) { return int(layoutOf(w)->getLayoutType()); }, true},
        {"scroll direction", ScrollViewReader::getInstance(), [] { return ui::ScrollView::create(); },
         R"({"direction": @})", 3, [](ui::Widget* w) { return int(static_cast<ui::ScrollView*>(w)->getDirection()); },
         true},
        // A list view scrolls one way: it takes "both" as vertical.
        {"list direction", ListViewReader::getInstance(), [] { return ui::ListView::create(); }, R"({"direction": @})",
         3, [](ui::Widget* w) { return int(static_cast<ui::ListView*>(w)->getDirection()); }, true,
         ui::SCROLLVIEW_DIR_VERTICAL},
        {"label hAlignment", LabelReader::getInstance(), [] { return ui::Label::create(); }, R"({"hAlignment": @})", 2,
         [](ui::Widget* w) { return int(static_cast<ui::Label*>(w)->getTextHorizontalAlignment()); }, true},
        {"label vAlignment", LabelReader::getInstance(), [] { return ui::Label::create(); }, R"({"vAlignment": @})", 2,
         [](ui::Widget* w) { return int(static_cast<ui::Label*>(w)->getTextVerticalAlignment()); }, true},
        {"field hAlignment", TextFieldReader::getInstance(), [] { return ui::TextField::create(); },
         R"({"hAlignment": @})", 2, [&](ui::Widget* w) { return int(labelTtfOf(w)->getHorizontalAlignment()); }, false},
        {"field vAlignment", TextFieldReader::getInstance(), [] { return ui::TextField::create(); },
         R"({"vAlignment": @})", 2, [&](ui::Widget* w) { return int(labelTtfOf(w)->getVerticalAlignment()); }, false},
    };
    // Finds the integer after a colon and a space, with an optional minus sign. The binary options
    // carry their values as texts, so {"type": 1, "gravity": 2} becomes {"type": "1", "gravity":
    // "2"} before they are built.
    const std::regex number(R"(: (-?\d+))");
    for (const Case& c : cases) {
        // Tries the last valid number, the one just past it, a far one and a negative one.
        for (int value : {c.last, c.last + 1, 99, -1}) {
            const std::string text = std::regex_replace(c.options, std::regex("@"), std::to_string(value));
            // An invalid number must give 0. The last valid one gives itself unless the row names
            // another result: the list view gets 3 but shows vertical.
            const int expected = value != c.last ? 0 : c.lastShown >= 0 ? c.lastShown : c.last;
            ui::Widget* widget = c.make();
            c.reader->setPropsFromJsonDictionary(widget, json(text.c_str()));
            EXPECT_EQ(c.get(widget), expected) << c.what << " JSON " << value;
            if (c.binary) {
                widget = c.make();
                const Binary b = binary(std::regex_replace(text, number, ": \"$1\"").c_str());
                c.reader->setPropsFromBinary(widget, b.loader, b.options);
                EXPECT_EQ(c.get(widget), expected) << c.what << " binary " << value;
            }
        }
    }
}

TEST_F(WidgetReaderTest, BinaryImmediatePassAppliesEachKeyInFileOrder)
{
    ui::Widget* widget = ui::Widget::create();
    widget->setOpacity(100);
    // The percentages come as Y before X and still land in the right coordinates: 0.25, 0.5. The
    // key "unknown" closes the object and must not disturb the rest.
    const Binary b = binary(R"({"sizePercentY": "0.5", "sizePercentX": "0.25", "width": "30", "height": "40",
        "x": "3", "y": "4", "tag": "7", "actiontag": "8", "actionTag": "9", "touchAble": "true", "name": "",
        "scaleX": "2", "rotation": "45", "visible": "0", "ZOrder": "5", "opacity": "10", "colorR": "0",
        "flipX": "1", "anchorPointX": "0", "unknown": "1"})");
    WidgetReader::getInstance()->setPropsFromBinary(widget, b.loader, b.options);
    EXPECT_TRUE(widget->getSizePercent().equals(VLPoint(0.25f, 0.5f)));
    EXPECT_TRUE(widget->getCustomSize().equals(VLSize(30, 40)));
    EXPECT_TRUE(widget->getPosition().equals(VLPoint(3, 4)));
    EXPECT_EQ(widget->getTag(), 7);
    EXPECT_EQ(widget->getActionTag(), 8);
    EXPECT_EQ(widget->getUserObject(), nullptr);  // "actionTag" is no binary key
    EXPECT_FALSE(widget->isTouchEnabled());       // only "1" is true
    // An empty name becomes "default" here, whereas JSON keeps it empty.
    EXPECT_STREQ(widget->getName(), "default");
    EXPECT_FLOAT_EQ(widget->getScaleX(), 2);
    EXPECT_FLOAT_EQ(widget->getRotation(), 45);
    EXPECT_FALSE(widget->isVisible());
    EXPECT_EQ(widget->getZOrder(), 5);
    // Colour, opacity, flip and anchor point are no keys of this pass.
    EXPECT_EQ(widget->getOpacity(), 100);
    EXPECT_EQ(widget->getColor().r, 255);
    EXPECT_FALSE(widget->isFlipX());
    EXPECT_TRUE(widget->getAnchorPoint().equals(VLPoint(0.5f, 0.5f)));
}

TEST_F(WidgetReaderTest, BinaryLayoutParameterByItsType)
{
    ui::Widget* widget = ui::Widget::create();
    // "type" comes last, after the values that depend on it, so the reader cannot drop them while
    // the kind is unknown. "gravity" belongs to the linear kind and has no effect, since type 2
    // makes a relative parameter.
    Binary b = binary(R"({"layoutParameter": {"align": "4", "relativeName": "me", "marginRight": "3",
        "gravity": "1", "type": "2"}})");
    WidgetReader::getInstance()->setPropsFromBinary(widget, b.loader, b.options);
    ui::RelativeLayoutParameter* relative = widget->getRelativeLayoutParameter();
    ASSERT_NE(relative, nullptr);
    EXPECT_EQ(relative->getAlign(), 4);
    EXPECT_STREQ(relative->getRelativeName(), "me");
    EXPECT_FLOAT_EQ(relative->getMargin().right, 3);
    EXPECT_EQ(widget->getLinearLayoutParameter(), nullptr);

    b = binary(R"({"layoutParameter": {"gravity": "1", "marginLeft": "2"}})");  // no type: no parameter
    // The widget still has its relative parameter from above, so the check looks for a linear one,
    // the kind that "gravity" would suit.
    WidgetReader::getInstance()->setPropsFromBinary(widget, b.loader, b.options);
    EXPECT_EQ(widget->getLinearLayoutParameter(), nullptr);
}

TEST_F(WidgetReaderTest, BinaryCommonBlockAppliesPendingValuesAtTheEnd)
{
    struct Case {
        const char* options;
        vlColor3B color;
        int opacity;
    };
    // The colour starts from white, not from the label's 1, 1, 1: "colorR" alone gives 44, 255,
    // 255, and even no key at all gives white. Values wrap at a byte, 300 to 44 and 266 to 10. A
    // missing opacity keeps the label's own 100.
    const Case cases[] = {
        {R"({"colorR": "300"})", {44, 255, 255}, 100},
        {R"({"colorR": "0"})", {0, 255, 255}, 100},
        {R"({"opacity": "266", "colorB": "7"})", {255, 255, 7}, 10},
        {"{}", {255, 255, 255}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        ui::Label* label = ui::Label::create();
        label->setColor(vlColor3B{1, 1, 1});
        label->setOpacity(100);
        // Away from the class default of 0.5, 0.5, so that a default written by the binary read
        // would be noticed.
        label->setAnchorPoint(VLPoint(0.25f, 0.75f));
        const Binary b = binary(c.options);
        LabelReader::getInstance()->setPropsFromBinary(label, b.loader, b.options);
        EXPECT_EQ(label->getColor().r, c.color.r);
        EXPECT_EQ(label->getColor().g, c.color.g);
        EXPECT_EQ(label->getColor().b, c.color.b);
        EXPECT_EQ(label->getOpacity(), c.opacity);
        EXPECT_TRUE(label->getAnchorPoint().equals(VLPoint(0.25f, 0.75f)));  // no class default
    }
}

TEST_F(WidgetReaderTest, BinaryPendingValuesStartFromEachWidgetsOwn)
{
    const VLSize screen = useWindow();
    // The test depends on a window size different from the "width" and "height" below, so it stops
    // here if the window is another one.
    ASSERT_TRUE(screen.equals(VLSize(480, 320)));
    ui::Label* first = ui::Label::create();
    // "adaptScreen" is the last key and must still override a size read before it.
    Binary b = binary(R"({"ignoreSize": "0", "width": "30", "height": "20", "sizePercentX": "0.5",
        "positionPercentX": "0.25", "x": "7", "anchorPointX": "0", "adaptScreen": "1"})");
    LabelReader::getInstance()->setPropsFromBinary(first, b.loader, b.options);
    EXPECT_TRUE(first->getCustomSize().equals(screen));  // whatever "width" and "height" say
    EXPECT_FLOAT_EQ(first->getSizePercent().x, 0.5f);
    EXPECT_FLOAT_EQ(first->getPositionPercent().x, 0.25f);
    EXPECT_FLOAT_EQ(first->getPosition().x, 7);
    EXPECT_FLOAT_EQ(first->getAnchorPoint().x, 0);

    // The next widget of the class keeps its own values where keys are missing.
    ui::Label* second = ui::Label::create();
    // The reader is one shared singleton, so anything it kept from the first label would show up
    // here: a size percent of 0.5, a position percent of 0.25 or an anchor X of 0.
    second->ignoreContentAdaptWithSize(false);
    second->setSize(VLSize(11, 12));
    second->setPositionPercent(VLPoint(0.5f, 0.5f));
    b = binary(R"({"height": "13"})");
    LabelReader::getInstance()->setPropsFromBinary(second, b.loader, b.options);
    // The label's own width of 11 joins the "height" of 13.
    EXPECT_TRUE(second->getCustomSize().equals(VLSize(11, 13)));
    EXPECT_TRUE(second->getSizePercent().equals(VLPoint(0, 0)));
    EXPECT_TRUE(second->getPositionPercent().equals(VLPoint(0.5f, 0.5f)));
    EXPECT_TRUE(second->getAnchorPoint().equals(VLPoint(0.5f, 0.5f)));
}

TEST_F(WidgetReaderTest, BinaryValuesConvertAsDecimalTextsAndClamp)
{
    // Leading blanks are skipped, reading stops at the first character that is no digit, and a
    // text with no digits gives 0. Numbers beyond the int range stop at INT_MAX or INT_MIN instead
    // of wrapping.
    const std::pair<const char*, int> ints[] = {{"12", 12},
                                                {"-3", -3},
                                                {"12abc", 12},
                                                {"abc", 0},
                                                {"", 0},
                                                {" 7", 7},
                                                {"99999999999", INT_MAX},
                                                {"-99999999999", INT_MIN}};
    for (const auto& [text, value] : ints) {
        EXPECT_EQ(WidgetReader::valueToInt(text), value) << text;
    }
    // The results match an integer conversion compared with 1: "01" is 1 and true, "2" is not 1,
    // and "true" has no digits, so both are false.
    const std::pair<const char*, bool> bools[] = {{"1", true},  {"01", true}, {"true", false},
                                                  {"0", false}, {"", false},  {"2", false}};
    for (const auto& [text, value] : bools) {
        EXPECT_EQ(WidgetReader::valueToBool(text), value) << text;
    }
    // As for integers, trailing text is ignored and no number gives 0. Values too large for a
    // float stop at plus or minus FLT_MAX, and "nan" gives 0, so neither infinity nor NaN comes
    // out of these texts.
    const std::pair<const char*, float> floats[] = {{"2.5", 2.5f},     {"-0.25x", -0.25f},  {"x", 0.0f},
                                                    {"1e60", FLT_MAX}, {"-1e60", -FLT_MAX}, {"nan", 0.0f}};
    for (const auto& [text, value] : floats) {
        EXPECT_EQ(WidgetReader::valueToFloat(text), value) << text;
    }
}

TEST_F(WidgetReaderTest, ResourcePathOfATextureDataNode)
{
    struct Case {
        const char* path;
        int type;
        std::string expected;
    };
    // Type 0 puts the prefix "ui/" before the path, type 1 returns it as it is, and type 2 gives
    // nothing. The two-letter "ab" counts as no path even for type 0.
    const Case cases[] = {
        {"ab", 0, ""}, {"img/a.png", 0, "ui/img/a.png"}, {"a.png", 1, "a.png"}, {"a.png", 2, ""}, {"", 1, ""},
    };
    // A separate object rather than the singleton, because the helper is protected and the derived
    // class makes it callable.
    ExposedReader reader;
    for (const Case& c : cases) {
        const std::string options = std::string(R"({"path": ")") + c.path + R"(", "plistFile": "", "resourceType": ")" +
                                    std::to_string(c.type) + "\"}";
        const Binary b = binary(options.c_str());
        EXPECT_EQ(reader.getResourcePath(b.loader, b.options, c.type), c.expected) << c.path << " " << c.type;
    }
    // A node without children has no path to read, so the result is empty rather than the bare
    // prefix.
    const Binary empty = binary("{}");
    EXPECT_EQ(reader.getResourcePath(empty.loader, empty.options, 0), "");
}

}  // namespace vela::extension
