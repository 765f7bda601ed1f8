/*
 * Checks the pop-up with one or two answer buttons, both in the layer TipsManager puts on the
 * scene and as a bare widget without that layer. A button press calls the answer with the button's
 * tag, and the layer then closes; a touch outside the live widgets or the hide notice closes it
 * with no answer. The recorder class stands in for the panel that asked, so the tests can see the
 * answers, act during one and notice when the panel is destroyed.
 */
#include "tips/PopupTips2.h"

#include "ViewStage.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "shaders/VLShaderCache.h"
#include "tips/TipsManager.h"
#include "tips/TipsNotices.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace vela::test {
namespace {

constexpr const char* kSell = "ui/common/text_img/text_sell.png";
constexpr const char* kUse = "ui/common/text_img/text_use.png";

// A pop-up's answer's owner: records the answers, and counts its destruction.
class PopupAnswers : public VLObject {
public:
    explicit PopupAnswers(int* destroyed = nullptr) : destroyed(destroyed) {}
    ~PopupAnswers() override
    {
        if (destroyed) {
            ++*destroyed;
        }
    }
    // The callback holds only a plain pointer to this object. The answer is recorded before the
    // hook runs, so the hook already finds it in the list.
    PopupTipsAnswer answer()
    {
        return [this](PopupTipsResultType result) {
            answers.push_back(result);
            if (then) {
                then();
            }
        };
    }

    std::vector<int> answers;
    // Optional work done inside the answer, such as opening another view; when empty, nothing more
    // happens.
    std::function<void()> then;

private:
    // Points to a counter owned by the test, or is null when the destruction is of no interest.
    int* destroyed;
};

class PopupTips2Test : public ::testing::Test {
protected:
    // A content widget: a picture placed in the panel's space.
    static ui::Widget* content()
    {
        // A new picture is made for each pop-up, so no widget is added to two parents.
        ui::ImageView* picture = ui::ImageView::create();
        picture->loadTexture("ui/general_skill_tips/skill_icon.png");
        picture->setPosition(VLPoint(300, 260));
        return picture;
    }
    // Shows the two-button form with the fixture's own recorder and steps once, so the buttons can
    // be tapped on return.
    PopupTips2Layer* twoButtons(bool leftDisabled, bool rightDisabled)
    {
        PopupTips2Layer* layer = TipsManager::showHandleableTips(kSell, kUse, content(), &answers, answers.answer(),
                                                                 leftDisabled, rightDisabled);
        stage.step();
        return layer;
    }
    ui::Widget* button(PopupTips2Layer* layer, const char* name) { return layer->getPopup()->button(name); }

    ViewStage stage;
    PopupAnswers answers;
};

TEST_F(PopupTips2Test, APressAnswersItsTagThenTheLayerClosesAndTheAnswerMayOpenAnotherView)
{
    for (auto [name, tag] : {std::pair{"button_left", POPUP_TIPS_LEFT}, std::pair{"button_right", POPUP_TIPS_RIGHT}}) {
        // A separate recorder for each pass, so the list must hold exactly one tag: one press
        // gives one answer.
        PopupAnswers target;
        VLNode* opened = nullptr;
        // Opens an alert from inside the answer, before the layer closes. The checks below make
        // sure that closing takes away the pop-up alone and leaves the alert on the scene.
        target.then = [&opened] { opened = TipsManager::showAlert("next"); };
        PopupTips2Layer* layer =
            TipsManager::showHandleableTips(kSell, kUse, content(), &target, target.answer(), false, false);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getZOrder(), TipsManager::kTipsZOrder);
        stage.step();
        stage.tap(button(layer, name));
        EXPECT_EQ(target.answers, std::vector<int>{tag}) << name;
        EXPECT_EQ(layer->getParent(), nullptr) << name;
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->getParent(), stage.scene());
        stage.step();
    }
}

TEST_F(PopupTips2Test, ADisabledButtonIsGreyAndDeafAndTheCentreFormAnswersCentre)
{
    PopupTips2Layer* layer = twoButtons(true, false);
    stage.expectGolden("goldens/tips/popup_tips_left_disabled.png");
    ui::Widget* left = button(layer, "button_left");
    EXPECT_EQ(left->getVirtualRenderer()->getShaderProgram(),
              VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTextureGray));
    // Both forms share the three button names, and those a form does not use are disabled: the
    // centre one here, the left one in the single form further down.
    EXPECT_FALSE(button(layer, "button_center")->isEnabled());
    stage.tap(left);
    EXPECT_TRUE(answers.answers.empty());
    EXPECT_EQ(layer->getParent(), nullptr) << "the touch missed every live widget: the layer closed";

    // The form with one picture path shows a single button, which answers with the centre tag. The
    // earlier layer has already closed.
    PopupTips2Layer* single = TipsManager::showHandleableTips(kUse, content(), &answers, answers.answer(), false);
    stage.step();
    EXPECT_FALSE(button(single, "button_left")->isEnabled());
    stage.tap(button(single, "button_center"));
    EXPECT_EQ(answers.answers, std::vector<int>{POPUP_TIPS_CENTER});
}

TEST_F(PopupTips2Test, TheDimmedAreaAndTheHideNoticeCloseWithoutAnAnswer)
{
    const TouchEventLog& below = stage.recordTouchesBelow(0);
    PopupTips2Layer* layer = twoButtons(false, false);
    // A point near the corner, outside the panel but still on the layer.
    stage.tap(VLPoint(20, 20));
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_TRUE(answers.answers.empty());
    EXPECT_TRUE(below.events.empty()) << "the layer swallows the touch";

    layer = twoButtons(false, false);
    TipsNotices::kHideTipsLayer.post();
    EXPECT_EQ(layer->getParent(), nullptr);
    TipsNotices::kHideTipsLayer.post();  // none open: nothing happens
    EXPECT_TRUE(answers.answers.empty());
}

TEST_F(PopupTips2Test, APopupThatOutlivesItsPanelKeepsItsOwnerAliveUntilItLeaves)
{
    int destroyed = 0;
    // Made with new because the test must give up its own reference while the pop-up lives on.
    auto* panel = new PopupAnswers(&destroyed);
    // Created directly and not through TipsManager, so there is no pop-up layer around it and a
    // press has nothing to close.
    PopupTips2* popup =
        PopupTips2::create(kSell, kUse, content(), panel, panel->answer(), false, false, nullptr, nullptr);
    ASSERT_NE(popup, nullptr);
    // The pop-up is a widget, so it is put in a touch group to receive the tap.
    auto* group = ui::TouchGroup::create();
    group->addWidget(popup);
    stage.scene()->addChild(group);
    // From here only the pop-up's hold keeps the panel alive. The tap below still calls an answer
    // that points into it, so an early destruction would leave that pointer dangling.
    panel->release();  // the panel went; the pop-up stays
    stage.step();
    EXPECT_EQ(destroyed, 0);
    stage.tap(popup->button("button_right"));
    EXPECT_EQ(destroyed, 0) << "answered without closing: no closer";
    // Removing the group drops the pop-up and with it the last hold on the panel, so the panel
    // pointer must not be used after this.
    group->removeFromParent();
    EXPECT_EQ(destroyed, 1) << "let go when the pop-up left the scene";
}

}  // namespace
}  // namespace vela::test
