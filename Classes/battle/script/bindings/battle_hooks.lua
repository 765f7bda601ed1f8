-- The engine's generator settings (this runs in their folder), and the
-- battle's classes pushed as engine objects through the reference tables:
-- one battle object is one script value, and a script holding one that is
-- gone (the script interface of an ended battle too) meets a null self.
dofile('hooks.lua')

local battleObjects = { CBattleLuaManager = true, CBattlePlayer = true, CCity = true, CSoldier = true, CBattleGeneral = true }
local enginePush = get_push_function
function get_push_function(t)
    if battleObjects[t] then
        return 'vela_push_object<' .. t .. '>'
    end
    return enginePush(t)
end
