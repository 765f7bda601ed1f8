#include "TwinWorld.h"

#include "battle/BattleDataManager.h"
#include "battle/base/BaseGameUnit.h"
#include "battle/base/LinkedList.h"
#include "battle/base/collision/CollisionGrid.h"
#include "battle/base/collision/CollisionManager.h"
#include "battle/base/sync_processor/StateWriter.h"
#include "battle/formula/HarmNumeral.h"
#include "battle/timer/GameTimer.h"
#include "battle/utils/BattleMath.h"
#include "battle/utils/Vector2D.h"
#include "battle/utils/algorithm/Node.h"
#include "pb/battle.pb.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {
namespace bm = battle::math;

constexpr double kCell = GLOBE_GRIDE_WIDTH;
constexpr double kMapWidth = kTwinColumns * kCell;
constexpr double kMapHeight = kTwinRows * kCell;
constexpr unsigned int kGoalCallId = 2;
// A unit out of touch with the enemy may wander off, at most once per this
// much logic time, on a draw from the battle's id-0 sequence.
constexpr double kWanderInterval = 1.5;
constexpr unsigned int kWanderOdds = 3;
constexpr double kHitRate = 0.02;
constexpr double kEvadeRate = 0.03;
constexpr double kCritRate = 0.04;
constexpr double kAntiCritRate = 0.01;
constexpr double kCritFactor = 1.5;
// Fatigue decays and grows with every stride: a running multiply-add, so
// that a build which fuses it into one instruction shows in the hashes.
constexpr double kRest = 0.995;
constexpr double kStrain = 0.013;

// Walls in cells, inclusive: two bars from opposite edges, a U open to the
// top between them and a short bar above it.
struct Rect {
    int left;
    int bottom;
    int right;
    int top;
};
constexpr Rect kWalls[] = {
    {20, 0, 21, 19},  {58, 10, 59, 29},                    // the bars
    {34, 10, 35, 22}, {46, 10, 47, 22}, {34, 10, 47, 11},  // the U
    {26, 25, 32, 25},
};

CVector2D centreOf(int column, int row)
{
    return CVector2D((column + 0.5) * kCell, (row + 0.5) * kCell);
}

// The first open cell from (column, row) on, column by column: goals drawn
// or ordered into a wall move out of it.
CVector2D openGoal(int column, int row)
{
    int cell = column * kTwinRows + row;
    while (TwinWorld::isWall(cell / kTwinRows, cell % kTwinRows)) {
        cell = (cell + 1) % (kTwinColumns * kTwinRows);
    }
    return centreOf(cell / kTwinRows, cell % kTwinRows);
}

// The battle constants, in values that leave the formulas' results off
// round numbers.
void setConstants(BattleDef& def)
{
    def.Conf_AttackModulus = 1.25;
    def.Conf_DefenseModulus = 2.5;
    def.Conf_WalkSpeedModulus = 5;
    def.Conf_CritModulus = 500;
    def.Conf_AntiCritModulus = 800;
    def.Conf_HitModulus = 400;
    def.Conf_EvadeModulus = 300;
    def.Conf_CritA = 0.08;
    def.Conf_AntiCritA = 0.02;
    def.Conf_HitA = 0.7;
    def.Conf_EvadeA = 0.05;
    def.Conf_WalkSpeedA = 10;
    def.Conf_CalcLevelFuncParam = 10;
    def.Conf_CalcLevelFuncParam2 = 1;
    // The cities' recruiting, sending and repair.
    def.Conf_ConscribeA = 10;
    def.Conf_ConscribeB = 10;
    def.Conf_ConscribeC = 9;
    def.Conf_ConscribeD = 1;
    def.Conf_NeutralCityDefaultSoldiers = 18;
    def.Conf_NeutralCityMaxSoldiers = 30;
    def.Conf_NeutralCityConscribeInterval = 2;
    def.Conf_NeutralCityConscribeSoldiers = 3;
    def.Conf_NeutralCityBeAttackHarm = 3.5;
    def.Conf_NeutralCityAttackHarmRate = 12;
    def.Conf_SendtroopsA = 4;
    def.Conf_InitMoraleValue = 10;
    def.Conf_MoraleMaxValue = 100;
    def.Conf_MoraleRecoverInterval = 1;
    def.Conf_MoraleRecoverValue = 1;
    def.Conf_TriggerSkillConsumeMoraleValue = 10;
    def.Conf_SendtroopsInterval = 0.5f;
    def.Conf_City1_FixTime = 3000;
}

