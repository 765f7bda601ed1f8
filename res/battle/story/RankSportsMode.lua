-- The script of an arena battle: it plays by the battle's own rules against
-- the opponent's robot and registers no hook.
return CBattleLuaManager:sharedManager() ~= nil
