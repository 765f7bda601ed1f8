/*
 * Gives each city and unit of the logic a view that draws it on the shown map's picture, or one
 * that shows nothing when no picture is set or its graphic cannot be built. showOn has to come
 * before the views are made, and showFog after it, since a change of picture drops the fog. A
 * drawing view passes the logic's calls to its graphic, keeps the unit listed so that figureOf can
 * find the picture, and may hold a torch in the fog that all views share.
 */
#include "battle/view/BattleFigures.h"

#include "battle/city/City.h"
#include "battle/include/CityConfig.h"
#include "battle/layer/CloudLayer.h"
#include "battle/soldier/Soldier.h"
#include "battle/view/BattleCache.h"
#include "battle/view/CityGraphic.h"
#include "battle/view/SoldierCountPass.h"
#include "battle/view/SoldierGraphic.h"

namespace {

// A node of the map's picture, taken off it when the view goes.
template <typename Node>
class OnMap {
public:
    // The extra reference keeps the node alive until the view ends, even if the map's picture
    // drops its children first.
    explicit OnMap(Node* node) : node(node) { node->retain(); }
    ~OnMap()
    {
        // The order matters: clear() runs before the node leaves its parent, and release() comes
        // last because it may free the node.
        node->clear();
        node->removeFromParent();
        node->release();
    }
    OnMap(const OnMap&) = delete;
    OnMap& operator=(const OnMap&) = delete;
    Node* operator->() const { return node; }
    Node* get() const { return node; }

private:
    Node* node;
};

// A unit's entry in the figures' list while its view lives.
class Listing {
public:
    Listing(BattleFigures& figures, const CBaseGameUnit& unit, vela::VLNode* figure) : figures(figures), unit(unit)
    {
        figures.list(unit, figure);
    }
    ~Listing() { figures.unlist(unit); }
    Listing(const Listing&) = delete;
    Listing& operator=(const Listing&) = delete;

private:
    BattleFigures& figures;
    const CBaseGameUnit& unit;
};

// A torch in the figures' fog while one is shown, put out when it goes.
class Torch {
public:
    // Keeps the figures rather than the fog, so each call works on the fog shown at that moment.
    explicit Torch(const BattleFigures& figures) : figures(figures) {}
    ~Torch() { putOut(); }
    Torch(const Torch&) = delete;
    Torch& operator=(const Torch&) = delete;

    bool isLit() const { return id != 0; }
    // Puts out the old torch first, so that a view has one at most. With no fog the id stays 0, so
    // isLit() is false and a later request tries again.
    void light(float x, float y, int radius)
    {
        putOut();
        if (CloudLayer* fog = figures.getFog()) {
            id = fog->addTorch(x, y, radius);
        }
    }
    void moveTo(float x, float y)
    {
        if (CloudLayer* fog = figures.getFog()) {
            id = fog->moveTorch(id, x, y);
        }
    }
    void putOut()
    {
        if (CloudLayer* fog = figures.getFog()) {
            fog->delTorch(id);
        }
        id = 0;
    }

private:
    const BattleFigures& figures;
    int id = 0;
};

// A city's view: most of it hands calls straight to the graphic, while the torch and the fog check
// also need the logic's city and the figures' fog.
class CityFigure : public CityView {
public:
    CityFigure(CCityGraphic* graphic, BattleFigures& figures, CCity& city)
        : graphic(graphic), listing(figures, city, graphic), figures(figures), city(city), torch(figures)
    {}
    CCityGraphic* picture() const { return graphic.get(); }

