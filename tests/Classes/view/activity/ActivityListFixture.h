#pragma once

#include "ActivityServerFixture.h"
#include "PostRecorder.h"

#include "../../../../app/StoreGlue.h"
#include "base/BaseTabGroup.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/SocialNotices.h"
#include "model/proxy/PaymentProxy.h"
#include "model/proxy/PlayerProxy.h"
#include "model/proxy/RookieGuideProxy.h"
#include "pb/messageId.pb.h"
#include "platform/PlatformManager.h"
#include "platform/SdkWrapper.h"
#include "scene/Hall/HallScene.h"
#include "tips/AlertBox.h"
#include "tips/CommonAlert.h"
#include "view/activity/CActivityPanel.h"
#include "view/activity/VipPopView.h"
#include "view/mall/FirstRechargePrizePanel.h"
#include "view/mall/MallPanel.h"
#include "view/mall/MallRoutes.h"
#include "view/mall/RechargeCellPanel.h"

#include <string>
#include <vector>

namespace vela::test {

// The activity list as a player reaches it: the hall's mall, a first
// recharge confirmed by the store (the server confirms at once), and the
// mall entered again on its exchange tab, whose first recharge's offer
// collects into the list.
class ActivityListServerTest : public ActivityServerTest {
protected:
    static constexpr int kFirstRecharge = 105;

    explicit ActivityListServerTest(std::vector<std::string> more = {}) : ActivityServerTest(withConfirm(more))
    {
        CActivityProxy::destroyInstance();  // no activities of an earlier player
        SdkWrapper::getInstance()->setOperations(&SdkHelper::getInstance());
        PlatformManager::destroyInstance();  // a fresh one hears this connection's order replies
        PlatformManager::getInstance();
    }
    ~ActivityListServerTest() override { SdkWrapper::getInstance()->setOperations(nullptr); }

    template <typename View>
    View* top() const
    {
        VLArray* children = stage.scene()->getChildren();
        return children ? dynamic_cast<View*>(children->lastObject()) : nullptr;
    }

    // Logged in with the tiers and the VIP levels the mall's recharge tab shows, the modules the tutorial opened,
    // and the hall entered.
    bool enterHall(const std::string& account, const std::string& name, const std::vector<std::string>& modules = {})
    {
        if (!start(localNoon(2027, 1, 3), account, name) || !openModules(modules)) {
            return false;
        }
        CPlayerProxy::getInstance()->init();
        PaymentProxy::getInstance()->sendBatchRequest();
        if (!stage.stepUntil([] { return GoodsData::getInstance()->getRechargeConfig(2) != nullptr; })) {
            return false;
        }
        hall = HallScene::create();
        stage.scene()->addChild(hall);
        stage.stepSeconds(0.6f);  // past the entry's touch block
        SocialNotices::kShowHallAsynchronousBlockView.post(false);
        return true;
    }

    // The last view of that class on the scene, or null.
    template <typename View>
    View* onScene() const
    {
        VLArray* children = stage.scene()->getChildren();
        for (unsigned int i = children ? children->count() : 0; i > 0; --i) {
            if (auto* view = dynamic_cast<View*>(children->objectAtIndex(i - 1))) {
                return view;
            }
        }
        return nullptr;
    }

    MallPanel* tapMall()
    {
        stage.tap(ViewStage::widget(hall, "button_mall"));
        stage.step(15);
        auto* mall = dynamic_cast<MallPanel*>(stage.mediator().keptView(MallRoutes::kMallPanel.name));
        return mall && mall->getParent() ? mall : nullptr;
    }

    void tapTab(MallPanel* mall, int tag)
    {
        stage.tap(ViewStage::centreOf(mall->tabGroup()->getChildByTag(tag)));
        stage.step(2);
    }

    bool leaveMall(MallPanel* mall)
    {
        stage.tap(ViewStage::widget(mall->returnGroup(), BaseFullScreenPanel::kReturnButton));
        return stage.stepUntil([&] { return mall->getParent() == nullptr; });
    }

    // The recharge of 300 (VIP 1) from the mall's recharge tab, until the server's record of the first recharge
    // came; the mall is left on its exchange tab.
    bool rechargeInTheMall()
    {
        MallPanel* mall = tapMall();
        if (!mall) {
            return false;
        }
        tapTab(mall, MALL_TAB_RECHARGE);
        auto* page = dynamic_cast<RechargeCellPanel*>(mall->currentPage());
        if (!page || page->cells().size() < 2) {
            return false;
        }
        stage.tap(ViewStage::widget(page->cells()[1], "button"));
        stage.step(10);
        auto* box = top<AlertBox>();
        if (!box) {
            return false;
        }
        stage.tap(box->confirmButton());
        if (!stage.stepInRealTimeUntil([] { return CActivityProxy::getInstance()->getActivity(kFirstRecharge); })) {
            return false;
        }
        // VIP 1 reached: its pop-up closed by its button.
        if (!stage.stepUntil([&] { return top<VipPopView>() != nullptr; })) {
            return false;
        }
        stage.tap(ViewStage::widget(top<VipPopView>(), "close_btn"));
        // The recharge's tip fades out by itself.
        if (!stage.stepUntil([&] { return top<CommonAlert>() == nullptr; })) {
            return false;
        }
        tapTab(mall, MALL_TAB_EXCHANGE);
        return leaveMall(mall);
    }

    // The mall entered again on its exchange tab and its first recharge's offer tapped.
    CActivityPanel* openList()
    {
        if (!tapMall()) {
            return nullptr;
        }
        auto* offer = top<FirstRechargePrizePanel>();
        if (!offer || offer->mode() != FirstRechargePrizePanel::kCollect) {
            return nullptr;
        }
        stage.tap(ViewStage::widget(offer, "button"));
        auto* panel = top<CActivityPanel>();
        stage.step(10);  // grown in
        return panel;
    }

    // The list's row of the template, null when it has none.
    static CActivityItemPanel* rowOf(const CActivityPanel* panel, int templateId)
    {
        for (CActivityItemPanel* row : panel->rows()) {
            if (row->templateId() == templateId) {
                return row;
            }
        }
        return nullptr;
    }

    HallScene* hall = nullptr;

private:
    // The tutorial's unlocking of each module, stored by the server. The first guide answer after a login chooses
    // the game's scene, which the stage takes back.
    bool openModules(const std::vector<std::string>& modules)
    {
        if (modules.empty()) {
            return true;
        }
        size_t stored = 0;
        const std::string reply = messageNotice(pb::UPDATE_NEWCOMER_GUIDE);
        Watcher watcher(reply.c_str(), [&stored](VLObject*) { ++stored; });
        for (const std::string& module : modules) {
            RookieGuideProxy::getInstance()->sendAcivateModuleReq(module);
        }
        if (!stage.stepInRealTimeUntil([&] { return stored == modules.size(); })) {
            return false;
        }
        stage.takeBackScene();
        return true;
    }
    static std::vector<std::string> withConfirm(std::vector<std::string> more)
    {
        more.insert(more.end(), {"--confirm-recharges", "0"});
        return more;
    }
};

}  // namespace vela::test
