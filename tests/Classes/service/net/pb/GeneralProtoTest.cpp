/*
 * Holds the generated general messages to their schema and wire format. Descriptor tests check
 * imports, field counts and types, value tests check floats, unknown fields and defaults, and a
 * parameterized suite feeds hex bodies to expectWireCase. That suite has one test body and four
 * instantiations, grouped by subject, so a new body is added as one more WireCase in the fitting
 * group.
 */
#include "EnumRanges.h"
#include "WireBytes.h"

#include "pb/general.pb.h"

#include <gtest/gtest.h>

#include <cstdint>

using vela::test::fromHex;
using vela::test::toHex;
using vela::test::WireCase;

TEST(GeneralProto, FileImportsCommonThenGoods)
{
    // The descriptor lists dependencies in the order of the import statements, so reordering the
    // imports in the schema fails this test as well as adding or removing one.
    const auto* file = pb::GeneralTemplateDef2::descriptor()->file();
    ASSERT_EQ(file->dependency_count(), 2);
    EXPECT_EQ(file->dependency(0)->name(), "pb/common.proto");
    EXPECT_EQ(file->dependency(1)->name(), "pb/goods.proto");
    // Each generated enum has a single descriptor object, so comparing pointers is enough to prove
    // the field uses that very type. FindFieldByName gives null for an unknown name, so renaming
    // the field would crash here instead of failing an expectation.
    EXPECT_EQ(pb::GeneralJobTemplate::descriptor()->FindFieldByName("type")->enum_type(),
              pb::AttributeType_descriptor());
}

// Increments are 32-bit floats (wire type 5); an undeclared field 11 is kept
// and written back after the named fields.
TEST(GeneralProto, TemplateFloatsAndUnknownField11)
{
    pb::GeneralTemplateDef2 general;
    general.set_strengthenattackinc(2.5f);
    // ad 01 is 173, which is field 21 with wire type 5. 2.5f is 0x40200000 and goes out lowest
    // byte first. The partial call is needed because the required fields are not set.
    EXPECT_EQ(toHex(general.SerializePartialAsString()), "ad 01 00 00 20 40");

    general.set_masterproperty2(8);
    // 58 is 88, field 11 with wire type 0, and its value is 5. It has to be appended last: unknown
    // fields are written after the known ones, so in another position the comparison of bytes
    // below would fail although nothing was lost.
    const std::string body = general.SerializePartialAsString() + fromHex("58 05");
    pb::GeneralTemplateDef2 parsed;
    ASSERT_TRUE(parsed.ParsePartialFromString(body));
    EXPECT_EQ(parsed.unknown_fields().field_count(), 1);
    EXPECT_EQ(toHex(parsed.SerializePartialAsString()), toHex(body));
}

TEST(GeneralProto, TemplateNeeds37FieldsAndCompleteListEntries)
{
    pb::GeneralTemplateDef2 general;
    const auto* descriptor = general.GetDescriptor();
    // Counting through the descriptor notices a field that changes between required and optional,
    // which the total of 46 alone would miss. The other 9 fields may be left out of a body.
    int required = 0;
    for (int i = 0; i < descriptor->field_count(); ++i) {
        required += descriptor->field(i)->is_required() ? 1 : 0;
    }
    EXPECT_EQ(required, 37);
    EXPECT_EQ(descriptor->field_count(), 46);
    // The lookup returns null for a number the schema does not declare. The unknown-field test
    // above relies on this gap: once 11 is declared, its bytes would be parsed as a normal field.
    EXPECT_EQ(descriptor->FindFieldByNumber(11), nullptr);

    // The two kinds of list entry differ: a suit property is complete with its level alone, while
    // an upgrade cost with only a template id still lacks a required field. One such incomplete
    // entry would make a strict parse of the whole template fail.
    pb::GeneralTemplateDef2_SuitProperty suit;
    suit.set_level(1);
    EXPECT_TRUE(suit.IsInitialized());
    pb::GeneralTemplateDef2_UpgradeNeedGoods cost;
    cost.set_templateid(1);
    EXPECT_FALSE(cost.IsInitialized());
}

TEST(GeneralProto, FreshRecordsReadTheirImplicitDefaults)
{
    pb::GeneralTemplateDef first;
    // An unset enum reads as its first declared value, which need not be 0: quality has no 0 at
    // all, since its numbers start at 3. The has_ calls are what show that nothing was set.
    EXPECT_EQ(first.type(), pb::General::ATTACK);
    EXPECT_EQ(first.quality(), pb::General::RARE);
    EXPECT_FALSE(first.has_type() || first.has_quality());
    EXPECT_EQ(pb::msg_hireGeneralTalentRes().res(), pb::msg_hireGeneralTalentRes::OK);
    EXPECT_EQ(pb::msg_setGeneralAdjutantRes().res(), pb::msg_setGeneralAdjutantRes::OK);
    EXPECT_FALSE(pb::msg_findGeneralJob().has_job());
    // Reading an unset nested message yields its shared default instance, so the chain needs no
    // check for presence and ends in an empty string.
    EXPECT_EQ(pb::msg_findGeneralJob().job().jobid(), "");
}

