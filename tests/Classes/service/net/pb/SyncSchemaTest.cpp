// No client code names a type of "pb/sync.proto", so nothing here includes
// its generated header either: the file must reach the generated pool through
// the whole-archive link of game_protocol alone.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/message.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::EnumDescriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptorProto;
using google::protobuf::Message;
using google::protobuf::MessageFactory;

// The lookup goes by file name, and generated code adds its file to the pool only if it is linked
// in. A null result therefore means that the linker dropped the object file or that it was never
// built.
TEST(SyncSchemaTest, FileIsRegisteredWithoutBeingNamed)
{
    const auto* file = DescriptorPool::generated_pool()->FindFileByName("pb/sync.proto");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->package(), "pb");
    EXPECT_EQ(file->dependency_count(), 0);
    // Counts top-level messages only; the types nested in them are not included.
    EXPECT_EQ(file->message_type_count(), 37);
    EXPECT_EQ(file->enum_type_count(), 5);
}

// One top-level and one nested type are built from their names alone. A nested type is found under
// its full name, with the outer message between package and type.
TEST(SyncSchemaTest, FactoryBuildsSnapshotsByName)
{
    const auto* pool = DescriptorPool::generated_pool();
    for (const char* name : {"pb.SyncData", "pb.msg_syncGetSelfRankInfoReq.RankQueryItem"}) {
        SCOPED_TRACE(name);
        const auto* type = pool->FindMessageTypeByName(name);
        ASSERT_NE(type, nullptr);
        // The factory owns the prototype, so it must not be deleted; the message from New() below
        // belongs to the test.
        const Message* prototype = MessageFactory::generated_factory()->GetPrototype(type);
        ASSERT_NE(prototype, nullptr);
        // The descriptors are compared by address, which shows that the factory and the pool agree
        // on one description of the type.
        EXPECT_EQ(prototype->GetDescriptor(), type);
        // A message made from the prototype starts empty: its required fields are missing.
        std::unique_ptr<Message> fresh(prototype->New());
        EXPECT_EQ(fresh->GetDescriptor(), type);
        EXPECT_FALSE(fresh->IsInitialized());
    }
}

