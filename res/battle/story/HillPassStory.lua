-- The story of section 2-1: as the battle starts, a scout and the captain
-- speak of the road ahead, a touch moving the talk on line by line; when
-- it is over the strip goes and the battle's controls come back. The talk
-- only shows: it gives no order and changes nothing the battle computes,
-- so the server's replay of the section, which shows nothing, ends as the
-- screen's does.
local battle = CBattleLuaManager:sharedManager()

local TALK = 1

battle:registerLuaBattleStartHandler(function()
    battle:setStoryTalkId(TALK)
    battle:addStoryTalk("Common/boy_avatar.png", "Scout", "Their keep lies beyond the ridge, my lord.", true)
    battle:addStoryTalk("Common/girl_avatar.png", "Captain", "Then we march at once. Send the troops!", false)
    battle:showStoryTalk()
end)

battle:registerLuaTalkComplete(function(id)
    if id == TALK then
        battle:hideStoryTalk()
    end
end)
