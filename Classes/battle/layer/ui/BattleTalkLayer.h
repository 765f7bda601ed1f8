#pragma once

#include "Studio/GUI/System/UITouchGroup.h"

#include <deque>
#include <string>

namespace vela {
class VLSprite;
namespace ui {
class Widget;
}
}  // namespace vela
class CLiterallyLabel;

// One queued line of a story talk.
struct _TalkContent {
    std::string image;  // the speaker's portrait
    std::string name;
    std::string text;
    bool left = true;   // the speaker stands on the left
    std::string sound;  // the voice; empty for none
};

// The story talk strip along the bottom of the screen: a speaker's portrait
// on the left or the right, the speaker's name, the line, its voice, and a
// continue marker once the line is all shown. The story script queues the
// lines of one talk under its id and starts it; each touch on the battle
// after the marker appears (and at least 500 ms of logic time into the
// line) shows the next line (talk), and passing the last one raises the
// script's TalkComplete with the talk's id. The strip stays up after a talk
// until hideTalkView. The battle's root layer adds it at z-order 3; it
// takes touches at priority 100. Main thread only.
//
//     CBattleTalkLayer* talk = CBattleTalkLayer::create();
//     root->addChild(talk, 3);
//     talk->setTalkId(7);
//     talk->addTalk("Common/boy_avatar.png", "Scout", "They come from the north.", true, nullptr);
//     talk->startStoryTalk();
//     ...
//     talk->talk(0);   // on a touch
class CBattleTalkLayer : public vela::ui::TouchGroup {
public:
    static constexpr int kTouchPriority = 100;
    static constexpr unsigned int kLineMinimumMillis = 500;

    static CBattleTalkLayer* create();
    ~CBattleTalkLayer() override;
    bool init() override;

    void setTalkId(unsigned int id) { talkId = id; }
    // A null sound plays no voice.
    void addTalk(const char* image, const char* name, const char* text, bool left, const char* sound);
    // Shows the first line a moment later.
    void startStoryTalk();
    // The next line, or the talk's end.
    void talk(float dt);
    void hideTalkView();

    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;
    void vlTouchEnded(vela::VLTouch* touch, vela::VLEvent* event) override;

    unsigned int getTalkId() const { return talkId; }
    unsigned int getCompletedTalkId() const { return completedTalkId; }
    bool isShown() const { return shown; }
    vela::VLSprite* getBackground() const { return background; }
    vela::VLSprite* getPortrait() const { return portrait; }
    CLiterallyLabel* getNameLabel() const { return nameLabel; }
    CLiterallyLabel* getTextLabel() const { return textLabel; }
    vela::ui::Widget* getContinueMarker() const { return continueMarker; }
    size_t queuedLines() const { return lines.size(); }

private:
    void showTalkView();
    void talk(const _TalkContent& line);
    void setLeftImg(vela::VLNode* image);
    void setRightImg(vela::VLNode* image);
    void startShowText();
    void showCloseButton();
    void talkViewOverCallBack(vela::VLNode* sender);
    // The background's scale and its height on screen.
    float stripScale() const;
    float stripHeight() const;
    void setSpeedScale();

    unsigned int talkId = 0;
    unsigned int completedTalkId = 0;
    vela::VLSprite* background = nullptr;  // under the widget tree
    CLiterallyLabel* nameLabel = nullptr;  // children of the background
    CLiterallyLabel* textLabel = nullptr;
    vela::VLSprite* portrait = nullptr;
    bool shown = false;
    std::deque<_TalkContent> lines;
    unsigned int lineStart = 0;
    vela::ui::Widget* continueMarker = nullptr;  // in the widget tree
    bool startRequested = false;
};