std::string blockData()
{
    std::string text;
    for (int column = 0; column < kTwinColumns; ++column) {
        for (int row = kTwinRows - 1; row >= 0; --row) {
            text += text.empty() ? "" : ",";
            text += TwinWorld::isWall(column, row) ? "1" : "0";
        }
    }
    return text;
}
// The serials handed out so far, over every battle of the process.
unsigned int nextSerial = 0;

// The bytes of a local array never written: what the compiler fills fresh
// locals with (the twins fill them otherwise), or whatever the stack held.
// The empty statement that may write memory keeps the compilers from
// seeing the read as one of nothing.
[[gnu::noinline]] unsigned int unwrittenLocalSum()
{
    unsigned char local[64];
    asm volatile("" : : "r"(local) : "memory");
    unsigned int sum = 0;
    for (size_t at = 0; at < sizeof local; ++at) {
        sum += local[at];
    }
    return sum;
}
}  // namespace

// A unit of one of two sides: a map unit (a body of the collision world with
// combat values) that marches along its path, stands to fight an enemy it
// touches and fires on its timer at the first living enemy of its touch
// list, else of its eye list; out of touch, it now and then wanders off to
// a goal of the id-0 sequence. A dead unit stops acting but stays a body
// and a participant.
class TwinUnit : public CBaseGameUnit {
public:
    TwinUnit(TwinWorld* world, int index)
        : CBaseGameUnit(nullptr), world(world), index(index), side(index % 2), level(3 + index % 6)
    {
        const int rank = index / 2;
        setPosition(CVector2D(side ? 765.0 - 10 * rank : 35.0 + 10 * rank, 35.0 + 45 * rank));
        setCollisionRadius(12.0 + 2 * (index % 3));
        setGridRadius(getCollisionRadius());
        setEyeRadius(60.0 + 35 * (index % 3));
        speed = HarmNumeral::calcWalkSpeed(level, 150.0 + 29 * index);
        timer->retain();
        timer->start(getAttackInterval());
        wander->retain();
        addListenMessage(kTwinOrderId);
    }
    ~TwinUnit() override
    {
        timer->release();
        wander->release();
    }

    // The combat values, spread over the units.
    double getAttack() override { return 2600.0 + 45 * index; }
    double getDefence() override { return 800.0 + 31 * index; }
    double getConscribe() override { return 0; }  // twin units raise no soldiers
    double getWalkSpeed() override { return speed; }
    double getCrit() override { return 100.0 + 3 * index; }
    double getAntiCrit() override { return 60.0 + 4 * index; }
    double getHit() override { return 150.0 + 7 * index; }
    double getEvade() override { return 90.0 + 5 * index; }
    double getAttackInterval() override { return 0.6 + 0.05 * index; }

    bool isDead() const { return hp <= 0; }
    int getIndex() const { return index; }

    // A goal on the far end of the map, on the unit's own row of ranks.
    void marchToFarEnd() { goTo(openGoal(side ? 2 : kTwinColumns - 3, static_cast<int>(getPosition().y / kCell))); }

    void syncUpdate(double step) override
    {
        if (isDead()) {
            return;
        }
        bool touching = false;
        TwinUnit* enemy = pickTarget(touching);
        target = enemy ? enemy->index : -1;
        // The distance goes into the state unrounded: a build that computes
        // it otherwise (a contracted multiply-add) shows at once, where the
        // harm it feeds would round the difference away.
        reach = enemy ? getPosition().dist(enemy->getPosition()) : -1;
        if (timer->isTick(step) && enemy) {
            fire(enemy);
        }
        if (!touching) {
            roam();
            march(step);
        }
    }

    void handleMessage(CBaseMessage* message) override
    {
        auto* order = static_cast<TwinOrder*>(message);
        if (order->unit == index && !isDead()) {
            goTo(openGoal(order->column, order->row));
        }
    }

