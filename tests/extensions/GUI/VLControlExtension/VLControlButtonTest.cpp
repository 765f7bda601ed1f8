/*
 * Exercises VLControlButton through its setters and through simulated touches, and checks the
 * state it reports, the events it sends and the pixels it draws. For touch and drawing tests the
 * fixture places a small red button on a stage with a log as its target; begin, move, end and
 * cancel then feed it touches. The other tests create buttons of their own.
 */
#include "GUI/VLControlExtension/VLControlButton.h"

#include "GUI/VLControlExtension/VLScale9Sprite.h"
#include "actions/VLActionInterval.h"
#include "cocoa/VLString.h"
#include "label_nodes/VLLabelTTF.h"

#include "ControlFixtures.h"

#include <gtest/gtest.h>

namespace vela::extension {

namespace {
class VLControlButtonTest : public test::ControlTouchTest {
protected:
    // A 20 x 10 button centred at (32, 32) on a red nine-slice background, listening to every event.
    VLControlButton* stagedButton()
    {
        addSolidFrame("red", 6, 6, 255, 0, 0);
        VLControlButton* button = VLControlButton::create(VLLabelTTF::create("", "Arial", 12),
                                                          VLScale9Sprite::createWithSpriteFrameName("red"));
        button->setPreferredSize(VLSize(20, 10));
        button->setPosition(VLPoint(32, 32));
        // One target takes the whole mask, so the log holds the events of different kinds in the
        // order they were sent.
        button->addTargetWithActionForControlEvents(&log, vlcontrol_selector(test::ControlEventLog::onEvent), 0x1ff);
        stage->addChild(button);
        return button;
    }

    // Clears first, so that pixels of an earlier draw cannot satisfy a check.
    void draw(VLNode* node)
    {
        clear();
        node->visit();
    }

    test::ControlEventLog log;
};
}  // namespace

TEST_F(VLControlButtonTest, CreatedEmptyTheBackgroundWrapsTheTitleWithTheMargins)
{
    VLControlButton* button = VLControlButton::create();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->doesAdjustBackgroundImage());
    EXPECT_TRUE(button->getZoomOnTouchDown());
    EXPECT_TRUE(button->isTouchEnabled());
    const VLSize title = button->getTitleLabel()->getContentSize();
    // The margins add 16 to the width and 4 to the height: a title of 30 x 14 would give a button
    // of 46 x 18.
    EXPECT_TRUE(button->getContentSize().equals(VLSize(title.width + 16, title.height + 4)));
    EXPECT_TRUE(button->getBackgroundSprite()->getContentSize().equals(button->getContentSize()));

    // Giving a size turns the automatic fit off, and the margins go with it: the height is the
    // title's own, without the extra 4.
    button->setPreferredSize(VLSize(40, 0));  // a zero side takes the title's
    EXPECT_FALSE(button->doesAdjustBackgroundImage());
    EXPECT_TRUE(button->getBackgroundSprite()->getContentSize().equals(VLSize(40, title.height)));
    button->setPreferredSize(VLSizeZero);
    EXPECT_TRUE(button->doesAdjustBackgroundImage());
}

TEST_F(VLControlButtonTest, BadArgumentsGiveNoButton)
{
    EXPECT_EQ(VLControlButton::create(nullptr, VLScale9Sprite::create()), nullptr);
    EXPECT_EQ(VLControlButton::create(VLLabelTTF::create("", "Arial", 12), nullptr), nullptr);
    EXPECT_EQ(VLControlButton::create(VLNode::create(), VLScale9Sprite::create()), nullptr);  // no text or colour
    // The cast picks the overload that takes a background sprite.
    EXPECT_EQ(VLControlButton::create(static_cast<VLScale9Sprite*>(nullptr)), nullptr);
}

