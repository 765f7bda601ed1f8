"""Friends, friend requests, player search, chat, signatures, gifts of action power and greetings.

A greeting is a present: a gift good (goods of second type GIFT) bought for
its money price and given to a friend, once a day each and DAILY_GREETINGS
a day in all, by the server's clock; the friend finds it among his
greetings (pushed at once when in play) and collects it. The present
brings him the popularity its good's "PopularityValue" property names,
kept with his character and pushed to him as UPDATE_POPULARITY. The days of the
gifts of action power are the server's clock's too, and a gift given reaches
its receiver's gift logs at once when he is in play.

A player holds at most MAX_FRIENDS friend requests, as many as his list
can take (a request past them is dropped, logged): a loop of accounts
asking him makes no request list longer.

Every request is about the logged-in character: a friend list, request list
or gift log is only ever the asker's own, a gift is gained only by its
receiver, and the sender of a chat line is the session's character, not what
the line claims. Ids that name no character, or a character the rule does
not allow (oneself, a stranger where a friend is needed), are refused.
"""

import re
import unicodedata

from game_server import clock, store as store_module
from game_server.handlers import elite, equipment, exchange, fashion, own_messages
from game_server.handlers.route import PLAYING, Route

MAX_FRIENDS = 50
MAX_RECOMMENDED = 5
DAILY_GIFTS = 20
GIFT_POWER = 2
DAILY_GREETINGS = 20
GIFT_SECOND_TYPE = 4022
MAX_SIGNATURE_CHARACTERS = 40
# The characters a player may type into a chat line, as the client's input allows.
MAX_CHAT_CHARACTERS = 96
# Seconds a player waits between two lines to everyone, and between two private lines.
CHAT_INTERVAL = 6
PRIVATE_CHAT_INTERVAL = 1
# The client's language key of the chat's wait, the text of the system line that answers a line sent too soon.
SPEED_REFUSAL = "CHAT_SPEED_TIPS"


def routes(schema):
    ids, im, gift = schema.ids, schema.im, schema.gift
    process_refusal = lambda: im.msg_processAddFriendRequestsRes(res=im.msg_processAddFriendRequestsRes.FAILED)
    return {
        ids.FRIEND_LIST: Route(None, PLAYING, None, friend_list),
        ids.ADD_FRIEND: Route(im.msg_addFriendReq, PLAYING, None, add_friend),
        ids.ADD_FRIEND_REQUESTS: Route(None, PLAYING, None, friend_requests),
        ids.SEARCH_PLAYER: Route(im.msg_searchPlayerReq, PLAYING, None, search_player),
        ids.PROCESS_ADD_FRIEND_REQUESTS: Route(im.msg_processAddFriendRequestsReq, PLAYING, process_refusal,
                                               process_requests),
        ids.DEL_FRIEND: Route(im.msg_delFriendReq, PLAYING,
                              lambda: im.msg_delFriendRes(res=im.msg_delFriendRes.FAILED), delete_friend),
        ids.CHAT_MSG: Route(im.msg_chatMsg, PLAYING, None, chat),
        ids.GET_RECOMMEND_FRIEND: Route(None, PLAYING, None, recommended),
        ids.IM_UPDATE_PLAYER_INFO: Route(im.msg_updatePlayerInfo, PLAYING, None, save_signature),
        ids.SEND_GIFT: Route(gift.msg_sendGiftReq, PLAYING,
                             lambda: gift.msg_sendGiftRes(res=gift.msg_sendGiftRes.FAILED), send_gift),
        ids.SEND_GIFT_LOGS: Route(None, PLAYING, None, gift_logs),
        ids.GAIN_GIFT: Route(gift.msg_gainGiftReq, PLAYING,
                             lambda: gift.msg_gainGiftRes(res=gift.msg_gainGiftRes.FAILED), gain_gift),
        ids.FRIEND_GREETING_LOGS: Route(None, PLAYING, None, greeting_logs),
        ids.FRIEND_GREETING: Route(im.msg_friendGreeting, PLAYING, lambda: im.msg_friendGreeting(), greet),
        ids.GAIN_FRIEND_GREETING: Route(im.msg_gainGreeting, PLAYING, None, gain_greeting),
        ids.GAIN_ALL_FRIEND_GREETING: Route(None, PLAYING, None, gain_all_greetings),
    }


def other_character(session, text):
    """The number of the character the id names, when it is another existing one; else None."""
    number = store_module.char_number(text)
    if number is None or number == session.character_number or session.store.character(number) is None:
        return None
    return number


