#pragma once

#include "battle/layer/operate/OperateFigures.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"

#include <memory>
#include <optional>
#include <vector>

class BattleRoot;
class CCity;

// The battle's touch input: a finger put on one of the player's cities and
// dragged selects every own city it passes (each shows its arrow towards
// the finger or the city under it), and lifted over a target sends one
// send-troops order naming the selected cities in the order they joined
// (BattleOrders); lifted on the city where it went down, it opens that
// city's menu instead. It also tells the map where touches begin, moves
// the story talk on, greys the circles of cities that cannot take part and
// says why a selected city cannot send. Its touches do not swallow.
// Touch points become map points 40 to the left. Main thread only.
//
//     COperateLayer* input = COperateLayer::create();
//     input->setBattleLayer(root);
//     root->getRootNode()->addChild(input, 10);
//     ...
//     input->finish();
class COperateLayer : public vela::VLLayer {
public:
    static COperateLayer* create();
    ~COperateLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;
    void vlTouchMoved(vela::VLTouch* touch, vela::VLEvent* event) override;
    void vlTouchEnded(vela::VLTouch* touch, vela::VLEvent* event) override;

    void setBattleLayer(BattleRoot* battle) { this->battle = battle; }
    // The pictures' side of the cities and the menu; the empty one until given.
    void setFigures(std::unique_ptr<OperateFigures> shown);
    // Takes the layer out of touch handling and lets the selection go.
    void finish();
    // Drops the touch under way (no order) and hides the menu.
    void clear();
    void hideCityMenu();

    void sendtroop(unsigned int toMapCityId);
    void showBattleSendtroopsTips(CCity* from, CCity* to, int code);
    // The city hit at a map point (nearest centre wins, then map order), or null.
    CCity* getCityByPosition(float x, float y) const;

    bool addSelectCity(CCity* city);
    bool hasSelectCity(CCity* city) const;
    void clearSelectCity();
    void addOverCity(CCity* city);
    bool hasOverCity(CCity* city) const;
    void clearOverCityWithout(CCity* keep);
    void updateSelectCityOperateArrow(float x, float y, CCity* target);

    const std::vector<CCity*>& getSelectCitys() const { return selectedCities; }
    bool isDragging() const { return dragging; }

private:
    static vela::VLPoint mapPoint(vela::VLTouch* touch);
    bool isOwnOrAnyCity(CCity* city) const;
    bool hasTooFewSoldiers(CCity& city) const;
    bool isOperationStopped() const;
    void selectOnMove(CCity& city, const vela::VLPoint& at);
    void markCanSend(CCity& source, CCity* target, int code);
    void releaseTouchDelegate();
    // The map's city of an id, or null once the map no longer has it.
    CCity* mapCity(const std::optional<unsigned int>& id) const;
    // Ends a drag without an order: no selection, no arrow, no circle.
    void dropDrag();
    void resetTouch();

    BattleRoot* battle = nullptr;
    std::vector<CCity*> selectedCities;
    std::vector<CCity*> hoveredCities;
    bool dragging = false;
    // Map city ids, looked up when used: the map owns its cities.
    std::optional<unsigned int> hoverTarget;
    std::unique_ptr<OperateFigures> figures;
    std::optional<unsigned int> touchedCity;
    bool touchRegistered = false;
};