TEST_F(VLControlButtonTest, ALabelOrBackgroundThatDidNotLoadLeavesTheStateAsItWas)
{
    VLControlButton* button = VLControlButton::create("ok", "Arial", 12);
    // The stage holds the button, which keeps it alive when the pool is popped further down.
    stage->addChild(button);
    VLNode* label = button->getTitleLabelForState(VLControlStateNormal);
    VLScale9Sprite* background = button->getBackgroundSpriteForState(VLControlStateNormal);
    button->setTitleBMFontForState("missing.fnt", VLControlStateNormal);
    button->setBackgroundSpriteFrameForState(nullptr, VLControlStateNormal);
    EXPECT_EQ(label, button->getTitleLabelForState(VLControlStateNormal));
    EXPECT_EQ(background, button->getBackgroundSpriteForState(VLControlStateNormal));

    // The same ones again, with the button their only holder: kept and shown.
    VLPoolManager::sharedPoolManager()->pop();
    // With the pool's references gone, a setter that released the old label before retaining the
    // new one would destroy the very object it was given. The background is in the same position.
    button->setTitleLabelForState(label, VLControlStateNormal);
    button->setBackgroundSpriteForState(background, VLControlStateNormal);
    EXPECT_EQ(label, button->getTitleLabelForState(VLControlStateNormal));
    EXPECT_EQ(button, label->getParent());
    EXPECT_EQ(button, background->getParent());
    EXPECT_TRUE(label->isVisible());
}

TEST_F(VLControlButtonTest, StateTitlesFallBackToTheNormalOne)
{
    VLControlButton* button = VLControlButton::create("ok", "Arial", 12);
    ASSERT_NE(button, nullptr);
    // Keeps setHighlighted() from starting a zoom action, which this test does not need.
    button->setZoomOnTouchDown(false);
    button->setTitleForState(VLString::create("pressed"), VLControlStateHighlighted);
    button->setTitleColorForState(vlc3(1, 2, 3), VLControlStateHighlighted);
    // Fetched once, because the same label is used for both states and only its text changes.
    auto* label = dynamic_cast<VLLabelTTF*>(button->getTitleLabel());
    EXPECT_STREQ(label->getString(), "ok");
    button->setHighlighted(true);
    EXPECT_STREQ(label->getString(), "pressed");
    EXPECT_EQ(button->getCurrentTitleColor().b, 3);
    button->setHighlighted(false);
    EXPECT_STREQ(label->getString(), "ok");
    EXPECT_EQ(button->getTitleColorForState(VLControlStateDisabled).r, 255);  // normal's white

    // Removes the stored title, yet the label on screen is not emptied.
    button->setTitleForState(nullptr, VLControlStateNormal);
    EXPECT_EQ(button->getTitleForState(VLControlStateNormal), nullptr);
    EXPECT_STREQ(label->getString(), "ok");  // keeps its last text
    // Nothing was set for the selected state, so the normal state's font name is returned.
    EXPECT_STREQ(button->getTitleTTFForState(VLControlStateSelected), "Arial");
    EXPECT_FLOAT_EQ(button->getTitleTTFSizeForState(VLControlStateNormal), 12);
    EXPECT_STREQ(button->getTitleBMFontForState(VLControlStateNormal), "");
}