    void setCurSoldiers(float current, float second) override { graphic->setCurSoldiers(current, second); }
    void setCityMaxSoldiers(float current, float maximum) override { graphic->setCityMaxSoldiers(current, maximum); }
    void hideCityStyle(bool grey) override { graphic->hideCityStyle(grey); }
    void setConscribeProgress(float percent) override { graphic->setConscribeProgress(percent); }
    void playRepairCityAnim(float remaining, float total) override { graphic->playRepairCityAnim(remaining, total); }
    void stopRepairCityAnim() override { graphic->stopRepairCityAnim(); }
    void playSendtroopsAnim() override { graphic->playSendtroopsAnim(); }
    void setVisible(bool visible) override { graphic->setVisible(visible); }
    void showCityVisibleAnim() override { graphic->showCityVisibleAnim(); }
    void showGeneralEnterAnim(const char* avatar, bool ignorePause) override
    {
        graphic->showGeneralEnterAnim(avatar, ignorePause);
    }
    void showWinnerIco() override { graphic->showWinnerIco(); }
    void updateWinnerIco() override { graphic->updateWinnerIco(); }
    void setHeadSpVisible(bool visible) override { graphic->setHeadSpVisible(visible); }
    void setHead(const char* picture) override { graphic->setHead(picture); }
    void setCityName(const char* name) override { graphic->setCityName(name); }
    void setCityNameVisible(bool visible) override { graphic->setCityNameVisible(visible); }
    void playEnterPlayerAnim(bool halo) override { graphic->playEnterPlayerAnim(halo); }
    void replaceStaticCityResource(const char* name) override { graphic->replaceStaticCityResource(name); }
    void playCityBackGroudAnim(int background) override { graphic->playCityBackGroudAnim(background, false); }
    void showCityNum() override { graphic->showCityNum(); }
    void hideCityNum() override { graphic->hideCityNum(); }
    void setTeam(int team) override { graphic->setTeam(team); }
    void setTowerFireRange(int radius, bool initial) override { graphic->setTowerFireRange(radius, initial); }
    void switchAttackAnim() override { graphic->switchAttackAnim(); }
    void switchDestroyAnim() override { graphic->switchDestroyAnim(); }
    void shakeMap(float delay, float duration, float strength) override
    {
        graphic->shakeMap(delay, duration, strength);
    }
    void switchSkillCastAnim() override { graphic->switchSkillCastAnim(); }
    void switchSkillCompleteAnim() override { graphic->switchSkillCompleteAnim(); }
    void switchTrigerAnim() override { graphic->switchTrigerAnim(); }
    void syncUpdate(float dt) override { graphic->syncUpdate(dt); }
    void setTorchLit(bool lit) override
    {
        // Asking again for a torch that is lit changes nothing, not even its radius;
        // updateTorchRadius is there for that.
        if (!lit) {
            torch.putOut();
        } else if (!torch.isLit()) {
            lightTorch();
        }
    }
    void updateTorchRadius() override
    {
        if (torch.isLit()) {
            lightTorch();
        }
    }
    void checkDenseFog() override
    {
        if (const CloudLayer* fog = figures.getFog()) {
            // The graphic itself decides what to show under the fog, so its node is not hidden
            // here as a soldier unit's is.
            graphic->checkDenseFog(*fog);
        }
    }

private:
    void lightTorch()
    {
        torch.light(static_cast<float>(city.getXPos()), static_cast<float>(city.getYPos()),
                    static_cast<int>(city.getTorchRadius()));
    }

    // Members end in reverse order: the torch goes out and the city leaves the list before the
    // picture is taken off the map, so figureOf does not return a picture this view has already
    // removed. SoldierFigure relies on the same order.
    OnMap<CCityGraphic> graphic;
    Listing listing;
    const BattleFigures& figures;
    CCity& city;
    Torch torch;
};

// A soldier unit's view. Unlike a city's, it hides its whole graphic in the fog, so it remembers
// whether the logic last wanted the morale effect and can bring it back in the open.
class SoldierFigure : public SoldierView {
public:
    SoldierFigure(CSoldierGraphic* graphic, BattleFigures& figures, CSoldier& unit)
        : graphic(graphic), listing(figures, unit, graphic), figures(figures), unit(unit), torch(figures)
    {}

