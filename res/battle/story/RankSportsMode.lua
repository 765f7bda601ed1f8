-- The script of an arena battle. Nobody sends troops by touch in the arena:
-- the battle hands every side to this script's automatic play (StartAI),
-- which, every two seconds of battle, has each side, in the order it was
-- handed over, send the troops of each of its cities that is full enough
-- at the weakest city it does not hold (the first in map order among equals).
--
-- The screen and the server's replay run it alike and must end alike, so
-- it decides from the battle's state alone: it counts its own logic steps,
-- walks lists by index (never pairs), and reads no clock and draws nothing.
local battle = CBattleLuaManager:sharedManager()

local STEPS_BETWEEN_ORDERS = 48 -- two seconds at 24 logic steps a second
local FULL_ENOUGH = 0.6         -- share of its most soldiers a city sends from

local sides = {}
local steps = 0

local function holdsIt(player, city)
    local owner = city:luaGetOwner()
    return owner ~= nil and owner:luaGetTeam() == player:luaGetTeam()
end

local function weakestTarget(player)
    local target = nil
    for i = 0, battle:getCityCount() - 1 do
        local city = battle:getCityByIdx(i)
        if city:luaIsCanOperate() and not city:luaIsHideCity() and not holdsIt(player, city) and
            (target == nil or city:luaGetCityCurSoldiers() < target:luaGetCityCurSoldiers()) then
            target = city
        end
    end
    return target
end

local function play(player)
    local target = weakestTarget(player)
    if target == nil then
        return
    end
    for i = 0, player:luaGetCityCount() - 1 do
        local city = player:luaGetCityByIndex(i)
        if city:luaGetCityCurSoldiers() >= city:luaGetCityMaxSoldiers() * FULL_ENOUGH then
            battle:npcSendtroops(city:luaGetMapCityId(), target:luaGetMapCityId(), 0, 0, true)
        end
    end
end

-- A side handed over again (the HUD's switch, on the screen only) plays as before.
battle:registerLuaStartAI(function(charId)
    for _, side in ipairs(sides) do
        if side == charId then
            return
        end
    end
    sides[#sides + 1] = charId
end)

battle:registerLuaSyncUpdateHandler(function()
    steps = steps + 1
    if steps % STEPS_BETWEEN_ORDERS ~= 0 then
        return
    end
    for _, charId in ipairs(sides) do
        local player = battle:getPlayer(charId)
        if player ~= nil then
            play(player)
        end
    end
end)

return true
