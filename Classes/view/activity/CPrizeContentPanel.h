#pragma once

#include "base/BaseTouchLayer.h"

#include "cocoa/VLGeometry.h"
#include "pb/activity.pb.h"
#include "view/pve/PveSectionItemPrize.h"

#include <string>
#include <vector>

namespace vela::ui {
class Button;
class Label;
class ScrollView;
}  // namespace vela::ui

// One prize mail over the prize centre: its title, text, sender and the
// lines of its prize, with a claim button that opens the prize's preview (a
// close button when the mail lists no prize). Opening it tells the server
// the mail is read. It keeps a copy of the mail and names it by its id; any
// gained mail closes it. A tap that begins outside its frame closes it when
// it ends. Main thread only.
class CPrizeContentPanel : public BaseTouchLayer {
public:
    static CPrizeContentPanel* create(const pb::PlayerPrizeMailDef& mail)
    {
        return vela::vlCreate<CPrizeContentPanel>(mail);
    }
    const char* viewName() const override { return "CPrizeContentPanel"; }
    ViewDepth viewDepth() const override { return ViewDepths::kPopup.above(); }
    using BaseTouchLayer::init;
    virtual bool init(const pb::PlayerPrizeMailDef& mail);
    void onEnter() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;
    void vlTouchEnded(vela::VLTouch* touch, vela::VLEvent* event) override;

    // The prize's lines as the mail lists them (action power is not listed).
    static std::vector<std::string> attachmentLines(const pb::PrizeDef& prize);
    const std::vector<std::string>& lines() const { return attachments; }
    vela::ui::Button* gainButton() const { return gain; }

private:
    void initScrollView();
    void onButtonClickHandler();
    void hideGain();

    pb::PlayerPrizeMailDef mail;
    std::vector<std::string> attachments;
    vela::ui::ScrollView* content = nullptr;
    vela::ui::Button* gain = nullptr;
    vela::ui::Label* title = nullptr;
    vela::VLRect frame;
    bool closeOnTouchEnd = false;
};

// A prize as a row of at least five prize cells with an OK button: for a
// mail, OK asks the server for the mail's prize; for the boss-rush boxes
// (their awards summed by kind and goods), OK only closes it. Main thread only.
class CPrizeContentPreviewPanel : public BaseTouchLayer {
public:
    static constexpr int kLeastCells = 5;

    static CPrizeContentPreviewPanel* create(const pb::PlayerPrizeMailDef& mail)
    {
        return vela::vlCreate<CPrizeContentPreviewPanel>(&mail);
    }
    static CPrizeContentPreviewPanel* createByBossRush() { return vela::vlCreate<CPrizeContentPreviewPanel>(nullptr); }
    const char* viewName() const override { return "CPrizeContentPreviewPanel"; }
    ViewDepth viewDepth() const override { return ViewDepths::kPopup.above().above(); }
    using BaseTouchLayer::init;
    // A mail's preview, or the boss-rush boxes' without one.
    virtual bool init(const pb::PlayerPrizeMailDef* mail);
    std::vector<CPveSectionItemPrize*> cells() const;

private:
    void addMailCells(const pb::PrizeDef& prize);
    void addBossRushCells();
    void addCell(PrizeType kind, const char* key, int amount);
    void addIco(CPveSectionItemPrize* cell);
    void addEmptyIcoCount();
    void onClickGainHandler();

    std::string mailId;
    bool forMail = false;
    vela::ui::ScrollView* awards = nullptr;
};
