-- The script of every battle without a story of its own: matches, robot
-- sports, the boss rush, live and street-rush battles. They play by the
-- battle's own rules and register no hook.
return CBattleLuaManager:sharedManager() ~= nil
