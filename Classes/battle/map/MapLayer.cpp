#include "battle/map/MapLayer.h"

#include "battle/BattleControl.h"
#include "battle/BattleScriptHooks.h"
#include "battle/base/BulletManager.h"
#include "battle/base/LinkedList.h"
#include "battle/base/collision/CollisionManager.h"
#include "battle/city/City.h"
#include "battle/soldier/ArmyManager.h"
#include "battle/soldier/Soldier.h"
#include "battle/utils/algorithm/PathFinder.h"

namespace {

// The map of the running battle.
CMapLayer* runningMap = nullptr;

}  // namespace

CMapLayer* CMapLayer::create(int battleMode, const pb::MapDef& map)
{
    CMapLayer* layer = new CMapLayer(battleMode);
    layer->paths->init(map);
    layer->collision->init(1200.0, 720.0);
    CCollisionManager::setCurrent(layer->collision);
    runningMap = layer;
    layer->autorelease();
    return layer;
}

CMapLayer* CMapLayer::current()
{
    return runningMap;
}

CMapLayer::CMapLayer(int battleMode)
    : battleMode(battleMode),
      soldiers(CLinkedList::create()),
      paths(std::make_unique<PathFinder>()),
      collision(new CCollisionManager())
{
    soldiers->retain();
}

CMapLayer::~CMapLayer()
{
    finish();
    soldiers->release();
}

void CMapLayer::finish()
{
    if (runningMap == this) {
        runningMap = nullptr;
    }
    // Projectiles hold their cities and targets.
    CBulletManager::shareBulletManager()->clear();
    if (collision != nullptr) {
        if (CCollisionManager::current() == collision) {
            CCollisionManager::setCurrent(nullptr);
        }
        collision->clear();
        collision->release();
        collision = nullptr;
    }
    soldiers->clear();
    for (CCity* city : cities) {
        city->clear();
        city->release();
    }
    cities.clear();
}

void CMapLayer::addCity(CCity* city)
{
    if (city != nullptr) {
        city->retain();
        cities.push_back(city);
    }
}

CCity* CMapLayer::getCity(unsigned int mapCityId) const
{
    for (CCity* city : cities) {
        if (city->getMapCityId() == mapCityId) {
            return city;
        }
    }
    return nullptr;
}

void CMapLayer::addSoldier(CSoldier* soldier)
{
    soldiers->add(soldier);
}

void CMapLayer::delSoldier(CSoldier* soldier)
{
    soldiers->del(soldier);
}

void CMapLayer::managerSyncUpdate(double step)
{
    if (BattleControl::getInstance()->isPauseMapLogic()) {
        return;
    }
    CArmyManager::sharedArmyManager()->syncUpdate();
    CBulletManager::shareBulletManager()->syncUpdate(step);
    if (collision != nullptr) {
        collision->syncUpdate(step);
    }
    BattleScriptHooks::current().luaSyncUpdate(static_cast<float>(step));
}

void CMapLayer::writeState(CStateWriter& writer) const
{
    CArmyManager::sharedArmyManager()->writeState(writer);
    CBulletManager::shareBulletManager()->writeState(writer);
}
