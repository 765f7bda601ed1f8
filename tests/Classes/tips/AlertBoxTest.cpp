/*
 * Shows alert boxes on a test stage through TipsManager and checks what they answer, when they
 * leave the scene and which objects they keep alive. The fixture supplies a stage and an Answers
 * object; the box's answer function appends to that object, and showBox also hooks up its exit
 * counter. Time moves only when the stage is stepped, so tests step past the pop-up before they
 * tap. Whether a box is still open is read from the children of the running scene.
 */
#include "tips/AlertBox.h"

#include "TouchEventLog.h"
#include "ViewStage.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "base/BaseTouchLayer.h"
#include "base/ExitGameKeypadDelegate.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "tips/TipsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

// An answer's owner: records the answers and the exits, and counts its destruction.
class Answers : public VLObject {
public:
    // Null means that the destruction is not counted. Otherwise the counter must outlive this
    // object, which writes to it in its destructor.
    explicit Answers(int* destroyed = nullptr) : destroyed(destroyed) {}
    ~Answers() override
    {
        if (destroyed) {
            ++*destroyed;
        }
    }
    // The function holds a plain pointer to this object and does not keep it alive. The object has
    // to exist for as long as the box can answer, which is why tests also pass it as the box's
    // owner.
    ConfirmBoxAnswer answer()
    {
        return [this](ConfirmBoxResultType result) { answers.push_back(result); };
    }

    std::vector<int> answers;
    // Goes up only for boxes opened by showBox, the one place that adds the exit event; boxes
    // opened directly leave it at 0.
    int exits = 0;

private:
    int* destroyed;
};

// Every alert box on the running scene.
std::vector<AlertBox*> boxesOn(VLScene* scene)
{
    std::vector<AlertBox*> boxes;
    VLArray* children = scene->getChildren();
    // A scene may have no child array yet, and the null check then gives an empty list. The boxes
    // returned are not retained, so they are valid only while they stay on the scene.
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (auto* box = dynamic_cast<AlertBox*>(children->objectAtIndex(i))) {
            boxes.push_back(box);
        }
    }
    return boxes;
}

class AlertBoxTest : public ::testing::Test {
protected:
    // A two-button box answering to `answers`, popped up.
    AlertBox* showBox(Answers* owner)
    {
        AlertBox* box = TipsManager::showAlertBox("question", owner, owner->answer(), TipsManager::kConfirmCaption,
                                                  true, TipsManager::kCancelCaption, nullptr);
        box->addExitEvent([owner] { ++owner->exits; });
        // The pop-up has settled 0.3 seconds after its clock starts, so 0.4 gives tests a box that
        // is ready for taps.
        stage.stepSeconds(0.4f);
        return box;
    }

    ViewStage stage;
    Answers answers;
};

TEST_F(AlertBoxTest, TheTwoButtonBoxPopsUpOverTheDimmedScreenCancelLeftConfirmRight)
{
    // Opened directly, because showBox would already step past the pop-up that is measured here.
    AlertBox* box = TipsManager::showAlertBox("question", &answers, answers.answer(), TipsManager::kConfirmCaption,
                                              true, TipsManager::kCancelCaption, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), stage.scene());
    EXPECT_EQ(box->getZOrder(), TipsManager::kTipsZOrder);
    EXPECT_FLOAT_EQ(box->touchGroup()->getScale(), 0);
    stage.step();  // an action's first step starts its clock
    stage.stepSeconds(0.2f);
    // The pop-up overshoots: from 0 it grows to 1.2 at 0.2 seconds and is back at 1 at 0.3.
    // hasPoppedUp is still false at the peak and true once the scale has settled.
    EXPECT_NEAR(box->touchGroup()->getScale(), 1.2f, 0.01f);
    EXPECT_FALSE(box->hasPoppedUp());
    stage.stepSeconds(0.1f);
    EXPECT_FLOAT_EQ(box->touchGroup()->getScale(), 1);
    EXPECT_TRUE(box->hasPoppedUp());
    EXPECT_LT(box->cancelButton()->getPosition().x, box->confirmButton()->getPosition().x);
    EXPECT_FLOAT_EQ(box->confirmButton()->getPosition().y, AlertBox::kButtonY);
    stage.expectGolden("goldens/tips/alert_box.png");

    // The two calls do not undo each other. After the exchange confirm is on the left, and after
    // the switch it is still on the left.
    box->exchangeButtonPosition();
    EXPECT_GT(box->cancelButton()->getPosition().x, box->confirmButton()->getPosition().x);
    box->switchButtonPosition();
    EXPECT_LT(box->confirmButton()->getPosition().x, box->cancelButton()->getPosition().x);
}

