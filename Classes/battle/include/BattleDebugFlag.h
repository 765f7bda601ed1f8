#pragma once

// The battle's debug switches: battle classes consult them to add trace
// lines, debug drawing or debug behaviour. All are off but m_bQuietDispatch;
// the battle sets none of them at run time, so at these values the battle
// behaves as without any debug aid. Trace lines go to SyncLog, which hands
// them to the sink, if one is set (none is by default). Main thread only.
namespace battle {

class BattleDebugFlag {
public:
    static BattleDebugFlag* getInstance();
    // Takes a trace line ("String - " tag " : " format) and its arguments and
    // hands the formatted line (cut at 1023 bytes) to the sink.
    static void SyncLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Where trace lines go: nowhere while null.
    using SyncLogSink = void (*)(const char* line);
    SyncLogSink m_syncLogSink = nullptr;

    bool m_bDebugBattle = false;
    bool m_bSelectAnyCity = false;
    bool m_bDebugServer = false;
    bool m_bDrawSync = false;
    bool m_bDrawPath = false;
    bool m_bDrawCollision = false;
    bool m_bHideMapBackground = false;
    // The battle networking sends under the debug message ids and char id,
    // and queued logic messages are traced (unless m_bQuietDispatch).
    bool m_bDebugNet = false;
    bool m_bLogSync = false;
    bool m_bLogMove = false;
    bool m_bLogArrive = false;
    bool m_bLogPath = false;
    bool m_bLogRandom = false;
    bool m_bLogSoldierState = false;
    bool m_bLogEye = false;
    bool m_bLogCollision = false;
    bool m_bLogAttack = false;
    bool m_bLogSkill = false;
    bool m_bLogSkillTarget = false;
    bool m_bLogSkillCast = false;
    bool m_bLogSkillAct = false;
    bool m_bLogBulletFire = false;
    bool m_bLogBullet = false;
    bool m_bLogSoldierCount = false;
    // Every random draw of the registry returns its fixed value.
    bool m_bFixRandom = false;
    bool m_bNoCityFire = false;
    // A tower's fire makes no projectile.
    bool m_bNoBullets = false;
    bool m_bReserved27 = false;
    // Keeps m_bDebugNet's trace of the queued frame messages quiet.
    bool m_bQuietDispatch = true;
    bool m_bLogBattle = false;
};

}  // namespace battle
