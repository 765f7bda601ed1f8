#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/BaseRemindFlagDelegate.h"
#include "base/BaseTouchLayer.h"
#include "base/ViewLayout.h"
#include "view/social/SocialRoutes.h"

#include <cstdint>
#include <memory>
#include <string>

class BaseTabGroup;
namespace pb {
class FriendGreetingLog;
class SendGiftLogDef;
}  // namespace pb
namespace vela::ui {
class Label;
class ScrollView;
}  // namespace vela::ui

// The gift and greeting messages: two tabs, the action-power gifts received
// (each with a button that opens the present panel to answer its giver) and
// the greetings friends sent (each collected by its button, or all at once).
// The newest 30 of a tab are listed; an empty tab says so. It opens on the
// greetings, rebuilds its list on every switch and every change of the
// greetings, and closes on its button or a touch no widget takes; leaving
// it stores the time of this look and asks the reminders again. Main thread
// only.
class GiftRegardMessagePanel : public BaseTouchLayer {
public:
    enum Tab { kGiftTab = 0, kRegardTab = 1 };
    static constexpr int kMostEntries = 30;
    static constexpr float kEntryHeight = 96;

    ~GiftRegardMessagePanel() override;
    static GiftRegardMessagePanel* create() { return vela::vlCreate<GiftRegardMessagePanel>(); }
    const char* viewName() const override { return SocialRoutes::kGiftRegardMessagePanel.name; }
    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;

    void onSwitchTabHandler(int tag);
    void updateInfo();
    // Newest first.
    static bool sortGiftLogs(const pb::SendGiftLogDef* first, const pb::SendGiftLogDef* second);
    static bool sortFriendRegardLogs(const pb::FriendGreetingLog* first, const pb::FriendGreetingLog* second);

    int currentTab() const { return tab; }
    BaseTabGroup* tabGroup() const { return tabs; }
    vela::ui::ScrollView* list() const;
    vela::ui::Widget* gainAllButton() const { return gainAll; }
    vela::ui::Label* emptyLabel() const { return empty; }

private:
    bool makeTabs();
    template <typename Entry, typename Log>
    void fillList(vela::ui::ScrollView* scroll, std::vector<const Log*> logs, bool (*newer)(const Log*, const Log*),
                  float x, const char* timing);

    vela::ui::Widget* giftPage = nullptr;    // retained
    vela::ui::Widget* regardPage = nullptr;  // retained
    vela::ui::ScrollView* giftList = nullptr;
    vela::ui::ScrollView* regardList = nullptr;
    vela::ui::Widget* gainAll = nullptr;
    vela::ui::Label* empty = nullptr;
    BaseTabGroup* tabs = nullptr;
    std::unique_ptr<BaseRemindFlagDelegate> regardRemind;
    int tab = kRegardTab;
};

// One gift received (layout "ui/gift_message_list_item.json"): who gave how
// much action power, and how long ago; its button answers the giver with a
// present.
class GiftMessageItemView : public vela::ui::Widget {
public:
    static GiftMessageItemView* create() { return vela::vlCreate<GiftMessageItemView>(); }
    bool init() override;
    void setMessageInfo(const pb::SendGiftLogDef* log);
    // The age of a log of that time, in the language pack's words.
    static std::string ageText(int64_t time);

private:
    ViewLayout layout;
    vela::ui::Label* content = nullptr;
    std::string giver;
};

// One friend's greeting (layout "ui/gift_message_list_item.json"): who sent
// it, collected by its button.
class RegardMessageItemView : public vela::ui::Widget {
public:
    static RegardMessageItemView* create() { return vela::vlCreate<RegardMessageItemView>(); }
    bool init() override;
    void setMessageInfo(const pb::FriendGreetingLog* log);

private:
    ViewLayout layout;
    vela::ui::Label* content = nullptr;
    std::string sender;
};