TEST_F(AlertBoxTest, EachButtonAnswersItsTagOnceThenTheBoxGoesAndItsExitFunctionRuns)
{
    struct Case {
        const char* button;
        ConfirmBoxResultType answer;
    } cases[] = {{"close", CONFIRM_BOX_CLOSE}, {"confirm", CONFIRM_BOX_CONFIRM}, {"cancel", CONFIRM_BOX_CANCEL}};
    for (const Case& c : cases) {
        // An answer closes the box, so each button needs a box and an owner of its own.
        Answers target;
        AlertBox* box = showBox(&target);
        // As a std::string the name is compared by its text; comparing the char pointers would
        // compare addresses.
        const std::string which = c.button;
        ui::Button* button = which == "close"     ? box->closeButton()
                             : which == "confirm" ? box->confirmButton()
                                                  : box->cancelButton();
        stage.tap(button);
        EXPECT_EQ(target.answers, std::vector<int>{c.answer}) << c.button;
        EXPECT_EQ(target.exits, 1) << c.button;
        EXPECT_TRUE(boxesOn(stage.scene()).empty()) << c.button;
        stage.step();
    }
}

TEST_F(AlertBoxTest, ASecondReleaseInTheSameFrameAnswersNothing)
{
    AlertBox* box = showBox(&answers);
    // The first release takes the box off the scene, which could drop its last reference. This
    // extra one keeps it valid for the two calls that follow and is given back at the end.
    box->retain();
    // The handler is called directly because a tap could no longer reach the button once the box
    // has left the scene.
    box->onTouchButtonHandler(box->confirmButton(), ui::TOUCH_EVENT_ENDED);
    box->onTouchButtonHandler(box->cancelButton(), ui::TOUCH_EVENT_ENDED);
    box->onTouchButtonHandler(box->confirmButton(), ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(answers.answers, std::vector<int>{CONFIRM_BOX_CONFIRM});
    EXPECT_EQ(answers.exits, 1);
    box->release();
}

TEST_F(AlertBoxTest, TheBoxKeepsItsOwnerAliveWhileShown)
{
    int destroyed = 0;
    auto* target = new Answers(&destroyed);
    showBox(target);
    // Gives up the test's own reference, so from here on only the box keeps the owner alive.
    target->release();
    stage.step();
    // Stops here if the owner is already gone, since the tap below would make the box answer
    // through it.
    ASSERT_EQ(destroyed, 0);
    AlertBox* box = boxesOn(stage.scene()).at(0);
    stage.tap(box->confirmButton());
    EXPECT_EQ(destroyed, 1) << "released when the box left";
}

TEST_F(AlertBoxTest, AWidgetOfAnotherTagClosesTheBoxWithoutAnAnswer)
{
    AlertBox* box = showBox(&answers);
    ui::Widget* other = ui::Widget::create();
    // Tag 7 belongs to none of the box's buttons. Closing does not depend on an answer: the box
    // still leaves and its exit function still runs.
    other->setTag(7);
    box->onTouchButtonHandler(other, ui::TOUCH_EVENT_ENDED);
    EXPECT_TRUE(answers.answers.empty());
    EXPECT_TRUE(boxesOn(stage.scene()).empty());
    EXPECT_EQ(answers.exits, 1);
}

// A node that answers a box put into it, counting its destruction.
class AnsweringNode : public VLNode {
public:
    // Binds to the caller's counter, which must outlive the node because the destructor adds to
    // it.
    explicit AnsweringNode(int& destroyed) : count(destroyed) {}
    ~AnsweringNode() override { ++count; }

private:
    int& count;
};

// The parent holds the box as its child and the box holds the parent as its owner, so neither
// count could reach zero by itself. The holder is off the scene, so the box never enters or leaves
// one, and only cleanup can break the circle.
TEST_F(AlertBoxTest, ABoxThatNeverEntersTheSceneLetsGoOfItsParentAsOwnerWhenCleanedUp)
{
    int destroyed = 0;
    VLNode* holder = VLNode::create();  // off the scene
    auto* parent = new AnsweringNode(destroyed);
    holder->addChild(parent);
    // Leaves the holder as the only one outside that circle with a reference to the parent.
    parent->release();
    ASSERT_NE(
        TipsManager::showAlertBox(
            "question", parent, [](ConfirmBoxResultType) {}, TipsManager::kConfirmCaption, false, nullptr, parent),
        nullptr);
    // The second argument asks for cleanup of the removed node and its children, which is where
    // the box has to let go of its owner.
    holder->removeChild(parent, true);
    EXPECT_EQ(destroyed, 1) << "the box and its parent held each other";
}

TEST_F(AlertBoxTest, TouchesElsewhereAreSwallowedAndReportDismissOnlyOnceItHasPoppedUp)
{
    // A touch layer under the box, as a panel behind it would be.
    const TouchEventLog& heard = stage.recordTouchesBelow(0);
    AlertBox* box = TipsManager::showAlertBox("question", &answers, answers.answer(), TipsManager::kConfirmCaption,
                                              true, TipsManager::kCancelCaption, nullptr);
    // At 0.1 of about 0.3 seconds the box is still growing, so the first tap must be swallowed
    // without an answer.
    stage.stepSeconds(0.1f);
    stage.tap(VLPoint(40, 40));
    EXPECT_TRUE(answers.answers.empty()) << "still popping up";
    stage.stepSeconds(0.3f);
    stage.tap(VLPoint(40, 40));
    // Exactly one entry: the early tap was dropped and not saved up until the box was ready.
    EXPECT_EQ(answers.answers, std::vector<int>{CONFIRM_BOX_DISMISS});
    EXPECT_EQ(box->getParent(), stage.scene()) << "a dismissal leaves the box open";
    // Covers both taps, the one during the pop-up and the one after it.
    EXPECT_TRUE(heard.events.empty()) << "nothing under the box hears a touch";
}

// Two boxes with separate owners show that one notice reaches both. Each exit function runs once
// although no answer is given, so cleanup work belongs in the exit function and not in the answer.
TEST_F(AlertBoxTest, CloseAlertBoxRemovesEveryBoxWithoutAnAnswer)
{
    showBox(&answers);
    Answers other;
    showBox(&other);
    ManagerNotices::kCloseAlertBox.post();
    EXPECT_TRUE(boxesOn(stage.scene()).empty());
    EXPECT_TRUE(answers.answers.empty());
    EXPECT_TRUE(other.answers.empty());
    EXPECT_EQ(answers.exits, 1);
    EXPECT_EQ(other.exits, 1);
}

TEST_F(AlertBoxTest, TheSimpleBoxHasOneCentredButtonAndABoxWithoutOwnerStillCloses)
{
    // Owner and answer function are both null, so the tap at the end must close the box without
    // calling anything.
    AlertBox* box = TipsManager::showSimpleAlertBox(nullptr, nullptr, "notice", TipsManager::kConfirmCaption);
    ASSERT_NE(box, nullptr);
    stage.stepSeconds(0.4f);
    EXPECT_EQ(box->closeButton(), nullptr);
    // Looks the widget up by name too: the close button must be gone from the box, not just
    // missing from its accessor.
    EXPECT_EQ(ViewStage::widget(box, "button_close"), nullptr);
    EXPECT_EQ(box->cancelButton(), nullptr);
    // With a single button there is nothing to exchange, and the call must leave it in the centre.
    box->exchangeButtonPosition();
    EXPECT_FLOAT_EQ(box->confirmButton()->getPosition().x, box->touchGroup()->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(box->confirmButton()->getPosition().y, AlertBox::kButtonY);
    stage.tap(box->confirmButton());
    EXPECT_TRUE(boxesOn(stage.scene()).empty());
}

TEST_F(AlertBoxTest, TheBackKeyAsksWithTheBoxOnceAtATimeAndItsConfirmEndsTheGame)
{
    ExitGameKeypadDelegate::install();
    stage.backKey();
    // The second key press comes while the first box is still open and must not add another.
    stage.backKey();
    std::vector<AlertBox*> boxes = boxesOn(stage.scene());
    ASSERT_EQ(boxes.size(), 1u);
    auto* text = dynamic_cast<ui::Label*>(ViewStage::widget(boxes[0], "TextArea"));
    ASSERT_NE(text, nullptr);
    // Wrapped in std::string so that the texts are compared and not the pointer.
    EXPECT_EQ(std::string(text->getStringValue()), LanguageManager::translate("DO_YOU_WANT_EXIT_GAME"));
    stage.stepSeconds(0.4f);
    stage.tap(boxes[0]->cancelButton());
    EXPECT_TRUE(boxesOn(stage.scene()).empty());
    // Cancelling has to enable the back key again; otherwise the next press would open no box.
    EXPECT_TRUE(ExitGameKeypadDelegate::isEnableKeyBack);

    stage.backKey();
    boxes = boxesOn(stage.scene());
    ASSERT_EQ(boxes.size(), 1u);
    stage.stepSeconds(0.4f);
    stage.tap(boxes[0]->confirmButton());
    // The game's end is checked after one more frame; a null director is the sign that it has
    // ended.
    stage.step();
    EXPECT_EQ(VLDirector::existingDirector(), nullptr);
}

}  // namespace
}  // namespace vela::test
