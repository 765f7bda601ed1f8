-- Generator settings for the bindings: script functions passed as handler
-- ids, and engine objects pushed through the reference tables.
_basic['LUA_FUNCTION'] = 'function'

local function derivesFromObject(t)
    local class = _global_classes[t]
    while class do
        if class.type == 'VLObject' then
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