    void setPosition(float x, float y) override
    {
        graphic->setPosition(x, y);
        graphic->updateShiQiEffect(0);
    }
    void setFacing(float facing) override { graphic->setSoldierScaleX(facing); }
    void setSoldiers(unsigned int count, float second) override { graphic->setSoldiers(count, second); }
    // The fog has the last word: a covered unit stays hidden when the logic asks to show it.
    void setVisible(bool visible) override { graphic->setVisible(visible && !inDenseFog); }
    void showSoldierNum() override { graphic->showSoldierNum(); }
    void hideSoldierNum() override { graphic->hideSoldierNum(); }
    void playRunAnim() override { graphic->playRunAnim(); }
    void playDeathAnim() override { graphic->playDeathAnim(); }
    void stopAnim() override { graphic->stopSoldierAnim(); }
    void playAttackAnim(float interval) override { graphic->playAttackAnim(interval); }
    void setNumColor(int team) override { graphic->setNumColor(team); }
    void carryTorch() override
    {
        const double eye = unit.getEyeRadius();
        // Twice the eye radius, or four collision radii for a unit without one: an eye of 60
        // lights 120, while no eye and a collision radius of 15 light 60.
        torch.light(x(), y(), static_cast<int>(eye > 0 ? eye * 2.0 : unit.getCollisionRadius() * 4.0));
        lastTorchX = x();
        lastTorchY = y();
    }
    // The fog is lit again only once the unit has gone some way.
    void moveTorch() override
    {
        // Measured from where the torch last moved, so short steps add up: with steps of 6 in a
        // line it stays put at 6, 12 and 18 and moves at 24.
        if (figures.getFog() != nullptr &&
            vela::VLPoint(lastTorchX, lastTorchY).getDistance(vela::VLPoint(x(), y())) > kTorchStep) {
            torch.moveTo(x(), y());
            lastTorchX = x();
            lastTorchY = y();
        }
    }
    void checkDenseFog() override
    {
        const CloudLayer* fog = figures.getFog();
        if (fog == nullptr) {
            return;
        }
        const double eye = unit.getEyeRadius();
        const auto radius = static_cast<float>(eye != 0 ? eye : unit.getCollisionRadius());
        // The circle tested is the plain eye radius, or one collision radius, and so smaller than
        // the one the torch lights.
        const bool covered = !fog->isShowCircle(x(), y(), static_cast<int>(radius));
        // Acts only on a change, so a unit that stays covered or stays in the open is left alone
        // from check to check.
        if (covered != inDenseFog) {
            if (covered) {
                enterDenseFog();
            } else {
                leaveDenseFog();
            }
        }
    }
    void showMoraleEffect(bool shown) override
    {
        // Stored even in the fog, where nothing is shown: leaveDenseFog reads it to bring the
        // effect back.
        moraleShown = shown;
        if (!shown) {
            graphic->hideShiQiAnim();
        } else if (!inDenseFog) {
            graphic->showShiQiAnim();
        }
    }
    void playMoraleRise() override
    {
        // A rise that happens in the fog is dropped, not played later.
        if (!inDenseFog) {
            graphic->playShiQiEffect();
        }
    }
    void updateMoraleEffect(double step) override { graphic->updateShiQiEffect(step); }

private:
    static constexpr float kTorchStep = 20.0f;

    // The effect on the map goes with the unit into the fog and comes back with it.
    void enterDenseFog()
    {
        inDenseFog = true;
        graphic->setVisible(false);
        // Goes to the graphic directly, since showMoraleEffect(false) would clear moraleShown and
        // the effect would not return.
        graphic->hideShiQiAnim();
    }
    void leaveDenseFog()
    {
        inDenseFog = false;
        graphic->setVisible(true);
        if (moraleShown) {
            graphic->showShiQiAnim();
        }
    }

    // The logic's position, not the graphic's, so torch and fog checks follow the unit itself.
    float x() const { return static_cast<float>(unit.getXPos()); }
    float y() const { return static_cast<float>(unit.getYPos()); }

    OnMap<CSoldierGraphic> graphic;
    Listing listing;
    const BattleFigures& figures;
    CSoldier& unit;
    Torch torch;
    bool inDenseFog = false;
    bool moraleShown = false;  // as the unit last asked
    float lastTorchX = 0;
    float lastTorchY = 0;
};

// A table's frame count; a negative one is none.
unsigned int frameCount(int count)
{
    // A plain cast would turn -1 into a huge unsigned count.
    return count > 0 ? static_cast<unsigned int>(count) : 0;
}

// Picks the graphic's loader by the city's kind; on false the caller has to undo what it set up.
// The dynamic test comes first, so the boss test counts only among dynamic cities and the skill
// test only among the rest. The city's info must not be null.
bool buildCity(CCityGraphic& graphic, const CCity& city)
{
    const pb::CityDef& def = *city.getInfo();
    const std::string& resource = def.resource();
    if (battle::isDynamicCity(city.getType())) {
        if (city.isBossType()) {
            return graphic.initBoss(resource.c_str());
        }
        return graphic.initDynamic(resource.c_str(), frameCount(def.normalframecount()),
                                   frameCount(def.attackframecount()), frameCount(def.destroyframecount()));
    }
    if (city.isSkillCity()) {
        return graphic.initSkillCity(resource.c_str(), static_cast<int>(city.getMapCityId()));
    }
    return graphic.initStatic(resource.c_str());
}

}  // namespace