TEST(GeneralProto, EnumRanges)
{
    // expectEnumRanges also probes one number on each side, so {3, 5} means that 2 and 6 must be
    // refused. A value added to the schema fails its row until the upper limit is raised.
    vela::test::expectEnumRanges({
        {pb::General_GeneralType_IsValid, 1, 4},
        {pb::General_GeneralQuality_IsValid, 3, 5},
        {pb::msg_upgradeGeneralSkillRes_ResCode_IsValid, 1, 3},
        {pb::msg_openGeneralJobBagRes_ResCode_IsValid, 1, 3},
        {pb::msg_findGeneralJob_ResCode_IsValid, 1, 4},
        {pb::msg_equipGeneralJobRes_ResCode_IsValid, 1, 3},
        {pb::msg_mergeGeneralJobRes_ResCode_IsValid, 1, 2},
        {pb::msg_setWarGeneralRes_ResCode_IsValid, 1, 2},
        {pb::msg_activationGeneralRes_ResCode_IsValid, 1, 3},
        {pb::msg_upgradeGeneralStarLevelRes_ResCode_IsValid, 1, 3},
        {pb::msg_upgradeGeneralRes_ResCode_IsValid, 1, 3},
        {pb::msg_hireGeneralTalentRes_ResCode_IsValid, 1, 2},
        {pb::msg_setGeneralAdjutantRes_ResCode_IsValid, 1, 2},
    });
}

// Carries no state of its own; it exists to hand one WireCase at a time to the test below.
class GeneralWire : public testing::TestWithParam<WireCase> {};

// Each case runs as a test of its own, named by group and position, as in
// SecondForm/GeneralWire.ParsesAsExpected/0. Inserting a case in the middle therefore renumbers
// those after it.
TEST_P(GeneralWire, ParsesAsExpected)
{
    vela::test::expectWireCase(GetParam());
}

// Fields 1 to 6 of CharacterGeneralDef2 are required, so dropping the final 30 00 turns a good
// body into a bad one, while a present zero or empty string counts as set. The hire time 80 ae 99
// a4 0f decodes to 4102444800, above the 32-bit limit of 2147483647. Incomplete records also fail
// their parent: the second entry of msg_charGenerals is 0b (11) bytes long instead of 0d (13), and
// the optional record in msg_activationGeneralRes must be complete once it is sent.
INSTANTIATE_TEST_SUITE_P(
    SecondForm, GeneralWire,
    testing::Values(
        WireCase{"pb.msg_charGenerals", "", true},
        WireCase{"pb.CharacterGeneralDef2", "0a 01 61 10 01 18 01 20 00 28 00 30 00", true},
        WireCase{"pb.CharacterGeneralDef2", "0a 01 61 10 01 18 01 20 00 28 00", false},
        // Hire times are int64 (here past 2038); aides 4 and 5 take two-byte tags.
        WireCase{"pb.CharacterGeneralDef2",
                 "0a 01 61 10 01 18 01 20 00 28 00 30 05 38 80 ae 99 a4 0f 60 02 72 00 82 01 01 62 8a 01 00", true},
        WireCase{"pb.msg_charGenerals",
                 "0a 0d 0a 01 61 10 01 18 01 20 00 28 00 30 00 0a 0b 0a 01 62 10 01 18 01 20 00 28 00", false},
        WireCase{"pb.msg_activationGeneralReq", "08 65", true}, WireCase{"pb.msg_activationGeneralRes", "08 03", true},
        WireCase{"pb.msg_activationGeneralRes", "08 04", false},
        WireCase{"pb.msg_activationGeneralRes", "08 01 12 0d 0a 01 61 10 01 18 01 20 00 28 00 30 00 18 01", true},
        WireCase{"pb.msg_activationGeneralRes", "08 01 12 0b 0a 01 61 10 01 18 01 20 00 28 00", false},
        WireCase{"pb.msg_upgradeGeneralStarLevelReq", "", false},
        WireCase{"pb.msg_upgradeGeneralStarLevelRes", "08 01", true},
        WireCase{"pb.msg_upgradeGeneralReq", "0a 01 61 10 05 18 02", true},
        WireCase{"pb.msg_upgradeGeneralReq", "0a 01 61 10 05", false},
        WireCase{"pb.msg_upgradeGeneralRes", "08 03 12 01 61 18 0a 20 63", true},
        WireCase{"pb.msg_hireGeneralTalentReq", "0a 01 61 10 1d", true},
        WireCase{"pb.msg_hireGeneralTalentRes", "08 01", true},
        WireCase{"pb.msg_hireGeneralTalentRes", "08 01 12 01 61 18 1d 20 80 ae 99 a4 0f", true},
        WireCase{"pb.msg_hireGeneralTalentRes", "08 03", false},
        WireCase{"pb.msg_setGeneralAdjutantReq", "0a 00 12 00 18 03", true},
        WireCase{"pb.msg_setGeneralAdjutantReq", "12 00 18 03", false},
        WireCase{"pb.msg_setGeneralAdjutantRes", "08 02 12 00 1a 01 61 20 06", true}));

