// No client code names a type of "pb/sync.proto", so nothing here includes
// its generated header either: the file must reach the generated pool through
// the whole-archive link of game_protocol alone.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using google::protobuf::DescriptorPool;
using google::protobuf::Message;
using google::protobuf::MessageFactory;

TEST(SyncSchemaTest, FileIsRegisteredWithoutBeingNamed)
{
    const auto* file = DescriptorPool::generated_pool()->FindFileByName("pb/sync.proto");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->package(), "pb");
    EXPECT_EQ(file->dependency_count(), 0);
    EXPECT_EQ(file->message_type_count(), 37);
    EXPECT_EQ(file->enum_type_count(), 5);
}

TEST(SyncSchemaTest, FactoryBuildsSnapshotsByName)
{
    const auto* pool = DescriptorPool::generated_pool();
    for (const char* name : {"pb.SyncData", "pb.msg_syncGetSelfRankInfoReq.RankQueryItem"}) {
        SCOPED_TRACE(name);
        const auto* type = pool->FindMessageTypeByName(name);
        ASSERT_NE(type, nullptr);
        const Message* prototype = MessageFactory::generated_factory()->GetPrototype(type);
        ASSERT_NE(prototype, nullptr);
        EXPECT_EQ(prototype->GetDescriptor(), type);
        // A message made from the prototype starts empty: its required fields are missing.
        std::unique_ptr<Message> fresh(prototype->New());
        EXPECT_EQ(fresh->GetDescriptor(), type);
        EXPECT_FALSE(fresh->IsInitialized());
    }
}

}  // namespace
