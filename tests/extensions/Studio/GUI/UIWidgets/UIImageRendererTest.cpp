/*
 * Runs one nine-slice check over several widget classes: a widget and its clone must both return
 * to the fit the widget had before nine-slice was turned on.
 */
#include "Studio/GUI/UIWidgets/UIImageRenderer.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "Studio/GUI/UIWidgets/UISlider.h"

#include "UIFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace vela::ui {

namespace {
class UIImageRendererTest : public test::UIGLTest {};

// Makes a widget, or turns nine-slice on or off on one made by the same case.
struct Scale9Case {
    const char* name;
    std::function<Widget*()> make;
    std::function<void(Widget*, bool)> setScale9;
};

template <typename W>
Scale9Case scale9Case(const char* name)
{
    // The static_cast relies on make and setScale9 coming from the same W, so a widget must be
    // passed back to the case that made it.
    return {name, [] { return W::create(); }, [](Widget* w, bool on) { static_cast<W*>(w)->setScale9Enabled(on); }};
}
}  // namespace

TEST_F(UIImageRendererTest, ANineSliceCloneTurnedOffGoesBackToTheModelsFit)
{
    for (const Scale9Case& c : {scale9Case<ImageView>("ImageView"), scale9Case<LoadingBar>("LoadingBar"),
                                scale9Case<Button>("Button"), scale9Case<Slider>("Slider")}) {
        for (bool followsImage : {true, false}) {
            Widget* model = c.make();
            model->ignoreContentAdaptWithSize(followsImage);
            c.setScale9(model, true);
            EXPECT_FALSE(model->isIgnoreContentAdaptWithSize()) << c.name;
            // Cloned while nine-slice holds the fit at false, so the copy can restore true only if
            // the remembered fit was cloned as well.
            Widget* copy = model->clone();
            c.setScale9(copy, false);
            c.setScale9(model, false);
            EXPECT_EQ(model->isIgnoreContentAdaptWithSize(), followsImage) << c.name;
            EXPECT_EQ(copy->isIgnoreContentAdaptWithSize(), followsImage) << c.name;
        }
    }
}

}  // namespace vela::ui