    void writeState(CStateWriter& writer) const override
    {
        CBaseGameUnit::writeState(writer);
        writer.field("hp", hp);
        writer.field("speed", speed);
        writer.field("fatigue", fatigue);
        writer.field("goalX", goal.x);
        writer.field("goalY", goal.y);
        writer.field("paths", paths);
        writer.field("waypoints", static_cast<unsigned int>(waypoints.size()));
        writer.field("next", static_cast<unsigned int>(next));
        if (next < waypoints.size()) {
            writer.field("waypointX", waypoints[next].x);
            writer.field("waypointY", waypoints[next].y);
        }
        writer.field("target", target);
        writer.field("reach", reach);
        writer.field("shots", shots);
        writer.field("misses", misses);
        writer.field("crits", crits);
        writer.field("attackTicks", timer->getTickCount());
        writer.field("wanders", wanders);
        // Whom the lists hold, in their order: the order decides the targets.
        writeIndices(writer, "eye", getEyeEntitys());
        writeIndices(writer, "touch", getCollisionList());
    }

private:
    static void writeIndices(CStateWriter& writer, const char* name, CLinkedList* list)
    {
        forEachContent<TwinUnit>(list, [&](TwinUnit* unit) { writer.field(name, unit->index); });
    }

    TwinUnit* firstEnemy(CLinkedList* list) const
    {
        TwinUnit* found = nullptr;
        forEachContent<TwinUnit>(list, [&](TwinUnit* unit) {
            if (!found && unit->side != side && !unit->isDead()) {
                found = unit;
            }
        });
        return found;
    }

    TwinUnit* pickTarget(bool& touching) const
    {
        TwinUnit* enemy = firstEnemy(getCollisionList());
        touching = enemy != nullptr;
        return enemy ? enemy : firstEnemy(getEyeEntitys());
    }

    // A new path from here to `point`, kept as the centres of its smoothed
    // corners after the unit's own cell.
    void goTo(const CVector2D& point)
    {
        goal = point;
        ++paths;
        const std::vector<ANode*>* nodes = world->finder().findPath(getXPos(), getYPos(), goal.x, goal.y, true);
        waypoints.clear();
        next = 0;
        for (size_t k = 1; k < nodes->size(); ++k) {
            waypoints.push_back(centreOf((*nodes)[k]->x, (*nodes)[k]->y));
        }
        if (nodes->size() == 1) {
            waypoints.push_back(goal);
        }
    }

    // One step along the path; at its end a new goal drawn from the battle's
    // sequence.
    void march(double step)
    {
        if (next >= waypoints.size()) {
            const auto column = static_cast<int>(draw(kTwinColumns));
            goTo(openGoal(column, static_cast<int>(draw(kTwinRows))));
            return;
        }
        const CVector2D here = getPosition();
        CVector2D leg(waypoints[next].x - here.x, waypoints[next].y - here.y);
        const double stride = getWalkSpeed() * step;
        fatigue = fatigue * kRest + stride * kStrain;
        if (stride >= leg.getLength()) {
            setPosition(waypoints[next++]);
            return;
        }
        leg.setLength(stride);
        setPosition(CVector2D(here.x + leg.x, here.y + leg.y));
    }

    void roam()
    {
        if (wander->isTick(kWanderInterval) && drawIdZero(kWanderOdds) == 0) {
            ++wanders;
            const auto column = static_cast<int>(drawIdZero(kTwinColumns));
            goTo(openGoal(column, static_cast<int>(draw(kTwinRows))));
        }
    }

    void fire(TwinUnit* enemy)
    {
        ++shots;
        HarmNumeral* harm = HarmNumeral::create();
        harm->isMiss = HarmNumeral::calcEvade(level, getHit(), kHitRate, enemy->level, enemy->getEvade(), kEvadeRate);
        if (harm->isMiss) {
            ++misses;
            return;
        }
        harm->isCrit =
            HarmNumeral::calcCrit(level, getCrit(), kCritRate, enemy->level, enemy->getAntiCrit(), kAntiCritRate);
        crits += harm->isCrit ? 1 : 0;
        harm->setCommonHarm(HarmNumeral::calcHarm(getAttack(), enemy->getDefence()));
        harm->setCritHarm(harm->getCommonHarm() * kCritFactor);
        // Closer shots hit a little harder.
        harm->setExtraHarm(4 * bm::pow(0.97, reach / kCell));
        enemy->hp -= harm->getTotalHarm();
    }

    static unsigned int draw(unsigned int n)
    {
        return CBattleDataManager::sharedBattleDataManager()->randomUint(kGoalCallId, n);
    }
    static unsigned int drawIdZero(unsigned int n)
    {
        return CBattleDataManager::sharedBattleDataManager()->randomUint(0, n);
    }