TEST_F(VLControlButtonTest, TouchesSendDownDragsAndUpInOrder)
{
    VLControlButton* button = stagedButton();
    begin(10, 10);  // outside: not claimed
    EXPECT_TRUE(log.events.empty());
    begin(32, 32);
    EXPECT_TRUE(button->isPushed());
    EXPECT_EQ(button->getState(), VLControlStateHighlighted);
    // The button covers x from 22 to 42 and y from 27 to 37. So (33, 33) is inside, (60, 33)
    // leaves, (61, 33) stays outside, (33, 33) comes back in and (34, 33) moves within; crossing
    // the edge sends exit or enter in place of a plain drag.
    move(33, 33);
    move(60, 33);
    move(61, 33);
    move(33, 33);
    move(34, 33);
    end(60, 60);
    EXPECT_EQ(log.events, (std::vector<unsigned>{VLControlEventTouchDown, VLControlEventTouchDragInside,
                                                 VLControlEventTouchDragExit, VLControlEventTouchDragOutside,
                                                 VLControlEventTouchDragEnter, VLControlEventTouchDragInside,
                                                 VLControlEventTouchUpOutside}));
    EXPECT_FALSE(button->isPushed());
    EXPECT_EQ(button->getState(), VLControlStateNormal);

    log.events.clear();
    begin(32, 32);
    end(32, 32);
    begin(32, 32);
    cancel(32, 32);
    EXPECT_EQ(log.events, (std::vector<unsigned>{VLControlEventTouchDown, VLControlEventTouchUpInside,
                                                 VLControlEventTouchDown, VLControlEventTouchCancel}));

    log.events.clear();
    button->setEnabled(false);
    begin(32, 32);
    // Enabled again, so that only the hidden stage can stop the next touch.
    button->setEnabled(true);
    stage->setVisible(false);  // a hidden ancestor stops the claim too
    begin(32, 32);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(VLControlButtonTest, PressingZoomsAnEnabledUnselectedButton)
{
    VLControlButton* button = stagedButton();
    // Runs the zoom action to its end and gives the scale it left.
    auto zoomed = [button] {
        auto* zoom = static_cast<VLActionInterval*>(button->getActionByTag(0xcccb0001));
        EXPECT_NE(zoom, nullptr);
        // The action is stepped by hand instead of waiting for a scheduler: the first step begins
        // it and the second takes it to its end.
        zoom->step(0);
        zoom->step(0.05f);
        return button->getScale();
    };
    begin(32, 32);
    EXPECT_FLOAT_EQ(zoomed(), 1.1f);
    end(32, 32);
    EXPECT_FLOAT_EQ(zoomed(), 1.0f);
    // A selected button is highlighted without growing, so the scale ends at 1.0 and not at 1.1.
    button->setSelected(true);
    button->setHighlighted(true);
    EXPECT_FLOAT_EQ(zoomed(), 1.0f);
}

TEST_F(VLControlButtonTest, EachStateDrawsItsOwnNineSliceBackground)
{
    VLControlButton* button = stagedButton();
    addSolidFrame("green", 6, 6, 0, 255, 0);
    addSolidFrame("blue", 6, 6, 0, 0, 255);
    button->setBackgroundSpriteForState(VLScale9Sprite::createWithSpriteFrameName("green"), VLControlStateHighlighted);
    button->setBackgroundSpriteForState(VLScale9Sprite::createWithSpriteFrameName("blue"), VLControlStateDisabled);
    // A zoomed button would cover more than its 20 x 10 box and upset the pixel positions below.
    button->setZoomOnTouchDown(false);

    // The frame is only 6 x 6, so colour at (23, 28), near a corner of the box, shows that it was
    // stretched. The points (20, 32) and (32, 39) lie just outside and stay black.
    draw(button);
    EXPECT_TRUE(pixelIs(32, 32, 255, 0, 0));
    EXPECT_TRUE(pixelIs(23, 28, 255, 0, 0));  // the stretched 20 x 10 box: (22..42, 27..37)
    EXPECT_TRUE(pixelIs(20, 32, 0, 0, 0));
    EXPECT_TRUE(pixelIs(32, 39, 0, 0, 0));

    begin(32, 32);
    draw(button);
    EXPECT_TRUE(pixelIs(32, 32, 0, 255, 0));
    EXPECT_TRUE(pixelIs(23, 28, 0, 255, 0));
    end(32, 32);
    button->setEnabled(false);
    draw(button);
    EXPECT_TRUE(pixelIs(32, 32, 0, 0, 255));

    button->setColor(vlc3(255, 0, 255));  // reaches every background: blue stays, red loses nothing
    button->setEnabled(true);
    draw(button);
    EXPECT_TRUE(pixelIs(32, 32, 255, 0, 0));
    // Checked by its stored colour: green drawn with a green share of 0 would be black, like the
    // cleared screen.
    EXPECT_EQ(button->getBackgroundSpriteForState(VLControlStateHighlighted)->getColor().g, 0);
}

}  // namespace vela::extension