def player_info(session, number):
    """Another character as the friend list, the requests and the search show it: its card with its avatar and
    elite score."""
    character, db = session.store.character(number), session.store.db
    return session.schema.im.ImPlayerInfo(
        charId=store_module.char_id(number), charName=character["name"], gender=character["gender"],
        level=character["level"], online=session.sessions.of(number) is not None,
        signiture=session.social.signature(number),
        lastSendActionPowerTime=session.social.last_gift_time(session.character_number, number),
        avatarInfo=fashion.avatar_of(session.schema, db, number), eliteMatchScore=elite.score_of(db, number))


def friend_list(session, _):
    reply = session.schema.im.msg_friendList()
    for number in session.social.friends(session.character_number):
        reply.friends.append(player_info(session, number))
    return [(session.schema.ids.FRIEND_LIST, reply)]


def add_friend(session, request):
    target = other_character(session, request.charId)
    if target is not None and not session.social.are_friends(session.character_number, target) and \
            not session.social.request(session.character_number, target, MAX_FRIENDS):
        session.log("friend request refused: character %d holds %d requests" % (target, MAX_FRIENDS))
    return [(session.schema.ids.ADD_FRIEND, None)]


def friend_requests(session, _):
    reply = session.schema.im.msg_addFriendRequests()
    for number in session.social.requests_to(session.character_number):
        reply.requests.append(player_info(session, number))
    return [(session.schema.ids.ADD_FRIEND_REQUESTS, reply)]


def search_player(session, request):
    reply = session.schema.im.msg_searchPlayerRes()
    number = request.charNumber if request.HasField("charNumber") else None
    if number is not None and number != session.character_number and session.store.character(number) is not None:
        reply.result.CopyFrom(player_info(session, number))
    return [(session.schema.ids.SEARCH_PLAYER, reply)]


def process_requests(session, request):
    im, me = session.schema.im, session.character_number
    codes = im.msg_processAddFriendRequestsRes
    pending = session.social.requests_to(me)
    if request.opSingleOrAll:
        sender = store_module.char_number(request.charId) if request.HasField("charId") else None
        if sender not in pending:
            return [(session.schema.ids.PROCESS_ADD_FRIEND_REQUESTS,
                     im.msg_processAddFriendRequestsRes(res=codes.FAILED))]
        answered = [sender]
    else:
        answered = pending
    # Both sides of each new friendship stay within the limit.
    if request.agree and (len(session.social.friends(me)) + len(answered) > MAX_FRIENDS or any(
            len(session.social.friends(sender)) >= MAX_FRIENDS for sender in answered)):
        return [(session.schema.ids.PROCESS_ADD_FRIEND_REQUESTS,
                 im.msg_processAddFriendRequestsRes(res=codes.EXCEED_FRIEND_MAX_LIMIT))]
    # The askers who had asked this player too: befriending settles their requests as well.
    crossed = [sender for sender in answered if me in session.social.requests_to(sender)]
    if request.agree:
        session.social.befriend(me, answered)
    else:
        session.social.drop_requests(answered, me)
    reply = im.msg_processAddFriendRequestsRes(res=codes.OK)
    if request.opSingleOrAll:
        reply.charIds.extend(store_module.char_id(sender) for sender in answered)
    else:
        reply.deleteAll = True
    if not request.agree:
        return [(session.schema.ids.PROCESS_ADD_FRIEND_REQUESTS, reply)]
    # Both sides of a new friendship get their friend lists: the asker's, when in play, pushed, with his
    # requests when one of them was settled.
    for sender in answered:
        asker = session.sessions.of(sender)
        if asker is not None:
            asker.push(session.schema.ids.FRIEND_LIST, friend_list(asker, None)[0][1])
            if sender in crossed:
                asker.push(session.schema.ids.ADD_FRIEND_REQUESTS, friend_requests(asker, None)[0][1])
    return [(session.schema.ids.PROCESS_ADD_FRIEND_REQUESTS, reply)] + friend_list(session, None)


def delete_friend(session, request):
    im, me = session.schema.im, session.character_number
    target = other_character(session, request.friendCharId)
    if target is None or not session.social.are_friends(me, target):
        return [(session.schema.ids.DEL_FRIEND, im.msg_delFriendRes(res=im.msg_delFriendRes.FAILED))]
    session.social.unfriend(me, target)
    # The other side's list drops the player at once when he is in play.
    former = session.sessions.of(target)
    if former is not None:
        former.push(session.schema.ids.FRIEND_LIST, friend_list(former, None)[0][1])
    return [(session.schema.ids.DEL_FRIEND,
             im.msg_delFriendRes(res=im.msg_delFriendRes.OK, friendCharId=request.friendCharId))]


