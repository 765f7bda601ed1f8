-- The engine's generator settings (this runs in their folder), and the
-- battle's classes pushed as engine objects through the reference tables:
-- one battle object is one script value.
dofile('hooks.lua')

local battleObjects = { CBattlePlayer = true, CCity = true, CSoldier = true, CBattleGeneral = true }
local enginePush = get_push_function
function get_push_function(t)
    if battleObjects[t] then
        return 'vela_push_object<' .. t .. '>'
    end
    return enginePush(t)
end
