-- Generator settings for the bindings: script functions passed as handler
-- ids, and engine objects pushed through the reference tables.
_basic['LUA_FUNCTION'] = 'function'

-- Engine classes of the other package that the classes of this one derive
-- from or return (the generator sees only the package it runs on).
local objectBases = { VLObject = true, VLNode = true, VLNodeRGBA = true, VLLayer = true, VLLayerRGBA = true,
    VLSprite = true, VLArray = true, VLAction = true }

local function derivesFromObject(t)
    if objectBases[t] then
        return true
    end
    local class = _global_classes[t]
    while class do
        if objectBases[class.type] or objectBases[class.btype] then
            return true
        end
        class = _global_classes[class.btype]
    end
    return false
end

local stockPush = get_push_function
function get_push_function(t)
    if derivesFromObject(t) then
        return 'vela_push_object<' .. t .. '>'
    end
    return stockPush(t)
end