def chat(session, request):
    """The line, signed with the session's character, back to its sender and on to its listeners.

    A private line reaches its receiver (named as the server knows it), any
    other every logged-in player. A player may not speak for the system, nor
    speak to everyone again within CHAT_INTERVAL whole seconds of the
    server's clock after the last line that went out (PRIVATE_CHAT_INTERVAL
    for private lines; the client counts the same on its copy of that
    clock), nor type more than MAX_CHAT_CHARACTERS. A line loses the control
    and format characters (shown_text), and one left empty goes nowhere. A
    private line names its receiver, and only a private line does. A refused line goes nowhere: the
    client awaits no answer to a line and keeps its text until the line
    comes back. A line refused for the wait is answered to its speaker alone
    with a system line naming the client's text of the wait (SPEED_REFUSAL),
    which the client shows as an alert. The line carries the speaker's VIP level and elite score
    as the server holds them.
    """
    im = session.schema.im
    content = shown_text(request.content)
    if request.type == im.SYSTEM or not content or typed_length(content) > MAX_CHAT_CHARACTERS:
        return []
    private = request.HasField("dstCharId")
    if (request.type == im.CHAT) != private or (private and other_character(session, request.dstCharId) is None):
        return []
    now = clock.now()
    spoken = session.sessions.last_chat.setdefault(session.character_number, {})
    if now - spoken.get(private, -CHAT_INTERVAL) < (PRIVATE_CHAT_INTERVAL if private else CHAT_INTERVAL):
        return [(session.schema.ids.CHAT_MSG, im.msg_chatMsg(type=im.SYSTEM, content=SPEED_REFUSAL))]
    spoken[private] = now
    character = session.character()
    line = im.msg_chatMsg(type=request.type, srcCharId=store_module.char_id(session.character_number),
                          srcCharName=character["name"], srcGender=character["gender"],
                          srcVip=exchange.vip_level(session.store.db, session.character_number),
                          srcScore=elite.score_of(session.store.db, session.character_number),
                          content=content, time=store_module.now_text())
    listeners = session.sessions.numbers()
    if private:
        receiver = store_module.char_number(request.dstCharId)
        line.dstCharId = request.dstCharId
        line.toCharName = session.store.character(receiver)["name"]
        listeners = [receiver]
    for number in listeners:
        listener = session.sessions.of(number)
        if listener is not None and number != session.character_number:
            listener.push(session.schema.ids.CHAT_MSG, line)
    return [(session.schema.ids.CHAT_MSG, line)]


def fill_record(record, session, now):
    """The character record's social figures: the own signature and the gifts of action power given today."""
    me = session.character_number
    record.signiture = session.social.signature(me)
    record.sendGiftTimes = len(session.social.gifts_given_on(me, now))


def shown_text(content):
    """The line without the characters a name may not hold either: controls, direction overrides and other
    format characters, line and paragraph separators (login.valid_name)."""
    return "".join(c for c in content if unicodedata.category(c)[0] != "C" and unicodedata.category(c) not in
                   ("Zl", "Zp"))


def typed_length(content):
    """The characters the player typed: the text after the kind "0|", its angle brackets' entities turned back."""
    text = content[2:] if content.startswith("0|") else content
    return len(text.replace("&lt;", "<").replace("&gt;", ">"))


def recommended(session, _):
    """The next batch of MAX_RECOMMENDED players who are no friends of the asker: each of his requests starts
    where his last one ended (for the server's run), round the stored strangers, so another batch shows others."""
    me = session.character_number
    strangers = session.social.strangers(me)
    start = session.sessions.next_batch(me, len(strangers), MAX_RECOMMENDED)
    reply = session.schema.im.msg_getRecommendFriends()
    for at in range(min(MAX_RECOMMENDED, len(strangers))):
        reply.results.append(player_info(session, strangers[(start + at) % len(strangers)]))
    return [(session.schema.ids.GET_RECOMMEND_FRIEND, reply)]


def save_signature(session, request):
    """The signature saved and echoed; one too long gets no answer, as the client announces every answer a saving."""
    text = request.signiture if request.HasField("signiture") else ""
    if len(text) > MAX_SIGNATURE_CHARACTERS:
        return []
    session.social.set_signature(session.character_number, text)
    return [(session.schema.ids.IM_UPDATE_PLAYER_INFO, session.schema.im.msg_updatePlayerInfo(signiture=text))]


def send_gift(session, request):
    """One gift of GIFT_POWER (whatever was asked) to a friend, once a day each, DAILY_GIFTS a day in all."""
    gift, me, now = session.schema.gift, session.character_number, clock.now()
    codes = gift.msg_sendGiftRes
    target = other_character(session, request.charId)
    if target is None or not session.social.are_friends(me, target) or \
            len(session.social.gifts_given_on(me, now)) >= DAILY_GIFTS:
        return [(session.schema.ids.SEND_GIFT, gift.msg_sendGiftRes(res=codes.FAILED))]
    if session.social.gifts_given_on(me, now, target):
        return [(session.schema.ids.SEND_GIFT, gift.msg_sendGiftRes(res=codes.TO_CHAR_EXCEED_MAX_RECEIVE_TIMES))]
    session.social.give(me, target, GIFT_POWER, now)
    receiver = session.sessions.of(target)
    if receiver is not None:
        receiver.push(session.schema.ids.SEND_GIFT_LOGS, gift_logs(receiver, None)[0][1])
    return [(session.schema.ids.SEND_GIFT, gift.msg_sendGiftRes(res=codes.OK))]


