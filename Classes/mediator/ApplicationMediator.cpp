#include "mediator/ApplicationMediator.h"

#include "VLDirector.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"
#include "layers_scenes_transitions_nodes/VLTransition.h"
#include "manager/ManagerNotices.h"
#include "manager/SceneManager.h"
#include "platform/VLCommon.h"

#include <climits>

using namespace vela;

namespace {

ApplicationMediator* s_instance = nullptr;

// Swallows every touch ahead of all other handlers while it is on screen.
class TouchMaskLayer : public VLLayer {
public:
    static TouchMaskLayer* create()
    {
        TouchMaskLayer* layer = new TouchMaskLayer();
        return vlAutoreleasedIfInit(layer, layer->init());
    }
    bool init() override
    {
        if (!VLLayer::init()) {
            return false;
        }
        setTouchMode(kVLTouchesOneByOne);
        setTouchPriority(INT_MIN);
        setTouchEnabled(true);
        return true;
    }
    bool vlTouchBegan(VLTouch*, VLEvent*) override { return true; }
};

void addOverlay(VLNode* view)
{
    VLScene* running = VLDirector::sharedDirector()->getRunningScene();
    VL_RETURN_IF(!running, , "no running scene for the overlay");
    running->addChild(view, ApplicationMediator::kOverlayZOrder);
}

void addCommon(VLNode* view)
{
    SceneManager::getInstance()->addToRunSceneCommon(view, -1);
}

}  // namespace

struct ApplicationMediator::KeptView {
    ViewMaker maker;
    VLNode* view = nullptr;  // retained until stop()

    ~KeptView() { vlReleaseNull(view); }
    bool onScreen() const { return view && view->getParent(); }
};

void ApplicationMediator::start()
{
    VL_RETURN_IF(s_instance, , "the mediator runs already");
    s_instance = new ApplicationMediator();
}

void ApplicationMediator::stop()
{
    if (s_instance) {
        s_instance->release();
        s_instance = nullptr;
    }
}

ApplicationMediator* ApplicationMediator::getInstance()
{
    return s_instance;
}

ApplicationMediator::ApplicationMediator()
{
    routeOverlays();
    setViewMaker(ManagerNotices::kEnableTouchMask.name, [] { return TouchMaskLayer::create(); });
}

ApplicationMediator::~ApplicationMediator()
{
    for (auto& entry : kept) {
        if (entry.second->onScreen()) {
            entry.second->view->removeFromParent();
        }
    }
}

bool ApplicationMediator::route(const std::string& name, Handler handler)
{
    VL_RETURN_FALSE_IF(name.empty() || !handler, "no name or handler to route");
    VL_RETURN_FALSE_IF(routes.count(name) != 0, "%s is routed already", name.c_str());
    routes.emplace(name, vela::VLNotificationSubscription(name.c_str(), std::move(handler)));
    return true;
}

bool ApplicationMediator::routeSceneSwitch(const std::string& name, SceneMaker maker)
{
    VL_RETURN_FALSE_IF(!maker, "no scene maker for %s", name.c_str());
    return route(name, [name, maker](VLObject*) {
        VLScene* scene = maker();
        VL_RETURN_IF(!scene, , "%s: the scene could not be made", name.c_str());
        VLDirector::sharedDirector()->replaceScene(VLTransitionFade::create(kSceneFadeSeconds, scene));
    });
}

ApplicationMediator::KeptView& ApplicationMediator::keptSlot(const std::string& name)
{
    std::unique_ptr<KeptView>& slot = kept[name];
    if (!slot) {
        slot = std::make_unique<KeptView>();
    }
    return *slot;
}

void ApplicationMediator::setViewMaker(const std::string& name, ViewMaker maker)
{
    keptSlot(name).maker = std::move(maker);
}

VLNode* ApplicationMediator::keptView(const std::string& name) const
{
    const auto found = kept.find(name);
    return found == kept.end() ? nullptr : found->second->view;
}

bool ApplicationMediator::addView(const std::string& name, ViewMaker maker)
{
    VL_RETURN_FALSE_IF(name.empty() || !maker, "no name or maker of a view");
    VL_RETURN_FALSE_IF(views.count(name) != 0 || kept.count(name) != 0, "a view %s exists already", name.c_str());
    views.emplace(name, std::move(maker));
    return true;
}

std::vector<std::string> ApplicationMediator::viewNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : kept) {
        if (entry.second->maker) {
            names.push_back(entry.first);
        }
    }
    for (const auto& entry : views) {
        names.push_back(entry.first);
    }
    return names;
}

VLNode* ApplicationMediator::makeView(const std::string& name) const
{
    const auto made = views.find(name);
    if (made != views.end()) {
        return made->second();
    }
    const auto keptOne = kept.find(name);
    VL_RETURN_NULL_IF(keptOne == kept.end() || !keptOne->second->maker, "no view %s", name.c_str());
    return keptOne->second->maker();
}

VLNode* ApplicationMediator::openView(const std::string& name) const
{
    VLNode* view = makeView(name);
    VL_RETURN_NULL_IF(!view, "the view %s could not be made", name.c_str());
    addOverlay(view);
    return view->getParent() ? view : nullptr;
}

VLNode* ApplicationMediator::obtain(const std::string& name)
{
    KeptView& slot = keptSlot(name);
    if (!slot.view) {
        VL_RETURN_NULL_IF(!slot.maker, "no view for %s yet", name.c_str());
        VLNode* made = slot.maker();
        VL_RETURN_NULL_IF(!made, "the view for %s could not be made", name.c_str());
        vlSetRetained(slot.view, made);
    }
    return slot.view;
}

void ApplicationMediator::toggle(const std::string& name, bool shown, const std::function<void(VLNode*)>& place)
{
    if (!shown) {
        const auto found = kept.find(name);
        if (found != kept.end() && found->second->onScreen()) {
            found->second->view->removeFromParent();
        }
        return;
    }
    // A second show while a request is still pending keeps the view up.
    VLNode* view = obtain(name);
    if (view && !view->getParent()) {
        place(view);
    }
}

void ApplicationMediator::routeOverlays()
{
    const char* const mask = ManagerNotices::kEnableTouchMask.name;
    route(ManagerNotices::kEnableTouchMask, [this, mask](bool shown) {
        toggle(mask, shown, addOverlay);
        // Hiding a mask that was never made is not worth a line.
        if (shown || keptView(mask)) {
            VLLog("ApplicationMediator::onEnableTouchMask---->isEnable:%d touchMask:%p", shown,
                  static_cast<void*>(keptView(mask)));
        }
    });
    route(ManagerNotices::kShowAsynchronousBlockView,
          [this](bool shown) { toggle(ManagerNotices::kShowAsynchronousBlockView.name, shown, addOverlay); });
    route(ManagerNotices::kShowServerReconnectBlockView,
          [this](bool shown) { toggle(ManagerNotices::kShowServerReconnectBlockView.name, shown, addCommon); });
}
