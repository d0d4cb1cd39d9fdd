/*
 * Checks how the player's record survives a save, a restart, damaged storage and loosely typed
 * server JSON. SaveToLocal writes the key-value store and sets the process-wide instance;
 * LoadFromLocal fills that instance again from the store, falling back to an empty record. The
 * fixture clears the instance around each test, so what a test finds there comes from its own
 * calls.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/services/key_value_store.h"
#include "game/support/shell_fixture.h"
#include "shell/JsonReader.h"
#include "shell/UserInfoEntity.h"

namespace {

using engine::KeyValueStore;

class UserInfoEntityTest : public ShellTest {};

TEST_F(UserInfoEntityTest, SaveAndLoadKeepEveryFieldAndHideTheToken) {
  UserInfoEntity u;
  u.userId = "10086";
  u.nickName = "小明";
  u.token = "tk-7f3a9c";
  u.cashBalance = 3000;
  u.pointBalance = 120;
  u.signSerialDay = 4;
  u.remark = GameInfoEntity{12};
  size_t mark = engine::Log::Count();
  u.SaveToLocal();

  // Without this flag the loop would also pass if the save logged nothing; it proves that the
  // record was logged with the token left out.
  bool infoLogged = false;
  for (const std::string& line : engine::Log::Since(mark)) {
    EXPECT_EQ(line.find("tk-7f3a9c"), std::string::npos) << line;
    infoLogged = infoLogged || line.find("Info:") != std::string::npos;
  }
  EXPECT_TRUE(infoLogged);
  KeyValueStore& store = engine().Get<KeyValueStore>();
  EXPECT_EQ(store.GetString("USER_ID"), "10086");
  EXPECT_EQ(store.GetString("TOKEN"), "tk-7f3a9c");
  ASSERT_NE(UserInfoEntity::GetInstance(), nullptr);
  EXPECT_NE(UserInfoEntity::GetInstance(), &u);  // the instance is a copy, not the caller's record

  // Restart drops the instance but keeps the data folder, so HasLogin has to answer from saved
  // data before any record is loaded.
  Restart();
  EXPECT_EQ(UserInfoEntity::GetInstance(), nullptr);
  ASSERT_TRUE(UserInfoEntity::HasLogin());
  UserInfoEntity::LoadFromLocal();
  UserInfoEntity* back = UserInfoEntity::GetInstance();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->ToJson(), u.ToJson());
  EXPECT_EQ(back->GetLevel(), 12);
}

TEST_F(UserInfoEntityTest, WithoutSavedRecordTheInstanceIsEmpty) {
  EXPECT_FALSE(UserInfoEntity::HasLogin());
  UserInfoEntity::LoadFromLocal();
  ASSERT_NE(UserInfoEntity::Instance, nullptr);
  EXPECT_EQ(UserInfoEntity::Instance->userId, "");
  EXPECT_FALSE(UserInfoEntity::Instance->remark.has_value());
  EXPECT_EQ(UserInfoEntity::Instance->GetLevel(), 1);  // creates the remark
  EXPECT_TRUE(UserInfoEntity::Instance->remark.has_value());
  EXPECT_EQ(UserInfoEntity::Instance->ToJson().dump().find("\"remark\":{\"rank\":1}") != std::string::npos,
            true);
}

TEST_F(UserInfoEntityTest, DamagedSavedRecordStartsEmptyAndIsKept) {
  // The texts fail at different depths: broken syntax, a wrong root type, a wrong field type, and
  // 99999999999, beyond a 32-bit int. In the fourth, userId "9" is valid, yet must not survive the
  // failure at sex.
  for (const char* damaged : {"{", "[1,2]", "not json", R"({"userId":"9","sex":{}})", R"({"remark":5})",
                              R"({"cashBalance":99999999999})"}) {
    KeyValueStore& store = engine().Get<KeyValueStore>();
    store.SetString("USER_INFO_ENTITY", damaged);
    size_t mark = engine::Log::Count();
    UserInfoEntity::LoadFromLocal();
    ASSERT_NE(UserInfoEntity::Instance, nullptr) << damaged;
    EXPECT_EQ(UserInfoEntity::Instance->userId, "") << damaged;
    EXPECT_EQ(UserInfoEntity::Instance->cashBalance, 0) << damaged;
    EXPECT_TRUE(engine::Log::ContainsSince(mark, "用户数据损坏")) << damaged;
    EXPECT_EQ(store.GetString("USER_INFO_ENTITY"), damaged);  // the player's data is not thrown away
  }
}

TEST_F(UserInfoEntityTest, ServerRecordsMayWriteNumbersAsTextsAndTextsAsNumbers) {
  UserInfoEntity u;
  JsonReader r("user");
  size_t mark = engine::Log::Count();
  // An unreadable number such as "x" is logged and leaves 0 without failing the read; " 42 " loses
  // its spaces, and the unknown key and the null are tolerated.
  ASSERT_TRUE(r.Read(R"({"userId":12345,"cashBalance":"300","pointBalance":" 42 ","sex":"x",
                        "remark":{"rank":"7"},"unknown":[1],"city":null})",
                     u))
      << r.error();
  EXPECT_EQ(u.userId, "12345");
  EXPECT_EQ(u.cashBalance, 300);
  EXPECT_EQ(u.pointBalance, 42);
  EXPECT_EQ(u.sex, 0);
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "ImporterStringToInt error input: x"));
  EXPECT_EQ(u.GetLevel(), 7);
}

}  // namespace
