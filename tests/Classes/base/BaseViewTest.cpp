#include "base/BaseView.h"

#include "ViewStage.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"
#include "layers_scenes_transitions_nodes/VLScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

// A layer view over the alert box's layout whose close button closes it
// twice from its own tap handler, and then still touches its members.
class ClosingView : public BaseView<VLLayer> {
public:
    static ClosingView* create(std::vector<std::string>* log) { return vlCreate<ClosingView>(log); }
    const char* viewName() const override { return "ClosingView"; }
    using VLLayer::init;
    bool init(std::vector<std::string>* record)
    {
        log = record;
        return VLLayer::init() && loadLayout("ui/alert_box.json", -5) && onTap("button_close", [this] {
                   close();
                   close();
                   log->push_back(viewName());
               });
    }
    ~ClosingView() override { log->push_back("destroyed"); }

private:
    std::vector<std::string>* log = nullptr;
};

TEST(BaseViewTest, TheLayoutIsKeptAndShownInATouchGroupAndATapClosesTheViewFromItsOwnHandler)
{
    ViewStage stage;
    std::vector<std::string> log;
    ClosingView* view = ClosingView::create(&log);
    ASSERT_NE(view, nullptr);
    stage.scene()->addChild(view);
    stage.step(2);  // past the frame that drains the reader's autoreleased tree
    ui::Widget* root = view->layoutRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->isRunning());
    auto* group = dynamic_cast<ui::TouchGroup*>(root->getParent() ? root->getParent()->getParent() : nullptr);
    ASSERT_NE(group, nullptr) << "the root is in a touch group of the view's";
    EXPECT_EQ(group->getParent(), view);
    EXPECT_EQ(group->getTouchPriority(), -5);

    // A touch that leaves the button before it ends is no tap.
    ui::Widget* button = ViewStage::widget(view, "button_close");
    ASSERT_NE(button, nullptr);
    stage.press(ViewStage::centreOf(button));
    stage.drag(VLPoint(2, 2));
    stage.release(VLPoint(2, 2));
    EXPECT_TRUE(log.empty());

    stage.tap(button);
    EXPECT_EQ(log, std::vector<std::string>{"ClosingView"});
    EXPECT_EQ(view->getParent(), nullptr);
    stage.step();
    EXPECT_EQ(log, (std::vector<std::string>{"ClosingView", "destroyed"})) << "gone at the end of the frame";
}

}  // namespace
}  // namespace vela::test
