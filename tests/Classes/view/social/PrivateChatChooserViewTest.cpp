#include "view/social/PrivateChatChooserView.h"

#include "PopupMenus.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "base/ViewNotices.h"
#include "cocoa/VLArray.h"
#include "mediator/ApplicationMediator.h"
#include "model/SocialNotices.h"
#include "model/data/IMData.h"
#include "pb/im.pb.h"
#include "view/hall/HallNotices.h"
#include "view/social/ChatView.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

// The chat panel as the player opens it: the hall's mini chat, then its unfold button.
ChatView* openChat(ViewStage& stage)
{
    HallNotices::kShowMiniChatView.post();
    stage.step(2);
    stage.tap(ViewStage::widget(stage.mediator().keptView("MiniChatView"), "button_unfold"));
    stage.step(2);
    return dynamic_cast<ChatView*>(stage.mediator().keptView("ChatView"));
}

// The channel button's private choice, the menu's first item off the private channel: the chooser over the panel.
PrivateChatChooserView* openChooser(ViewStage& stage, ChatView* panel)
{
    stage.tap(ViewStage::widget(panel, "button_channel"));
    const std::vector<VLMenuItem*> items = shownMenuItems();
    if (items.size() != 2) {
        return nullptr;
    }
    stage.tap(ViewStage::centreOf(items[0]));
    stage.step();
    for (int i = static_cast<int>(panel->getChildrenCount()) - 1; i >= 0; --i) {
        if (auto* chooser = dynamic_cast<PrivateChatChooserView*>(panel->getChildren()->objectAtIndex(i))) {
            return chooser;
        }
    }
    return nullptr;
}

void befriend(const char* charId, const char* name, bool online)
{
    pb::ImPlayerInfo info;
    info.set_charid(charId);
    info.set_charname(name);
    info.set_gender(pb::BOY);
    info.set_level(3);
    info.set_online(online);
    IMData::getInstance()->setFriendInfo(info);
}

// Each entry's title, and the partner's id it keeps: "name/id".
std::vector<std::string> shownNames(const PrivateChatChooserView* chooser)
{
    std::vector<std::string> names;
    for (VLObject* child : *chooser->nameList()->getChildren()) {
        auto* entry = dynamic_cast<PrivateChatItem*>(child);
        names.push_back(entry ? std::string(entry->getTitleText()) + "/" + entry->charId() : "not an entry");
    }
    return names;
}

TEST(PrivateChatChooserViewTest, ListsRecentPartnersOrOnlineFriendsAndReportsTheTappedOne)
{
    ViewStage stage;
    IMData::getInstance()->pushRecentPrivateChatObject("c7", "Ann");
    for (int i = 1; i <= 5; ++i) {
        befriend(("f" + std::to_string(i)).c_str(), ("Friend" + std::to_string(i)).c_str(), true);
    }
    befriend("f6", "Away", false);
    ChatView* panel = openChat(stage);
    ASSERT_NE(panel, nullptr);
    PrivateChatChooserView* chooser = openChooser(stage, panel);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->nameList(), nullptr) << "no list before a button";

    stage.tap(ViewStage::widget(chooser, "button_recent"));
    ui::ScrollView* list = chooser->nameList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(shownNames(chooser), std::vector<std::string>{"Ann/c7"});
    // The online friends refill the same list, 66 points to an entry, 2 between two.
    stage.tap(ViewStage::widget(chooser, "button_online_friend"));
    EXPECT_EQ(chooser->nameList(), list);
    EXPECT_EQ(shownNames(chooser),
              (std::vector<std::string>{"Friend1/f1", "Friend2/f2", "Friend3/f3", "Friend4/f4", "Friend5/f5"}));
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 330);
    auto* first = static_cast<ui::Widget*>(list->getChildren()->objectAtIndex(0));
    auto* second = static_cast<ui::Widget*>(list->getChildren()->objectAtIndex(1));
    EXPECT_FLOAT_EQ(first->getPosition().y - second->getPosition().y, first->getSize().height + 2);
    stage.step();
    stage.expectGolden("goldens/social/private_chat_chooser_view.png");

    // A touch on the list between the names keeps it; a name ends it, private to that friend.
    // Beside the names' column, on the list's own frame.
    stage.tap(ViewStage::centreOf(chooser->listBackground()) + VLPoint(92, 0));
    ASSERT_NE(chooser->getParent(), nullptr);
    stage.tap(ViewStage::centreOf(second));
    EXPECT_EQ(chooser->getParent(), nullptr);
    EXPECT_EQ(panel->channel(), ChatView::kPrivate);
    ASSERT_TRUE(ChatView::currentAnchorData().has_value());
    EXPECT_EQ(ChatView::currentAnchorData()->id, "f2");
}

TEST(PrivateChatChooserViewTest, ATouchBesideItChoosesNobodyAndTheWorldChannelComesBack)
{
    ViewStage stage;
    ChatView* panel = openChat(stage);
    ASSERT_NE(panel, nullptr);
    PrivateChatChooserView* chooser = openChooser(stage, panel);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(panel->channel(), ChatView::kPrivate) << "private while the chooser is up";
    stage.tap(ViewStage::widget(chooser, "button_recent"));
    EXPECT_EQ(chooser->nameList()->getChildrenCount(), 0u) << "no recent partner: nothing to choose";
    // A friend coming online shows the friends online in place of the recent partners.
    befriend("f1", "Bea", true);
    SocialNotices::kUpdateFriendList.post();
    EXPECT_EQ(shownNames(chooser), std::vector<std::string>{"Bea/f1"});

    stage.tap(VLPoint(1200, 700));
    EXPECT_EQ(chooser->getParent(), nullptr);
    EXPECT_EQ(panel->channel(), ChatView::kWorld);
    EXPECT_FALSE(ChatView::currentAnchorData().has_value());
}

// The channel button's menu over the panel: a tap beside it closes it and still reaches the panel (here its
// system tab), and a menu shown when the guide takes the panel away goes with it.
TEST(PrivateChatChooserViewTest, TheChannelMenuClosesOnATapBesideItAndLeavesWithThePanel)
{
    ViewStage stage;
    ChatView* panel = openChat(stage);
    ASSERT_NE(panel, nullptr);
    stage.tap(ViewStage::widget(panel, "button_channel"));
    ASSERT_EQ(shownMenuItems().size(), 2u);
    stage.tap(ViewStage::centreOf(panel->tab(ChatView::kSystem)));
    EXPECT_TRUE(shownMenuItems().empty());
    EXPECT_EQ(panel->channel(), ChatView::kSystem);

    stage.tap(ViewStage::widget(panel, "button_channel"));
    ASSERT_EQ(shownMenuItems().size(), 2u);
    ViewNotices::kRookieGuideAutoRemoveView.post();
    stage.step();
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_TRUE(shownMenuItems().empty());
}

}  // namespace
}  // namespace vela::test
