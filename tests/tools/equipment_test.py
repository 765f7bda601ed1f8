#!/usr/bin/python3
"""The workshop's requests against the local server: the leader's pieces of worn fashions and the generals' pieces,
strengthening with crits and to the top, quality steps, gem holes and gem synthesis, each checked and charged in one
transaction.

Usage: equipment_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import server_fixtures
from server_fixtures import NEW_GOLD, ServerCase

HAT, HELM, COAT, ATTACK_GEM, ATTACK_GEM_2, DEFENCE_GEM, DRILL_MANUAL = 101001, 101002, 103001, 300101, 300102, 300201, 200101
# The stand-in generals' helm (holes: attack, defence, conscription) and mail.
IRON_HELM, IRON_MAIL = 10001, 10002
# The most of one good the bag holds.
BAG_STACK_MOST = 999999


class Workshop(ServerCase):
    """A player of level 5 whose first strengthen is a crit, with goods given by the debug request."""

    server_options = ("--debug-requests", "--strengthen-crits", "1", "--new-character-level", "5")

    async def gold(self, client):
        reply = await client.ask(self.pb.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)
        return getattr(reply, "char").gold

    async def pieces(self, client):
        """{item id: piece} of the leader's pieces."""
        reply = await client.ask(self.pb.ids.GET_EQUIP_LIST, None, self.pb.equip.msg_getEquipListRes)
        return {piece.itemId: piece for piece in reply.equipList if not piece.generalId}

    async def worn_piece(self, client, template_id):
        """The piece of a fashion given and worn: (its item id, its piece id)."""
        await self.give(client, template_id, 1)
        item = (await self.bag(client))[template_id][0]
        await client.send(self.pb.ids.EQUIP_FASHION, self.pb.fashion.msg_equipFashion(fashionItemId=item))
        avatar = self.pb.fashion.msg_avatarInfo.FromString((await client.reply(self.pb.ids.AVATAR_INFO)).msgBody)
        self.assertIn(item, (avatar.info.hat, avatar.info.clothes))
        # The first wear makes the piece and sends the equipment list with it.
        listed = self.pb.equip.msg_getEquipListRes.FromString((await client.reply(self.pb.ids.GET_EQUIP_LIST)).msgBody)
        piece = {piece.itemId: piece for piece in listed.equipList}[item]
        self.assertEqual(piece.equipId, template_id, "a leader's piece names the equipment template of its goods")
        return item, piece.id

    async def strengthen(self, client, piece, to_top=False):
        equip = self.pb.equip
        return await client.ask(self.pb.ids.STRENGTHEN_EQUIP, equip.msg_strengthenEquipReq(id=piece, toTopLevel=to_top),
                                equip.msg_strengthenEquipRes)


class StrengthenTest(Workshop):
    async def test_a_crit_rises_two_levels_for_one_price_and_the_top_stops_at_the_owner_level(self):
        client = await self.new_player("eq_1", "Ivo")
        _, piece = await self.worn_piece(client, HAT)
        Res = self.pb.equip.msg_strengthenEquipRes
        crit = await self.strengthen(client, piece)
        self.assertEqual((crit.res, crit.isCrit, crit.curLevel, crit.critTimes), (Res.OK, True, 2, 1))
        self.assertEqual(await self.gold(client), NEW_GOLD - 20)
        top = await self.strengthen(client, piece, to_top=True)
        self.assertEqual((top.res, top.isCrit, top.curLevel), (Res.OK, False, 5))
        self.assertEqual(await self.gold(client), NEW_GOLD - 20 - (60 + 80 + 100))
        self.assertEqual((await self.strengthen(client, piece)).res, Res.LEVEL_LIMIT)
        self.assertEqual(await self.gold(client), NEW_GOLD - 260)

    async def test_gold_short_stops_the_run_and_a_refusal_changes_nothing(self):
        client = await self.new_player("eq_2", "Ivo")
        item, piece = await self.worn_piece(client, HAT)
        Res = self.pb.equip.msg_strengthenEquipRes
        cases = [  # (piece id, gold before, to the top, result, level after, gold after)
            ("e999", 1000, False, Res.FAILED, 0, 1000),  # not a piece of the player's
            ("x", 1000, False, Res.FAILED, 0, 1000),
            (piece, 10, False, Res.LACK_GOLD, 0, 10),
            (piece, 70, True, Res.OK, 2, 50),  # the crit: 0 to 2 for 20, then level 3's 60 is more than is left
        ]
        for which, gold, to_top, res, level, gold_after in cases:
            await self.set_gold(client, gold)
            self.assertEqual((await self.strengthen(client, which, to_top)).res, res, which)
            self.assertEqual((await self.pieces(client))[item].strengthenLevel, level, which)
            self.assertEqual(await self.gold(client), gold_after, which)


