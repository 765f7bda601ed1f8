// Linked in a binary that names no widget class: every widget must still be
// made by name, as the layout readers make them.
#include "Studio/Reader/VLObjectFactory.h"

#include "Studio/GUI/BaseClasses/UIWidget.h"

#include "UIFixtures.h"

#include <gtest/gtest.h>

namespace vela::extension {

namespace {
// Some widgets make their renderers' shaders: a GL context is needed.
class VLObjectFactoryAloneTest : public test::UIGLTest {};
}  // namespace

TEST_F(VLObjectFactoryAloneTest, EveryWidgetNameAndOldNameMakesItsWidget)
{
    static const struct {
        const char* name;
        const char* description;
    } cases[] = {
        {"Layout", "Layout"},           {"Panel", "Layout"},
        {"ScrollView", "ScrollView"},   {"ListView", "ListView"},
        {"PageView", "PageView"},       {"Button", "Button"},
        {"TextButton", "Button"},       {"CheckBox", "CheckBox"},
        {"ImageView", "ImageView"},     {"Label", "Label"},
        {"TextArea", "Label"},          {"LabelAtlas", "LabelAtlas"},
        {"LabelBMFont", "LabelBMFont"}, {"LoadingBar", "LoadingBar"},
        {"Slider", "Slider"},           {"TextField", "TextField"},
    };
    for (const auto& c : cases) {
        ui::Widget* widget = ObjectFactory::getInstance()->createGUI(c.name);
        ASSERT_NE(widget, nullptr) << c.name;
        EXPECT_EQ(widget->getDescription(), c.description) << c.name;
        EXPECT_EQ(widget->retainCount(), 1u) << c.name;  // autoreleased
    }
}

}  // namespace vela::extension
