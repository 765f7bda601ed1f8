// One layout authored as JSON and written as the binary export (stored and
// compressed) reads to the same widget tree, field by field.
#include "Reader/WidgetPropertiesReader0300.h"

#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIPageView.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "Studio/GUI/UIWidgets/UISlider.h"
#include "Studio/GUI/UIWidgets/UITextField.h"
#include "cocoa/VLArray.h"

#include "UILayoutFixtures.h"
#include "UIReaderFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace vela::extension {
namespace {

using test::UIReaderTest;

// std::to_string prints six digits after the point, so (0.5, 0.25) becomes "0.500000,0.250000".
// Coordinates that differ only well beyond the sixth decimal give the same text and count as
// equal.
std::string pointText(const VLPoint& p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

std::string sizeText(const VLSize& s)
{
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

std::string colorText(const vlColor3B& c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// The fields of one widget that a reader sets, as one comparable text per field.
std::vector<std::pair<std::string, std::string>> fieldsOf(ui::Widget* w)
{
    // expectSameTree pairs these entries by index and compares the texts; the labels serve its
    // failure messages. Which entries exist, and in what order, must therefore depend on the
    // widget's class alone and not on its values.
    std::vector<std::pair<std::string, std::string>> f = {
        {"class", w->getDescription()},
        {"name", w->getName()},
        {"tag", std::to_string(w->getTag())},
        {"actionTag", std::to_string(w->getActionTag())},
        {"position", pointText(w->getPosition())},
        {"size", sizeText(w->getSize())},
        {"contentSize", sizeText(w->getContentSize())},
        {"anchor", pointText(w->getAnchorPoint())},
        {"scale", std::to_string(w->getScaleX()) + "," + std::to_string(w->getScaleY())},
        {"rotation", std::to_string(w->getRotation())},
        {"visible", std::to_string(w->isVisible())},
        {"zOrder", std::to_string(w->getZOrder())},
        {"color", colorText(w->getColor())},
        {"opacity", std::to_string(w->getOpacity())},
        {"touch", std::to_string(w->isTouchEnabled())},
        {"flip", std::to_string(w->isFlipX()) + std::to_string(w->isFlipY())},
        {"ignoreSize", std::to_string(w->isIgnoreContentAdaptWithSize())},
    };
    // The casts below are separate ifs rather than an else chain because one widget can match
    // several of them: a scroll view is also a layout and gets both "background" and "scroll".
    if (auto* button = dynamic_cast<ui::Button*>(w)) {
        f.push_back({"title", std::string(button->getTitleText()) + "/" + colorText(button->getTitleColor()) + "/" +
                                  std::to_string(button->getTitleFontSize())});
    }
    if (auto* label = dynamic_cast<ui::Label*>(w)) {
        f.push_back(
            {"text", std::string(label->getStringValue()) + "/" + std::to_string(label->getTextHorizontalAlignment())});
    }
    if (auto* field = dynamic_cast<ui::TextField*>(w)) {
        f.push_back({"field", std::string(field->getStringValue()) + "/" + field->getPlaceHolder() + "/" +
                                  std::to_string(field->getMaxLength())});
    }
    if (auto* bar = dynamic_cast<ui::LoadingBar*>(w)) {
        f.push_back({"bar", std::to_string(bar->getPercent()) + "/" + std::to_string(bar->getDirection())});
    }
    if (auto* slider = dynamic_cast<ui::Slider*>(w)) {
        f.push_back({"slider", std::to_string(slider->getPercent())});
    }
    if (auto* layout = dynamic_cast<ui::Layout*>(w)) {
        f.push_back({"background", std::to_string(layout->getBackGroundColorType()) + "/" +
                                       colorText(layout->getBackGroundColor()) + "/" +
                                       std::to_string(layout->getBackGroundColorOpacity())});
    }
    if (auto* scroll = dynamic_cast<ui::ScrollView*>(w)) {
        f.push_back({"scroll", sizeText(scroll->getInnerContainerSize()) + "/" +
                                   std::to_string(scroll->getDirection()) + "/" +
                                   std::to_string(scroll->isBounceEnabled())});
    }
    // Items and pages are merely counted. Their own fields are compared if the walk over
    // getChildren in expectSameTree reaches them.
    if (auto* list = dynamic_cast<ui::ListView*>(w)) {
        f.push_back(
            {"items", std::to_string(list->getItems()->count()) + "/" + std::to_string(list->getItemsMargin())});
    }
    if (auto* pages = dynamic_cast<ui::PageView*>(w)) {
        f.push_back({"pages", std::to_string(pages->getPages()->count())});
    }
    return f;
}

// Walks both trees in step, parent before children. A failing ASSERT leaves just the current call,
// so the rest of that subtree is skipped while the caller goes on with the next sibling. compared
// counts the widgets whose fields were gone through.
void expectSameTree(ui::Widget* expected, ui::Widget* actual, const std::string& path, int& compared)
{
    ASSERT_NE(nullptr, expected) << path;
    ASSERT_NE(nullptr, actual) << path;
    const auto want = fieldsOf(expected);
    const auto got = fieldsOf(actual);
    // Widgets of different classes can give lists of different lengths; stopping here keeps got[i]
    // inside its list.
    ASSERT_EQ(want.size(), got.size()) << path;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(want[i].second, got[i].second) << path << " " << want[i].first;
    }
    ++compared;
    VLArray* wantChildren = expected->getChildren();
    VLArray* gotChildren = actual->getChildren();
    // A widget without a child array counts as one with no children, so null and an empty array
    // match.
    const unsigned count = wantChildren ? wantChildren->count() : 0;
    // The loop indexes both arrays up to the expected count, so the counts have to agree first.
    ASSERT_EQ(count, gotChildren ? gotChildren->count() : 0) << path;
    for (unsigned i = 0; i < count; ++i) {
        auto* child = static_cast<ui::Widget*>(wantChildren->objectAtIndex(i));
        // Children pair up by position, so a changed order shows up as differing names. The path
        // gains one name per level, as in "ui/stored.csb/list" for a child called "list".
        expectSameTree(child, static_cast<ui::Widget*>(gotChildren->objectAtIndex(i)), path + "/" + child->getName(),
                       compared);
    }
}

// The tree read from JSON is the reference, and both binary forms of the same text are held
// against it.
TEST_F(UIReaderTest, JsonAndBinaryExportReadToTheSameTree)
{
    addSolidFrame("cell.png", 8, 6, 255, 255, 255);
    layout("ui/sample.json", test::sampleLayoutJson());
    binaryLayout("ui/stored.csb", test::sampleLayoutJson(), false);
    binaryLayout("ui/packed.csb", test::sampleLayoutJson(), true);

    ui::Widget* json = readJson("ui/sample.json");
    ASSERT_NE(nullptr, json);
    EXPECT_STREQ("root", json->getName());
    EXPECT_EQ(10u, json->getChildrenCount());
    for (const char* binary : {"ui/stored.csb", "ui/packed.csb"}) {
        int compared = 0;
        expectSameTree(json, readBinary(binary), binary, compared);
        // The root, its 10 children and 5 widgets further down make 16. The count catches a walk
        // that ended early, since an ASSERT inside expectSameTree does not stop this loop; a null
        // result from readBinary would leave it at 0.
        EXPECT_EQ(16, compared) << binary;
        // The design size is looked up by the same file name that was passed to readBinary.
        EXPECT_TRUE(GUIReader::shareReader()->getFileDesignSize(binary).equals(VLSize(320, 240)));
    }
}

}  // namespace
}  // namespace vela::extension