class QualityTest(Workshop):
    async def test_a_step_takes_its_goods_gives_its_prize_and_refuses_without_them(self):
        client = await self.new_player("eq_3", "Ivo")
        item, piece = await self.worn_piece(client, HAT)
        equip = self.pb.equip
        Res = equip.msg_upgradeEquipQualityRes

        async def upgrade():
            return (await client.ask(self.pb.ids.UPGRADE_EQUIP_QUALITY, equip.msg_upgradeEquipQualityReq(id=piece),
                                     Res)).res

        self.assertEqual(await upgrade(), Res.LACK_ITEM)  # quality 1 needs one attack gem
        await self.give(client, ATTACK_GEM, 2)
        self.assertEqual(await upgrade(), Res.OK)
        self.assertEqual((await self.pieces(client))[item].quality, 1)
        self.assertEqual(await upgrade(), Res.FAILED)  # quality 1 needs strengthen level 5
        await self.strengthen(client, piece, to_top=True)
        self.assertEqual(await upgrade(), Res.LACK_ITEM)  # quality 2 needs two; one is left
        self.assertEqual((await self.bag(client))[ATTACK_GEM][1], 1)
        await self.give(client, ATTACK_GEM, 1)
        gold = await self.gold(client)
        self.assertEqual(await upgrade(), Res.OK)
        bag = await self.bag(client)
        self.assertNotIn(ATTACK_GEM, bag)
        # The prize of quality 2 of a piece worn on the head.
        self.assertEqual((await self.gold(client), bag[DRILL_MANUAL][1]), (gold + 100, 1))

        # Quality 3 takes three attack gems and a defence gem: the attack gems alone are refused and kept.
        await self.give(client, ATTACK_GEM, 3)
        self.assertEqual(await upgrade(), Res.LACK_ITEM)
        self.assertEqual((await self.bag(client))[ATTACK_GEM][1], 3)
        await self.give(client, DEFENCE_GEM, 1)
        self.assertEqual(await upgrade(), Res.OK)
        self.assertEqual((await self.pieces(client))[item].quality, 3)
        self.assertFalse({ATTACK_GEM, DEFENCE_GEM} & set(await self.bag(client)))

    async def test_a_step_whose_prize_the_bag_cannot_take_is_refused_and_changes_nothing(self):
        client = await self.new_player("eq_full", "Ivo")
        item, piece = await self.worn_piece(client, HAT)
        Res = self.pb.equip.msg_upgradeEquipQualityRes
        await self.give(client, ATTACK_GEM, 3)
        upgrade = lambda: client.ask(self.pb.ids.UPGRADE_EQUIP_QUALITY,
                                     self.pb.equip.msg_upgradeEquipQualityReq(id=piece), Res)
        self.assertEqual((await upgrade()).res, Res.OK)
        await self.strengthen(client, piece, to_top=True)
        # Quality 2's prize is a drill manual, of which the bag holds the most it can.
        await self.give(client, DRILL_MANUAL, BAG_STACK_MOST)
        before = (await self.bag(client), await self.gold(client))
        self.assertEqual((await upgrade()).res, Res.FAILED)
        self.assertEqual((await self.bag(client), await self.gold(client)), before)
        self.assertEqual((await self.pieces(client))[item].quality, 1)

    async def test_the_suit_level_is_the_lowest_quality_worn_and_a_step_that_raises_it_says_so(self):
        client = await self.new_player("eq_8", "Ivo")
        _, cap = await self.worn_piece(client, HAT)
        _, coat = await self.worn_piece(client, COAT)
        await self.give(client, ATTACK_GEM, 2)
        equip = self.pb.equip
        steps = []
        for piece in (cap, coat):
            reply = await client.ask(self.pb.ids.UPGRADE_EQUIP_QUALITY, equip.msg_upgradeEquipQualityReq(id=piece),
                                     equip.msg_upgradeEquipQualityRes)
            steps.append((reply.res, reply.HasField("upgradeSuitLevel"), reply.upgradeSuitLevel,
                          reply.upgradeGeneralId))
        OK = equip.msg_upgradeEquipQualityRes.OK
        self.assertEqual(steps, [(OK, False, 0, ""), (OK, True, 1, "")], "the coat at 0 holds the suit at 0")
        info = await client.ask(self.pb.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)
        self.assertEqual(getattr(info, "char").suitLevel, 1)


