#pragma once

#include "base/BaseTouchLayer.h"
#include "base/ViewLayout.h"
#include "view/activity/ActivityRoutes.h"

#include "cocoa/VLGeometry.h"
#include "pb/activity.pb.h"

#include <string>
#include <vector>

class BaseUIScrollView;
class CPrizeCenterPanel;

namespace vela::ui {
class ImageView;
class TextField;
}  // namespace vela::ui

// One mail of the prize centre: its read or unread icon, title, sender and
// send date. It keeps a copy of the mail (the proxy drops its record once
// the prize is gained) and opens the mail, by its id, on a tap. Main thread
// only.
class CPrizeMailItem : public vela::ui::Widget {
public:
    static CPrizeMailItem* create(CPrizeCenterPanel* panel, const pb::PlayerPrizeMailDef* mail)
    {
        return vela::vlCreate<CPrizeMailItem>(panel, mail);
    }
    using Widget::init;
    virtual bool init(CPrizeCenterPanel* panel, const pb::PlayerPrizeMailDef* mail);
    const char* getMailId() const { return mail.mailid().c_str(); }
    const pb::PlayerPrizeMailDef& getMailInfo() const { return mail; }
    vela::ui::ImageView* icon() const { return mailIcon; }
    // The row's layout, which takes the tap.
    vela::ui::Widget* layoutRoot() const { return layout.root(); }

    // The send date as the row writes it, "year-month-day" of the UTC calendar.
    static std::string dateText(int64_t sendTime);

private:
    void onClickHandler();

    ViewLayout layout;
    pb::PlayerPrizeMailDef mail;
    CPrizeCenterPanel* panel = nullptr;  // not retained: the panel holds the row
    vela::ui::ImageView* mailIcon = nullptr;
};

// The prize centre: the player's prize mails newest first, a tap opening a
// mail's content panel, and a gift-code line whose code goes to the server.
// A gained mail's row shrinks out while the rows below slide up, and the
// list is rebuilt from the proxy 1.8 s later. It closes on its button and on
// a tap that begins and ends outside its frame. Main thread only.
class CPrizeCenterPanel : public BaseTouchLayer {
public:
    static constexpr float kRowPitch = 140;

    static CPrizeCenterPanel* create() { return vela::vlCreate<CPrizeCenterPanel>(); }
    const char* viewName() const override { return ActivityRoutes::kCPrizeCenterPanel.name; }
    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Opens the content panel of the row's mail while the proxy still holds it and no mail is open: a mail
    // whose claim was refused, or that was only read, opens again once its panel closed.
    void onOpenPrizeMail(CPrizeMailItem* row);
    // A strict order: the newer first, mails of one send time by id.
    static bool cmpMail(const pb::PlayerPrizeMailDef* a, const pb::PlayerPrizeMailDef* b);
    void delMail(const std::string& mailId);
    void updateMailList();
    std::vector<CPrizeMailItem*> rows() const;
    BaseUIScrollView* scrollView() const { return list; }
    vela::ui::TextField* codeField() const { return code; }

private:
    bool isMailOpen();
    void onTimer();
    void onExchangeCDKeyHandler();

    BaseUIScrollView* list = nullptr;
    vela::ui::Widget* emptyTips = nullptr;  // the word that no mail waits
    vela::ui::TextField* code = nullptr;
    bool masked = false;
};