    TwinWorld* world;
    int index;
    int side;
    int level;
    double speed;
    double hp = 300;
    CVector2D goal;
    std::vector<CVector2D> waypoints;
    size_t next = 0;
    unsigned int paths = 0;
    int target = -1;
    double reach = -1;
    unsigned int shots = 0;
    unsigned int misses = 0;
    unsigned int crits = 0;
    unsigned int wanders = 0;
    double fatigue = 0;
    CGameTimer* timer = CGameTimer::create();
    CGameTick* wander = CGameTick::create();
};

bool TwinWorld::isWall(int column, int row)
{
    if (column < 0 || row < 0 || column >= kTwinColumns || row >= kTwinRows) {
        return true;
    }
    for (const Rect& wall : kWalls) {
        if (column >= wall.left && column <= wall.right && row >= wall.bottom && row <= wall.top) {
            return true;
        }
    }
    return false;
}

TwinWorld::TwinWorld()
{
    setConstants(constants);
    pb::MapDef map;
    map.set_mapwidth(static_cast<int>(kMapWidth));
    map.set_mapheight(static_cast<int>(kMapHeight));
    map.set_mapblockdata(blockData());
    paths.init(map);
}

TwinWorld::~TwinWorld()
{
    if (collision) {
        collision->release();
    }
}

void TwinWorld::start(CSyncManager* clock, const std::string& localPlayer, const TwinPlants& plants)
{
    firstSerial = plants.carryState ? nextSerial : 0;
    nextSerial = firstSerial + kTwinUnits;
    if (plants.freshRead) {
        // Larger than the C library's per-thread cache takes: that cache hands a block back as its last owner
        // left it (often zeros), without the noisy run's fill byte (MALLOC_PERTURB_).
        constexpr size_t kFreshBytes = 4096;
        const std::unique_ptr<volatile unsigned char[]> fresh(new volatile unsigned char[kFreshBytes]);
        for (size_t at = 0; at < kFreshBytes; ++at) {
            freshSum += fresh[at];
        }
    }
    stackSum = plants.stackRead ? unwrittenLocalSum() : 0;
    CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
    registry->setBattleDef(&constants);
    registry->setRandomSeed(0x2468, 0x13579BDF);
    clock->init(this);
    collision = new CCollisionManager();
    collision->init(kMapWidth, kMapHeight);
    CCollisionManager::setCurrent(collision);
    for (int i = 0; i < kTwinUnits; ++i) {
        auto* unit = new TwinUnit(this, i);
        units.push_back(unit);
        unit->addToWorld();
        unit->marchToFarEnd();
    }
    // Last: the battle map's collision world becomes the current one, which
    // the battle's units join as they set out.
    battle.start(localPlayer);
}

void TwinWorld::finish(CSyncManager* clock)
{
    battle.finish();
    clock->clear();
    collision->clear();
    CCollisionManager::setCurrent(nullptr);
    for (TwinUnit* unit : units) {
        unit->release();
    }
    units.clear();
    CBattleDataManager::sharedBattleDataManager()->setBattleDef(nullptr);
}

uint64_t TwinWorld::addressOrder() const
{
    std::vector<const TwinUnit*> byAddress(units.begin(), units.end());
    std::sort(byAddress.begin(), byAddress.end(), std::less<const TwinUnit*>());
    CStateWriter writer;
    for (const TwinUnit* unit : byAddress) {
        writer.field("unit", unit->getIndex());
    }
    return writer.hash();
}

void TwinWorld::managerSyncUpdate(double step)
{
    collision->syncUpdate(step);
    battle.step(CSyncManager::sharedSyncManager()->getFrameCount(), step);
}

void TwinWorld::writeState(CStateWriter& writer) const
{
    int living = 0;
    for (const TwinUnit* unit : units) {
        living += unit->isDead() ? 0 : 1;
    }
    writer.field("living", living);
    writer.field("firstSerial", firstSerial);
    writer.field("freshSum", freshSum);
    writer.field("stackSum", stackSum);
    for (unsigned int c = 0; c < collision->getColumns(); ++c) {
        for (unsigned int r = 0; r < collision->getRows(); ++r) {
            writer.field("cell", collision->getGrid(c, r)->getEntitys()->size());
        }
    }
    battle.writeState(writer);
}