class GemTest(Workshop):
    async def test_inlay_uses_a_gem_of_the_hole_type_and_take_down_frees_it(self):
        client = await self.new_player("eq_4", "Ivo")
        item, piece = await self.worn_piece(client, HAT)
        await self.give(client, ATTACK_GEM, 1)
        await self.give(client, DEFENCE_GEM, 1)
        bag = await self.bag(client)
        attack, defence = bag[ATTACK_GEM][0], bag[DEFENCE_GEM][0]
        equip = self.pb.equip
        Res = equip.msg_equipInlayGemRes

        async def inlay(pos, gem, which=piece):
            return (await client.ask(self.pb.ids.EQUIP_INLAY_GEM,
                                     equip.msg_equipInlayGemReq(id=which, pos=pos, gemItemId=gem), Res)).res

        cases = [  # (hole, gem, piece, result): the cap's holes take attack, defence, attack, defence, attack
            (1, defence, piece, Res.NOT_FIT),
            (2, defence, piece, Res.INLAY_POS_CLOSE),  # opens at strengthen level 10
            (6, attack, piece, Res.FAILED),
            (1, "g999", piece, Res.GEM_NOT_EXIST),
            (1, attack, "e999", Res.FAILED),
            (1, attack, piece, Res.OK),
            (1, attack, piece, Res.ALREADY_INLAY),
        ]
        for pos, gem, which, res in cases:
            self.assertEqual(await inlay(pos, gem, which), res, (pos, gem, which))
        [set_gem] = (await self.pieces(client))[item].inlayGemList
        self.assertEqual((set_gem.pos, set_gem.itemId), (1, attack))
        self.assertEqual((await self.bag(client))[ATTACK_GEM], (attack, 1, 1))
        # A gem in use is neither sold nor set a second time.
        goods = self.pb.goods
        sold = await client.ask(self.pb.ids.SELL_ITEM, goods.msg_sellItemReq(itemId=attack, count=1),
                                goods.msg_sellItemRes)
        self.assertEqual(sold.res, goods.msg_sellItemRes.FAILED)
        UnRes = equip.msg_equipUnInlayGemRes
        for expected in (UnRes.OK, UnRes.GEM_NOT_EXIST):
            down = await client.ask(self.pb.ids.EQUIP_UNINLAY_GEM, equip.msg_equipUnInlayGemReq(id=piece, pos=1), UnRes)
            self.assertEqual(down.res, expected)
        self.assertEqual((await self.bag(client))[ATTACK_GEM], (attack, 1, 0))
        self.assertEqual(list((await self.pieces(client))[item].inlayGemList), [])

    async def test_four_gems_make_one_of_the_next_level_and_three_make_nothing(self):
        client = await self.new_player("eq_5", "Ivo")
        equip = self.pb.equip
        Res = equip.msg_composeGemRes

        async def compose(template_id):
            return await client.ask(self.pb.ids.COMPOSE_GEM, equip.msg_composeGemReq(composeTemplateId=template_id),
                                    Res)

        await self.give(client, ATTACK_GEM, 3)
        self.assertEqual((await compose(ATTACK_GEM)).res, Res.LACK_ITEM)
        self.assertEqual((await compose(ATTACK_GEM_2)).res, Res.FAILED)  # no level above it
        await self.give(client, ATTACK_GEM, 2)
        made = await compose(ATTACK_GEM)
        bag = await self.bag(client)
        self.assertEqual((made.res, made.composeItemId), (Res.OK, bag[ATTACK_GEM_2][0]))
        self.assertEqual(bag[ATTACK_GEM][1], 1)
        formulas = await client.ask(self.pb.ids.SYNTHETIZE_GOODS_FORMULAS, None,
                                    self.pb.goods.msg_goodsSynthetizeFormulas)
        self.assertEqual([(f.targetGoodsTemplateId, f.material1TemplateId) for f in formulas.formulas],
                         [(ATTACK_GEM_2, ATTACK_GEM)])

        # The formula's synthesis takes the same four gems: one held, or a target no formula makes, moves nothing.
        Made, synthetize = self.pb.goods.msg_synthetizeGoodsRes, self.pb.goods.msg_synthetizeGoodsReq
        await self.assert_refusals_change_nothing(client, [
            ("one of four gems", self.pb.ids.SYNTHETIZE_GOODS, synthetize(templateId=ATTACK_GEM_2),
             (Made, "res", Made.FAILED)),
            ("no formula's target", self.pb.ids.SYNTHETIZE_GOODS, synthetize(templateId=ATTACK_GEM),
             (Made, "res", Made.FAILED))])
        await self.give(client, ATTACK_GEM, 3)
        made = await client.ask(self.pb.ids.SYNTHETIZE_GOODS, synthetize(templateId=ATTACK_GEM_2), Made)
        bag = await self.bag(client)
        self.assertEqual((made.res, bag[ATTACK_GEM_2][1], ATTACK_GEM in bag), (Made.OK, 2, False))