def gift_logs(session, _):
    gift, me = session.schema.gift, session.character_number
    reply = gift.msg_sendGiftLogs()
    for row in session.social.gifts_to(me):
        reply.logs.add(fromCharId=store_module.char_id(row["sender"]), toCharId=store_module.char_id(me),
                       actionPower=row["power"], time=row["time"], isGained=bool(row["gained"]))
    return [(session.schema.ids.SEND_GIFT_LOGS, reply)]


def gain_gift(session, request):
    gift = session.schema.gift
    sender = other_character(session, request.fromCharId)
    if sender is None or session.social.gain(sender, session.character_number) is None:
        return [(session.schema.ids.GAIN_GIFT, gift.msg_gainGiftRes(res=gift.msg_gainGiftRes.FAILED))]
    return [(session.schema.ids.GAIN_GIFT, gift.msg_gainGiftRes(res=gift.msg_gainGiftRes.OK,
                                                                fromCharId=request.fromCharId))]


def greeting_logs(session, _):
    im = session.schema.im
    reply = im.msg_friendGreetingLogs()
    for row in session.social.greetings_to(session.character_number):
        reply.logs.add(friendCharId=store_module.char_id(row["sender"]), greetingTime=row["time"])
    return [(session.schema.ids.FRIEND_GREETING_LOGS, reply)]


def greet(session, request):
    """A gift good (the OWN_FRIEND_GIFT sent before, naming the same friend) presented to a friend for its money
    price; refused (an empty answer, nothing changed) for a
    stranger, a good that is no gift, money short or the day's greetings used (to him or in all)."""
    im, me, now = session.schema.im, session.character_number, clock.now()
    refusal = [(session.schema.ids.FRIEND_GREETING, im.msg_friendGreeting())]
    target = other_character(session, request.friendCharId) if request.HasField("friendCharId") else None
    gift = own_messages.take(session, session.schema.replay.msg_FriendGift)
    good = equipment.goods_template(gift.giftTemplateId) \
        if gift is not None and gift.friendCharId == request.friendCharId else None
    if target is None or not session.social.are_friends(me, target) or good is None or \
            good.get("SecondTypeId") != GIFT_SECOND_TYPE:
        return refusal
    given = session.social.greetings_given_on(me, now)
    if len(given) >= DAILY_GREETINGS or any(row["receiver"] == target for row in given):
        return refusal
    if not session.social.greet(me, target, max(0, good.get("MoneyPrice", 0)), popularity_of(good), now):
        return refusal
    listener = session.sessions.of(target)
    if listener is not None:
        listener.push(session.schema.ids.FRIEND_GREETING_LOGS, greeting_logs(listener, None)[0][1])
        listener.push(session.schema.ids.UPDATE_POPULARITY, session.schema.login.msg_updatePopularity(
            popularity=session.social.popularity(target), charId=request.friendCharId))
    return [(session.schema.ids.FRIEND_GREETING, im.msg_friendGreeting(friendCharId=request.friendCharId,
                                                                       greetingTime=now))]


def popularity_of(good):
    """The popularity a gift good brings: the property its second type's format names "PopularityValue"
    ("<PopularityValue>tp1</PopularityValue>" is Property1), never below 0; 0 when it names none."""
    second = equipment.second_type(good.get("SecondTypeId"))
    found = re.search(r"<PopularityValue>tp(\d+)</PopularityValue>", (second or {}).get("TypeFormat", ""))
    if found is None:
        return 0
    value = good.get("Property%s" % found.group(1), 0)
    return value if isinstance(value, int) and value > 0 else 0


def gain_greeting(session, request):
    """Drops the friend's greetings; every reply names the friend, whether any were left or not."""
    sender = store_module.char_number(request.friendCharId)
    if sender is not None:
        session.social.drop_greetings(session.character_number, sender)
    reply = session.schema.im.msg_gainGreeting(friendCharId=request.friendCharId)
    return [(session.schema.ids.GAIN_FRIEND_GREETING, reply)]


def gain_all_greetings(session, _):
    session.social.drop_greetings(session.character_number)
    return [(session.schema.ids.GAIN_ALL_FRIEND_GREETING, None)]