// Fields 1 to 20 of GeneralTemplateDef are required, and the last template body fails because it
// stops at 98 01, field 19. Field 21 (aa 01) is a repeated string: the first body carries it three
// times, as empty, "a" and empty, and empty entries are valid. The failing CharacterGeneralDef
// body leaves out field 5 in the middle, so later fields do not make up for it. A card without
// field 2 likewise spoils msg_tempGeneralCards.
INSTANTIATE_TEST_SUITE_P(
    FirstForm, GeneralWire,
    testing::Values(WireCase{"pb.General", "", true}, WireCase{"pb.General", "08 01", true},
                    WireCase{"pb.GeneralTemplateDef",
                             "08 01 12 00 1a 00 22 00 28 01 30 03 38 00 42 00 48 00 50 00 58 00 60 00 68 00 70 00 "
                             "78 00 80 01 00 88 01 00 90 01 00 98 01 00 a0 01 00 aa 01 00 aa 01 01 61 aa 01 00",
                             true},
                    // Quality 2 is no GeneralQuality, so the required field is missing.
                    WireCase{"pb.GeneralTemplateDef",
                             "08 01 12 00 1a 00 22 00 28 01 30 02 38 00 42 00 48 00 50 00 58 00 60 00 68 00 70 00 "
                             "78 00 80 01 00 88 01 00 90 01 00 98 01 00 a0 01 00",
                             false},
                    WireCase{"pb.GeneralTemplateDef",
                             "08 01 12 00 1a 00 22 00 28 01 30 03 38 00 42 00 48 00 50 00 58 00 60 00 68 00 70 00 "
                             "78 00 80 01 00 88 01 00 90 01 00 98 01 00",
                             false},
                    WireCase{"pb.msg_generalTemplates", "", true},
                    WireCase{"pb.CharacterGeneralDef", "0a 01 61 10 01 18 01 20 00 28 01 30 02", true},
                    WireCase{"pb.CharacterGeneralDef", "0a 01 61 10 01 18 01 20 00 30 02 38 01", false},
                    WireCase{"pb.msg_updateGeneral", "0a 02 67 31 10 03 18 00", true},
                    WireCase{"pb.msg_updateGeneral", "0a 02 67 31 10 03", false},
                    WireCase{"pb.GeneralCardDef", "08 05 10 02", true}, WireCase{"pb.msg_generalCards", "", true},
                    WireCase{"pb.msg_tempGeneralCards", "0a 02 08 05", false},
                    WireCase{"pb.msg_debugGainGeneralCard", "08 05 10 02", true},
                    WireCase{"pb.msg_upgradeGeneralSkillReq", "0a 01 61", true},
                    WireCase{"pb.msg_upgradeGeneralSkillRes", "08 03 12 01 61 18 07", true},
                    WireCase{"pb.msg_upgradeGeneralSkillRes", "08 04", false}));

// A level needs all of fields 1 to 11. Inside msg_generalLevels the length 14 is 20 bytes, ten
// fields of two bytes, so the length is right and the body fails purely because field 11 is
// missing. For msg_UpdateGeneralAIReq a sent 0 is as present as a 1. The same count config sent
// twice is accepted, as repeated entries are not checked for duplicates.
INSTANTIATE_TEST_SUITE_P(
    LevelsAndWar, GeneralWire,
    testing::Values(
        WireCase{"pb.GeneralLevelDef", "08 01 10 01 18 01 20 01 28 01 30 01 38 01 40 01 48 01 50 01 58 01", true},
        WireCase{"pb.GeneralLevelDef", "08 01 10 01 18 01 20 01 28 01 30 01 38 01 40 01 48 01 50 01", false},
        WireCase{"pb.msg_generalLevels", "0a 14 08 01 10 01 18 01 20 01 28 01 30 01 38 01 40 01 48 01 50 01", false},
        WireCase{"pb.msg_setWarGeneralReq", "0a 01 61 10 01", true},
        WireCase{"pb.msg_setWarGeneralReq", "0a 01 61", false}, WireCase{"pb.msg_setWarGeneralRes", "08 02", true},
        WireCase{"pb.msg_setWarGeneralRes", "08 03", false},
        WireCase{"pb.msg_setWarGeneralRes", "08 01 12 01 61 18 01 20 02", true},
        WireCase{"pb.msg_warGeneralBagCount", "", false}, WireCase{"pb.msg_UpdateGeneralAIReq", "08 01", true},
        WireCase{"pb.msg_UpdateGeneralAIReq", "08 00", true}, WireCase{"pb.WarGeneralCountConfig", "08 14 10 03", true},
        WireCase{"pb.msg_warGeneralCountConfigs", "", true},
        WireCase{"pb.msg_warGeneralCountConfigs", "0a 04 08 14 10 03 0a 04 08 14 10 03", true},
        WireCase{"pb.msg_warGeneralCountConfigs", "0a 02 08 14", false}));