// The nodes' schema is fixed: every message in its file order with its field
// and required counts, the enums with their values, and the one default. The
// serialized size catches a renamed field or type that keeps the counts.
TEST(SyncSchemaTest, FileHoldsItsMessagesInOrderWithTheirFields)
{
    const auto* file = DescriptorPool::generated_pool()->FindFileByName("pb/sync.proto");
    ASSERT_NE(file, nullptr);
    // One expected message: its name, its number of fields, and how many of those are required.
    // For SyncData, 13 and 4 mean that the other nine fields are optional or repeated.
    struct Outline {
        const char* name;
        int fields;
        int required;
    };
    // The row order is the declaration order in the schema, because row i is compared with
    // message_type(i). A message inserted in the middle therefore needs its row at the same place.
    const Outline messages[] = {
        {"msg_heartbeat", 3, 3},
        {"msg_requestLoginReq", 2, 2},
        {"msg_requestLoginRes", 4, 3},
        {"msg_registerOnline", 3, 3},
        {"msg_registerOffline", 3, 1},
        {"msg_kickout", 4, 2},
        {"msg_kickoutRes", 1, 1},
        {"SyncData", 13, 4},
        {"msg_syncDataReq", 2, 2},
        {"msg_syncDataRes", 1, 1},
        {"SyncUserDef", 5, 5},
        {"SyncCharDef", 26, 11},
        {"SyncCharSoldierDef", 12, 12},
        {"SyncBagItemDef", 5, 5},
        {"SyncCharGoodsItemDef", 15, 6},
        {"SyncSoldierCarvingDef", 8, 8},
        {"SyncCharacterGeneralDef", 6, 6},
        {"SyncCharacterGeneralJob", 8, 8},
        {"SyncFightingPower", 13, 13},
        {"msg_syncFightingPower", 1, 1},
        {"SyncAvatarInfoDef", 11, 11},
        {"SyncCharSkillDef", 2, 2},
        {"SyncFriendInfoDef", 7, 4},
        {"msg_syncChatMsg", 6, 0},
        {"msg_syncAddFriend", 1, 1},
        {"msg_syncAddFriendRes", 1, 1},
        {"msg_syncSendGift", 1, 1},
        {"SyncRankPlayerDef", 9, 9},
        {"msg_syncGetRankPlayerList", 1, 0},
        {"msg_syncGetSelfRankInfoReq", 2, 1},
        {"msg_syncGetSelfRankInfoRes", 1, 0},
        {"msg_syncUpdateWebPlayerRankInfo", 1, 1},
        {"msg_requestWarSoldierReq", 1, 1},
        {"SyncBaseBattlePropertyDef", 12, 12},
        {"SyncBattlePlayerSoldierDef", 12, 12},
        {"msg_requestWarSoldierRes", 1, 1},
        {"msg_checkCharNameValid", 2, 2},
    };
    // The loop uses one index for the file and the table, so unequal lengths must end the test
    // before it reads past either.
    ASSERT_EQ(file->message_type_count(), static_cast<int>(std::size(messages)));
    int fieldsInAll = 0;
    for (int i = 0; i < file->message_type_count(); ++i) {
        const Descriptor* type = file->message_type(i);
        SCOPED_TRACE(type->name());
        EXPECT_EQ(type->name(), messages[i].name);
        int required = 0;
        for (int f = 0; f < type->field_count(); ++f) {
            const FieldDescriptor* field = type->field(f);
            // The first field has no predecessor. From the second on, each number must be greater
            // than the one before; the schema language itself would allow any order.
            if (f > 0) {
                EXPECT_GT(field->number(), type->field(f - 1)->number()) << field->name();  // declared in number order
            }
            required += field->is_required() ? 1 : 0;
            // Comparing the two truths checks both directions: res must declare a default, and
            // every other field of a top-level message must not.
            EXPECT_EQ(field->has_default_value(), field->full_name() == "pb.msg_requestLoginRes.res");
        }
        EXPECT_EQ(type->field_count(), messages[i].fields);
        EXPECT_EQ(required, messages[i].required);
        fieldsInAll += type->field_count();
        // The fields of nested types enter the total only, one level deep; they are not part of
        // the counts in the table.
        for (int n = 0; n < type->nested_type_count(); ++n) {
            fieldsInAll += type->nested_type(n)->field_count();
        }
    }
    // The table rows add up to 206 fields, and the nested types contribute the remaining 4.
    EXPECT_EQ(fieldsInAll, 210);
    // The table has no rows for nested types, so the two are pinned here by their full names.
    EXPECT_EQ(file->FindMessageTypeByName("msg_syncGetSelfRankInfoReq")->nested_type(0)->full_name(),
              "pb.msg_syncGetSelfRankInfoReq.RankQueryItem");
    EXPECT_EQ(file->FindMessageTypeByName("msg_syncGetSelfRankInfoRes")->nested_type(0)->full_name(),
              "pb.msg_syncGetSelfRankInfoRes.SelfRankInfo");

    using Values = std::vector<std::pair<std::string, int>>;
    // Lists the names and numbers of an enum in declaration order, so comparing the vectors finds
    // a missing, added, renamed, renumbered or moved value.
    const auto valuesOf = [](const EnumDescriptor* type) {
        Values values;
        for (int v = 0; v < type->value_count(); ++v) {
            values.emplace_back(type->value(v)->name(), type->value(v)->number());
        }
        return values;
    };
    // The first five are top-level enums, taken by their position in the file. The last two are
    // declared inside messages, so enum_type does not reach them and they are looked up by full
    // name.
    const std::pair<const EnumDescriptor*, Values> enums[] = {
        {file->enum_type(0), {{"WEB", 1}, {"MOBILE", 2}}},
        {file->enum_type(1), {{"NODE_WEB", 1}, {"NODE_MOBILE", 2}}},
        {file->enum_type(2), {{"CELL_CLOSED", 1}, {"CELL_OPEN", 2}, {"CELL_UNLOCKED", 3}, {"CELL_LOCKED", 4}}},
        {file->enum_type(3), {{"SYNC_CHAT_TYPE_SYSTEM", 0}, {"SYNC_CHAT_TYPE_CHAT", 1}}},
        {file->enum_type(4), {{"SYNC_LEVEL", 1}, {"SYNC_FIGHT_POWER", 2}, {"SYNC_RENQI", 3}}},
        {DescriptorPool::generated_pool()->FindEnumTypeByName("pb.msg_requestLoginRes.ResCode"),
         {{"OK", 1}, {"FAILED", 2}}},
        {DescriptorPool::generated_pool()->FindEnumTypeByName("pb.msg_kickoutRes.KickoutStatus"),
         {{"KICKING", 1}, {"NOT_ONLINE", 2}}},
    };
    for (const auto& [type, values] : enums) {
        // FindEnumTypeByName returns null for an unknown name, and valuesOf would dereference it.
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(valuesOf(type), values) << type->full_name();
    }
    // The loop above shows only that res declares a default; this shows which value it is.
    EXPECT_EQ(file->FindMessageTypeByName("msg_requestLoginRes")->FindFieldByName("res")->default_value_enum()->name(),
              "OK");

    FileDescriptorProto proto;
    file->CopyTo(&proto);
    // Names are stored as text in the serialized descriptor, so a field name one letter longer
    // already adds at least a byte. An intended schema change needs this number updated along with
    // the table.
    EXPECT_EQ(proto.SerializeAsString().size(), 6026u);
}

}  // namespace