BattleFigures::~BattleFigures()
{
    showOn(nullptr);
}

void BattleFigures::showOn(vela::VLNode* picture)
{
    // Showing the same picture again keeps the cache, the count pass and the fog.
    if (picture == mapPicture) {
        return;
    }
    // What the cache holds when a battle is first shown was made for it in
    // advance (the resource loader's soldier copies); a battle's end lets it go.
    if (mapPicture != nullptr) {
        BattleCache::getInstance()->clear();
    }
    if (countPass != nullptr) {
        countPass->hide();
        vela::vlReleaseNull(countPass);
    }
    vela::vlSetRetained(mapPicture, picture);
    if (picture != nullptr) {
        vela::vlSetRetained(countPass, SoldierCountPass::showOn(picture, kSoldierZ));
    }
    // A battle with a dense fog therefore has to call showFog after showOn.
    showFog(nullptr);
}

void BattleFigures::showFog(CloudLayer* shown)
{
    vela::vlSetRetained(fog, shown);
}

CCityGraphic* BattleFigures::graphicOf(const CCity& city)
{
    // Asks the city's own view, not the list; a city that got the empty view fails the cast and
    // gives null.
    auto* figure = dynamic_cast<CityFigure*>(&city.getView());
    return figure != nullptr ? figure->picture() : nullptr;
}

std::unique_ptr<CityView> BattleFigures::createCityView(CCity& city)
{
    if (mapPicture == nullptr) {
        return std::make_unique<CityView>();
    }
    const pb::CityDef& def = *city.getInfo();
    const auto x = static_cast<float>(city.getXPos());
    const auto y = static_cast<float>(city.getYPos());
    CCityGraphic* graphic =
        CCityGraphic::create(&city, x, y, static_cast<float>(-def.attackxpos()), static_cast<float>(-def.attackypos()));
    if (graphic == nullptr) {
        return std::make_unique<CityView>();
    }
    graphic->setPosition(x, y);
    mapPicture->addChild(graphic, kCityZ);
    if (!buildCity(*graphic, city)) {
        // The graphic went onto the map before it was built, so a failure has to take it off
        // again. There is no release here, as the view's own reference is only taken when
        // CityFigure is made.
        graphic->clear();
        graphic->removeFromParent();
        return std::make_unique<CityView>();
    }
    return std::make_unique<CityFigure>(graphic, *this, city);
}

std::unique_ptr<SoldierView> BattleFigures::createSoldierView(CSoldier& unit, const SoldierLook& look)
{
    if (mapPicture == nullptr) {
        return std::make_unique<SoldierView>();
    }
    CSoldierGraphic* graphic = CSoldierGraphic::create();
    // Loaded before it joins the map, so a failure leaves nothing to remove.
    if (graphic == nullptr || !graphic->init(look.resource.c_str(), look.team, look.count, look.anger, true)) {
        return std::make_unique<SoldierView>();
    }
    // Starts hidden and is shown later through its view; until then markPlaceOf puts no numbers
    // over it.
    graphic->setVisible(false);
    mapPicture->addChild(graphic, kSoldierZ);
    return std::make_unique<SoldierFigure>(graphic, *this, unit);
}

BattleFigures* BattleFigures::installed()
{
    return dynamic_cast<BattleFigures*>(&CityViews::current());
}

vela::VLNode* BattleFigures::figureOf(const CBaseGameUnit& unit) const
{
    auto found = figures.find(&unit);
    return found == figures.end() ? nullptr : found->second;
}