// The two GeneralJobTemplate bodies differ in one byte: 9 is not declared for the enum in field 6,
// so that required field stays unset. The job nested in msg_findGeneralJob has length 11, 17
// bytes: three for the id and seven fields of two. A merge request may name "b" twice. In
// msg_mergeGeneralJobRes, 12 00 is a job that is present but empty, and it fails for its own
// missing fields, whereas leaving field 2 out is fine.
INSTANTIATE_TEST_SUITE_P(
    Jobs, GeneralWire,
    testing::Values(
        WireCase{"pb.GeneralJobTemplate", "08 01 12 00 1a 00 22 00 28 01 30 00 38 01 40 01 48 01", true},
        WireCase{"pb.GeneralJobTemplate", "08 01 12 00 1a 00 22 00 28 01 30 09 38 01 40 01 48 01", false},
        WireCase{"pb.CharacterGeneralJob", "0a 01 6a 10 01 18 01 20 00 28 00 30 00 3a 00 40 00", true},
        WireCase{"pb.CharacterGeneralJob", "0a 01 6a 10 01 18 01 20 00 28 00 30 00 40 00", false},
        WireCase{"pb.msg_characterGeneralJobs", "", true}, WireCase{"pb.msg_generalJobInfo", "08 1e 10 06 18 64", true},
        WireCase{"pb.msg_openGeneralJobBagReq", "08 02", true},
        WireCase{"pb.msg_openGeneralJobBagRes", "08 01 18 05", true},
        WireCase{"pb.msg_openGeneralJobBagRes", "08 01 10 05", true}, WireCase{"pb.msg_findGeneralJobReq", "", true},
        WireCase{"pb.msg_findGeneralJob", "08 04", true}, WireCase{"pb.msg_findGeneralJob", "08 05", false},
        WireCase{"pb.msg_findGeneralJob", "08 01 10 02 1a 11 0a 01 6a 10 01 18 01 20 00 28 00 30 00 3a 00 40 00", true},
        WireCase{"pb.msg_findGeneralJobPrices", "0a 06 08 01 10 02 18 03", true},
        WireCase{"pb.msg_findGeneralJobPrices", "0a 04 08 01 10 02", false},
        WireCase{"pb.msg_lockGeneralJobReq", "", false}, WireCase{"pb.msg_lockGeneralJobRes", "0a 01 6a", true},
        WireCase{"pb.msg_unlockGeneralJobReq", "0a 01 6a", true}, WireCase{"pb.msg_unlockGeneralJobRes", "", false},
        WireCase{"pb.msg_generalJobEquipBagConfigs", "0a 04 08 01 10 0a", true},
        WireCase{"pb.msg_equipGeneralJobReq", "0a 01 61 12 01 6a 18 01", true},
        WireCase{"pb.msg_equipGeneralJobRes", "08 01", true},
        WireCase{"pb.msg_equipGeneralJobRes", "08 03 12 01 61 1a 01 6a 20 01 2a 01 6b", true},
        WireCase{"pb.msg_unequipGeneralJobReq", "0a 01 61 12 01 6a", false},
        WireCase{"pb.msg_unequipGeneralJobRes", "0a 01 61 12 01 6a", false},
        WireCase{"pb.msg_unequipGeneralJobRes", "0a 01 61 12 01 6a 18 01", true},
        WireCase{"pb.msg_mergeGeneralJobReq", "0a 01 61", true},
        WireCase{"pb.msg_mergeGeneralJobReq", "0a 01 61 12 01 62 12 01 63 12 01 62", true},
        WireCase{"pb.msg_mergeGeneralJobRes", "08 01", true}, WireCase{"pb.msg_mergeGeneralJobRes", "08 03", false},
        WireCase{"pb.msg_mergeGeneralJobRes", "08 01 12 00", false},
        WireCase{"pb.msg_mergeGeneralJobRes", "08 02 1a 01 62 1a 01 62", true},
        WireCase{"pb.msg_sellGeneralJobReq", "", true}, WireCase{"pb.msg_sellGeneralJobReq", "0a 00", true}));