class GeneralPiecesTest(Workshop):
    async def general_pieces(self, client):
        """{(general id, equipment id): piece} of the client's generals, and the starting general's id."""
        owned = await client.ask(self.pb.ids.CHARACTER_GENERALS, None, self.pb.general.msg_charGenerals)
        reply = await client.ask(self.pb.ids.GET_EQUIP_LIST, None, self.pb.equip.msg_getEquipListRes)
        pieces = {(piece.generalId, piece.equipId): piece for piece in reply.equipList if piece.generalId}
        self.assertEqual(len(pieces), sum(1 for piece in reply.equipList if piece.generalId), "one of each")
        return pieces, owned.generals[0].generalId

    async def test_a_generals_pieces_rise_to_its_own_level_not_the_characters(self):
        client = await self.new_player("eq_g1", "Ivo")
        pieces, general = await self.general_pieces(client)
        self.assertEqual(sorted(pieces), [(general, IRON_HELM), (general, IRON_MAIL)])
        self.assertEqual((await self.general_pieces(client))[0].keys(), pieces.keys(), "a second list makes none")
        mail = pieces[general, IRON_MAIL].id
        Res = self.pb.equip.msg_strengthenEquipRes
        # The crit drawn would pass the general's level 1 (the character is at 5): one level.
        first = await self.strengthen(client, mail)
        self.assertEqual((first.res, first.isCrit, first.curLevel), (Res.OK, False, 1))
        self.assertEqual((await self.strengthen(client, mail, to_top=True)).res, Res.LEVEL_LIMIT)
        self.assertEqual(await self.gold(client), NEW_GOLD - 20)
        # Three drill manuals raise the general (still below the character's 5), and the mail follows it there.
        await self.give(client, DRILL_MANUAL, 3)
        general_msg = self.pb.general
        raised = await client.ask(self.pb.ids.UPGRADE_GENERAL,
                                  general_msg.msg_upgradeGeneralReq(generalId=general, templateId=DRILL_MANUAL, count=3),
                                  general_msg.msg_upgradeGeneralRes)
        self.assertTrue(1 < raised.level < 5, raised.level)
        top = await self.strengthen(client, mail, to_top=True)
        self.assertEqual((top.res, top.curLevel), (Res.OK, raised.level))
        self.assertEqual(await self.gold(client), NEW_GOLD - sum(20 * level for level in range(1, raised.level + 1)))
        self.assertEqual((await self.general_pieces(client))[0][general, IRON_MAIL].strengthenLevel, raised.level)

    async def test_a_generals_piece_takes_quality_steps_and_gems_and_is_no_one_elses(self):
        client = await self.new_player("eq_g2", "Ivo")
        other = await self.new_player("eq_g3", "Oda")
        pieces, general = await self.general_pieces(client)
        helm = pieces[general, IRON_HELM].id
        await self.give(client, ATTACK_GEM, 2)
        gem = (await self.bag(client))[ATTACK_GEM][0]
        equip, ids = self.pb.equip, self.pb.ids
        Quality, Inlay = equip.msg_upgradeEquipQualityRes, equip.msg_equipInlayGemRes
        StrengthenRes = equip.msg_strengthenEquipRes
        # Another player names the helm: refused, nothing charged or changed.
        self.assertEqual((await self.strengthen(other, helm)).res, StrengthenRes.FAILED)
        self.assertEqual((await other.ask(ids.UPGRADE_EQUIP_QUALITY, equip.msg_upgradeEquipQualityReq(id=helm),
                                          Quality)).res, Quality.FAILED)
        inlay = equip.msg_equipInlayGemReq(id=helm, pos=1, gemItemId=gem)
        self.assertEqual((await other.ask(ids.EQUIP_INLAY_GEM, inlay, Inlay)).res, Inlay.FAILED)
        self.assertEqual(await self.gold(other), NEW_GOLD)
        # Its owner: the first step for one attack gem, a second attack gem in the first hole.
        step = await client.ask(ids.UPGRADE_EQUIP_QUALITY, equip.msg_upgradeEquipQualityReq(id=helm), Quality)
        self.assertEqual((step.res, step.upgradeGeneralId), (Quality.OK, general))
        self.assertEqual((await client.ask(ids.EQUIP_INLAY_GEM, inlay, Inlay)).res, Inlay.OK)
        stored = (await self.general_pieces(client))[0][general, IRON_HELM]
        self.assertEqual((stored.quality, [(g.pos, g.itemId) for g in stored.inlayGemList]), (1, [(1, gem)]))
        self.assertEqual((await self.bag(client))[ATTACK_GEM], (gem, 1, 1))
        other_pieces, other_general = await self.general_pieces(other)
        self.assertEqual(other_pieces[other_general, IRON_HELM].quality, 0)


    async def test_a_gem_set_in_one_piece_is_refused_for_another_until_a_second_piece_of_it_is_held(self):
        client = await self.new_player("eq_g4", "Ivo")
        _, cap = await self.worn_piece(client, HAT)
        pieces, general = await self.general_pieces(client)
        helm = pieces[general, IRON_HELM].id
        await self.give(client, ATTACK_GEM, 1)
        gem = (await self.bag(client))[ATTACK_GEM][0]
        equip, ids = self.pb.equip, self.pb.ids
        Inlay = equip.msg_equipInlayGemRes

        async def inlay(piece):
            request = equip.msg_equipInlayGemReq(id=piece, pos=1, gemItemId=gem)
            return (await client.ask(ids.EQUIP_INLAY_GEM, request, Inlay)).res

        self.assertEqual(await inlay(cap), Inlay.OK)
        self.assertEqual(await inlay(helm), Inlay.GEM_NOT_EXIST, "its one piece is in the cap")
        self.assertEqual(list((await self.general_pieces(client))[0][general, IRON_HELM].inlayGemList), [])
        await self.give(client, ATTACK_GEM, 1)
        self.assertEqual(await inlay(helm), Inlay.OK, "the stack's second piece")
        self.assertEqual((await self.bag(client))[ATTACK_GEM], (gem, 2, 2))


class FashionSwapTest(Workshop):
    async def wear(self, client, item, swap):
        """The replies' ids to a wear, to the avatar's and those after it sent before a player-info answer."""
        fashion = self.pb.fashion
        await client.send(self.pb.ids.EQUIP_FASHION, fashion.msg_equipFashion(fashionItemId=item, swapAttr=swap))
        await client.send(self.pb.ids.GET_PLAYER_INFO)
        ids, got = self.pb.ids, []
        while (envelope := await client.envelope()).msgId != ids.GET_PLAYER_INFO:
            # The pieces' list answers the wear here; the other unasked envelopes are the figures'.
            if envelope.msgId not in client.push_ids or envelope.msgId in (ids.AVATAR_INFO, ids.GET_EQUIP_LIST):
                got.append(envelope.msgId)
        return got

    async def test_a_swap_moves_level_quality_and_fitting_gems_to_the_new_fashion_only_between_owned_ones(self):
        ids = self.pb.ids
        client = await self.new_player("eq_6", "Ivo")
        old, piece = await self.worn_piece(client, HAT)
        await self.strengthen(client, piece)  # a crit: level 2
        await self.give(client, ATTACK_GEM, 1)
        gem = (await self.bag(client))[ATTACK_GEM][0]
        await client.ask(ids.EQUIP_INLAY_GEM, self.pb.equip.msg_equipInlayGemReq(id=piece, pos=1, gemItemId=gem))
        await self.give(client, HELM, 1)
        new = (await self.bag(client))[HELM][0]
        other = await self.new_player("eq_7", "Oda")
        other_hat, _ = await self.worn_piece(other, HAT)

        # Another's hat, with a swap asked: nothing worn, nothing swapped. The helm takes the cap's level and gem.
        self.assertEqual(await self.wear(client, other_hat, True), [ids.AVATAR_INFO])
        self.assertEqual(await self.wear(client, new, True), [ids.AVATAR_INFO, ids.GET_EQUIP_LIST, ids.SWP_FASHION_ATTR])
        pieces = await self.pieces(client)
        self.assertEqual((pieces[new].strengthenLevel, [(g.pos, g.itemId) for g in pieces[new].inlayGemList]),
                         (2, [(1, gem)]))
        self.assertEqual((pieces[old].strengthenLevel, list(pieces[old].inlayGemList)), (0, []))
        # Back to the cap without a swap: the levels stay where they are.
        self.assertEqual(await self.wear(client, old, False), [ids.AVATAR_INFO])
        self.assertEqual((await self.pieces(client))[new].strengthenLevel, 2)


if __name__ == "__main__":
    server_fixtures.main()
