/*
 * Checks the player record that UserData keeps in the KeyValueStore: defaults, key names, bounds,
 * events and survival across Restart. The plain tests write through the setters and read back
 * through the accessors or straight from the store, which pins both behaviour and stored format.
 * The Lorvane tests link a RecordingAccount in place of the account service and hold its callback,
 * so a test can play the server's answer when it chooses. There the level comes from
 * UserInfoEntity, and credits reach the store only after confirmation. Event counts cover only the
 * names passed to Watch.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/device.h"
#include "engine/services/key_value_store.h"
#include "game/support/shell_fixture.h"
#include "platform/RecordingHostBridge.h"
#include "shell/DateUtil.h"
#include "shell/UserAccountApi.h"
#include "shell/UserData.h"
#include "shell/UserInfoEntity.h"

namespace {

using engine::KeyValueStore;

// Turns a bool into a word, so switches and numbers can share one table of expected strings.
std::string B(bool b) { return b ? "true" : "false"; }

// Every key of the catalogue, read through the record's own accessors.
struct Read {
  // Label for failure messages. It is often the stored key, but some entries name a view of a
  // value, such as "privacy panel".
  const char* what;
  // Called anew at each check, so the same table serves before and after a restart.
  std::function<std::string()> read;
};

// The expected lists below are matched to these entries by position, so an entry added or moved
// here needs the same change in both lists. GetLastEnergyTime appears twice because its argument
// is the value returned when nothing is stored: 600 and 0 on a fresh folder, the stored number in
// both cases afterwards.
std::vector<Read> Reads() {
  return {
      {"USER_LEVEL", [] { return std::to_string(UserData::GetCurrentLevel()); }},
      {"LEVEL_SCORE_12", [] { return std::to_string(UserData::GetLevelScore(12)); }},
      {"TOTAL_SCORE", [] { return std::to_string(UserData::GetTotalScore()); }},
      {"TOTAL_CASH", [] { return std::to_string(UserData::GetTotalCash()); }},
      {"ENERGY", [] { return std::to_string(UserData::GetEnergy()); }},
      {"LAST_ENERGY_TIME timer", [] { return std::to_string(UserData::GetLastEnergyTime(600)); }},
      {"LAST_ENERGY_TIME display", [] { return std::to_string(UserData::GetLastEnergyTime(0)); }},
      {"MUSIC_SWITCH", [] { return B(UserData::GetMusic()); }},
      {"SOUND_SWITCH", [] { return B(UserData::GetSound()); }},
      {"SHOCK", [] { return B(UserData::GetShock()); }},
      {"PRIVACY_AGREE", [] { return B(UserData::HasAgreePrivacy()); }},
      {"privacy panel", [] { return B(UserData::IsShowPrivacy()); }},
      {"ORDER_NAME", [] { return UserData::GetName(); }},
      {"ORDER_PHONE", [] { return UserData::GetPhone(); }},
      {"ORDER_ADDRESS", [] { return UserData::GetAddress(); }},
      {"USER_WORD_TOTAL", [] { return std::to_string(UserData::GetWordTotalNum()); }},
      {"today :Word", [] { return std::to_string(UserData::GetTodayTotalNum()); }},
      {"today :Level", [] { return std::to_string(UserData::GetTodayLevelCount()); }},
      {"HOUSE_LEVEL", [] { return std::to_string(UserData::GetHouseLevel()); }},
      {"HERO_LEVEL", [] { return std::to_string(UserData::GetHeroLevel()); }},
      {"USER_INFO_ENTITY", [] { return B(UserInfoEntity::HasLogin()); }},
      {"USER_ID", [] { return UserData::GetStoredUserId(); }},
      {"TOKEN", [] { return UserData::GetStoredToken(); }},
      {"GUIDE_SHOW", [] { return B(UserData::IsGuideShown()); }},
      {"FIRST_LOGIN", [] { return B(UserData::IsFirstLoginShown()); }},
      {"ATTENTION_GZH", [] { return B(UserData::HasAttentionGzh()); }},
      {"LOC_PROVINCE", [] { return UserData::GetLocProvince(); }},
      {"LOC_CITY", [] { return UserData::GetLocCity(); }},
      {"LOC_DISTRICT", [] { return UserData::GetLocDistrict(); }},
      {"signNum", [] { return std::to_string(UserData::GetSignNum()); }},
      {"signData", [] { return UserData::GetSignData(); }},
  };
}

class UserDataTest : public ShellTest {};

TEST_F(UserDataTest, FreshDataFolderReadsEveryDefault) {
  // A fixed clock keeps "now" from moving between the two calls that the last check compares.
  engine::WallClock::SetFixed(1700000000);
  // Not every default is zero or empty: level, energy, house and hero level start at 1, the music,
  // sound and shock switches start on, and the privacy panel is due.
  const std::vector<std::string> expected = {
      "1", "0", "0", "0", "1",     "600", "0", "true",  "true",  "true",  "false", "true", "", "",  "", "0",
      "0", "0", "1", "1", "false", "",    "",  "false", "false", "false", "",      "",     "", "0", ""};
  auto reads = Reads();
  // The lists are walked by index, so a length mismatch has to stop the test before an element
  // past the end is read.
  ASSERT_EQ(reads.size(), expected.size());
  for (size_t i = 0; i < reads.size(); ++i) EXPECT_EQ(reads[i].read(), expected[i]) << reads[i].what;
  // The pause time of a fresh folder is "now".
  EXPECT_EQ(UserData::GetLastPauseTime(), DateUtil::GetNowFormat());
}

// Writes values that differ from the defaults, so a key that is lost or misnamed shows up as its
// default after the restart.
TEST_F(UserDataTest, RestartKeepsEveryValueUnderItsKey) {
  engine::WallClock::SetFixed(1700000000);
  UserData::SetCurrentLevel(17);
  UserData::AddLevelScore(12, 345);
  UserData::AddTotalScore(900);
  UserData::AddTotalCash(1234);
  // Adds to the default of 1, which gives the 5 expected below.
  UserData::AddEnergy(4);
  UserData::SetLastEnergyTime(321);
  UserData::SetLastPauseTime("2023-11-14 12:13:20");
  UserData::SetMusic(false);
  UserData::SetSound(false);
  UserData::SetShock(false);
  UserData::AgreePrivacy();
  UserData::SetName("张三");
  UserData::SetPhone("13800138000");
  UserData::SetAddress("北京市 海淀区 1号");
  UserData::AddWordTotalNum();
  UserData::AddTodayTotalNum();
  UserData::AddTodayLevelCount();
  UserData::AddTodayLevelCount();
  // The levels start at 1: one upgrade gives house level 2, and two upgrades give hero level 3.
  UserData::UpgradeHouseLevel();
  UserData::UpgradeHeroLevel();
  UserData::UpgradeHeroLevel();
  // User id, token and login state are saved as one record rather than through UserData setters;
  // UserData reads the id and token back from what SaveToLocal stored.
  UserInfoEntity record;
  record.userId = "u-42";
  record.token = "tok-secret";
  record.SaveToLocal();
  UserData::SetGuideShown();
  UserData::SetFirstLoginShown();
  UserData::SetAttentionGzh();
  UserData::SetLocation("广东省", "深圳市", "南山区");
  UserData::SetSignNum(3);
  UserData::SetSignData("2023-11-14 08:00:00");
  // The day counters are stored under keys that begin with this date, so it is kept for the raw
  // key checks after the restart.
  const std::string today = DateUtil::GetTodayDate();

  Restart();

  // The two LAST_ENERGY_TIME readings are both 321 now, because a stored period wins over the
  // argument. The privacy panel turns false since the choice was made for the running version.
  const std::vector<std::string> expected = {"17",
                                             "345",
                                             "900",
                                             "1234",
                                             "5",
                                             "321",
                                             "321",
                                             "false",
                                             "false",
                                             "false",
                                             "true",
                                             "false",
                                             "张三",
                                             "13800138000",
                                             "北京市 海淀区 1号",
                                             "1",
                                             "1",
                                             "2",
                                             "2",
                                             "3",
                                             "true",
                                             "u-42",
                                             "tok-secret",
                                             "true",
                                             "true",
                                             "true",
                                             "广东省",
                                             "深圳市",
                                             "南山区",
                                             "3",
                                             "2023-11-14 08:00:00"};
  auto reads = Reads();
  ASSERT_EQ(reads.size(), expected.size());
  for (size_t i = 0; i < reads.size(); ++i) EXPECT_EQ(reads[i].read(), expected[i]) << reads[i].what;
  EXPECT_EQ(UserData::GetLastPauseTime(), "2023-11-14 12:13:20");

  // The stored names are part of the data format: check them byte for byte.
  KeyValueStore& store = engine().Get<KeyValueStore>();
  struct Raw {
    std::string key;
    int value;
  };
  // Switches are stored as 0 and 1. The fallback of -999 in the lookup makes a missing key fail
  // even where 0 is expected.
  for (const Raw& r : std::vector<Raw>{{"USER_LEVEL", 17},
                                       {"LEVEL_SCORE_12", 345},
                                       {"TOTAL_SCORE", 900},
                                       {"TOTAL_CASH", 1234},
                                       {"ENERGY", 5},
                                       {"LAST_ENERGY_TIME", 321},
                                       {"MUSIC_SWITCH", 0},
                                       {"SOUND_SWITCH", 0},
                                       {"SHOCK", 0},
                                       {"PRIVACY_AGREE", 1},
                                       {"USER_WORD_TOTAL", 1},
                                       {today + ":Word", 1},
                                       {today + ":Level", 2},
                                       {"HOUSE_LEVEL", 2},
                                       {"HERO_LEVEL", 3},
                                       {"GUIDE_SHOW", 1},
                                       {"FIRST_LOGIN", 1},
                                       {"ATTENTION_GZH", 1},
                                       {"signNum", 3}})
    EXPECT_EQ(store.GetInt(r.key, -999), r.value) << r.key;
  // The version is stored along with the privacy choice and later decides whether the player is
  // asked again.
  EXPECT_EQ(store.GetString("VERSION_CODE"), engine().Get<engine::Device>().versionName());
  EXPECT_EQ(store.GetString("ORDER_NAME"), "张三");
  EXPECT_EQ(store.GetString("LOC_DISTRICT"), "南山区");
  EXPECT_EQ(store.GetString("LAST_PAUSE_TIME"), "2023-11-14 12:13:20");
  EXPECT_EQ(store.GetString("signData"), "2023-11-14 08:00:00");
  EXPECT_TRUE(store.HasKey("USER_INFO_ENTITY"));
}

TEST_F(UserDataTest, EnergyStaysWithinItsBoundsAndAlwaysRaises) {
  Watch({"ENERGY_CHANGED_ADD", "ENERGY_CHANGED_REDUCE"});
  KeyValueStore& store = engine().Get<KeyValueStore>();

  // The default of 1 plus 98 reaches the maximum of 99 exactly.
  UserData::AddEnergy(98);
  EXPECT_EQ(UserData::GetEnergy(), 99);
  EXPECT_TRUE(UserData::IsFullEnergy());
  // Sets a restore period while energy is already full, so the next call has something to delete.
  UserData::SetLastEnergyTime(120);
  UserData::AddEnergy(0);  // already full: the restore period still goes
  EXPECT_FALSE(store.HasKey("LAST_ENERGY_TIME"));
  // Both calls raise the event, including the one that added nothing.
  EXPECT_EQ(events_["ENERGY_CHANGED_ADD"], 2);

  struct Case {
    int start;
    bool add;
    int count;
    int expected;
  };
  // Sums outside 0 to 99 end at the nearer bound: 3 + -5 = -2 becomes 0, and 3 - -200 = 203
  // becomes 99. The last three rows would overflow an int, for instance 50 + INT_MAX, so the sum
  // has to be clamped without wrapping round.
  for (const Case& c : std::vector<Case>{{3, true, -5, 0},
                                         {3, false, -200, 99},
                                         {3, false, 5, 0},
                                         {50, true, INT_MAX, 99},
                                         {50, false, INT_MIN + 1, 99},
                                         {50, true, INT_MIN, 0}}) {
    // Written straight to the store, so the start value is exact and raises no event.
    store.SetInt("ENERGY", c.start);
    UserData::SetLastEnergyTime(77);
    c.add ? UserData::AddEnergy(c.count) : UserData::RemoveEnergy(c.count);
    EXPECT_EQ(UserData::GetEnergy(), c.expected) << c.start << (c.add ? " + " : " - ") << c.count;
    // Removing energy never touches the restore period, even when the result is full.
    if (!c.add) {
      EXPECT_EQ(UserData::GetLastEnergyTime(0), 77);
    }
  }
  // Three rows remove energy, and each raises the event, even the two whose negative count makes
  // the energy rise.
  EXPECT_EQ(events_["ENERGY_CHANGED_REDUCE"], 3);
}

TEST_F(UserDataTest, ScoreAndCashBalances) {
  Watch({"SCORE_CHANGED", "CASH_CHANGED", "LEVEL_CHANGED"});
  UserData::AddTotalScore(50);
  // 50 - 80 would be -30; the balance stops at 0 instead.
  UserData::RemoveTotalScore(80);
  EXPECT_EQ(UserData::GetTotalScore(), 0);
  UserData::AddTotalScore(-10);
  EXPECT_EQ(UserData::GetTotalScore(), 0);
  UserData::AddTotalScore(INT_MAX);
  // The second addition would pass the int range, so the total stays at INT_MAX rather than
  // turning negative.
  UserData::AddTotalScore(INT_MAX);
  EXPECT_EQ(UserData::GetTotalScore(), INT_MAX);
  // One event for each of the five calls, including the two that left the total unchanged: adding
  // -10 to 0, and adding to INT_MAX.
  EXPECT_EQ(events_["SCORE_CHANGED"], 5);

  UserData::AddTotalCash(-300);  // no lower bound outside Lorvane
  EXPECT_EQ(UserData::GetTotalCash(), -300);
  EXPECT_EQ(events_["CASH_CHANGED"], 1);

  UserData::SetCurrentLevel(4);
  EXPECT_EQ(UserData::GetCurrentLevel(), 4);
  EXPECT_EQ(events_["LEVEL_CHANGED"], 1);
  UserData::AddLevelScore(4, 10);
  // Despite its name, AddLevelScore replaces the stored score: the result is 7, not 17.
  UserData::AddLevelScore(4, 7);
  EXPECT_EQ(UserData::GetLevelScore(4), 7);
  UserData::ClearLevelScore(4);
  // Clearing removes the key itself instead of storing 0.
  EXPECT_FALSE(engine().Get<KeyValueStore>().HasKey("LEVEL_SCORE_4"));
}

TEST_F(UserDataTest, PrivacyChoiceIsAskedOncePerVersion) {
  Restart("", "2.0.0");
  Watch({"AGREE_PRIVACY"});
  RecordingHostBridge host;
  ScopedHostBridge scoped(host);
  // Looks the calls up again each time it is used, so later checks see calls made since.
  auto synced = [&] { return host.CallsOf("com.tarnwick.utils.UtilSystem", "agreePrivacy"); };

  EXPECT_TRUE(UserData::IsShowPrivacy());
  UserData::DisAgreePrivacy();
  EXPECT_FALSE(UserData::IsShowPrivacy());
  EXPECT_FALSE(UserData::HasAgreePrivacy());
  // A refusal is stored as 2 and agreement as 1. Both count as an answer, so the panel stays away,
  // but only 1 makes HasAgreePrivacy true.
  EXPECT_EQ(engine().Get<KeyValueStore>().GetInt("PRIVACY_AGREE"), 2);
  EXPECT_EQ(engine().Get<KeyValueStore>().GetString("VERSION_CODE"), "2.0.0");
  EXPECT_EQ(events_["AGREE_PRIVACY"], 0);
  EXPECT_TRUE(host.calls().empty());  // a refusal tells nobody

  UserData::AgreePrivacy();
  EXPECT_TRUE(UserData::HasAgreePrivacy());
  EXPECT_EQ(events_["AGREE_PRIVACY"], 1);
  ASSERT_EQ(synced().size(), 1u);
  // The host is told which version was agreed to.
  EXPECT_EQ(synced()[0].args, std::vector<std::string>{"2.0.0"});

  host.RemoveClass("com.tarnwick.utils.UtilSystem");  // a host without the class: nothing breaks
  UserData::AgreePrivacy();
  // The count stays at the earlier call, so nothing new reached the host, yet the event is still
  // raised for listeners inside the game.
  EXPECT_EQ(synced().size(), 1u);
  EXPECT_EQ(events_["AGREE_PRIVACY"], 2);

  Restart("", "2.1.0");  // an update asks again, even after agreement
  EXPECT_TRUE(UserData::IsShowPrivacy());
  // The earlier agreement stays in force while the question is pending again, so the two accessors
  // can both be true.
  EXPECT_TRUE(UserData::HasAgreePrivacy());

  // With the stored version equal to the running one, only the unknown value 7 can be the reason
  // for asking.
  engine().Get<KeyValueStore>().SetString("VERSION_CODE", "2.1.0");
  engine().Get<KeyValueStore>().SetInt("PRIVACY_AGREE", 7);  // not a choice
  EXPECT_TRUE(UserData::IsShowPrivacy());
}

TEST_F(UserDataTest, AddressAndDeviceId) {
  UserData::SetName("李四");
  UserData::SetPhone("021-12345678");
  UserData::SetAddress("上海");
  UserData::ClearAddressData();
  // The joined string is empty only if all three fields are.
  EXPECT_EQ(UserData::GetName() + UserData::GetPhone() + UserData::GetAddress(), "");

  std::string raw = engine().Get<engine::Device>().uniqueId();
  // The raw id has to contain a hyphen, otherwise the comparison below would pass without any
  // being removed.
  ASSERT_NE(raw.find('-'), std::string::npos);
  std::string expected;
  for (char c : raw)
    if (c != '-') expected += c;
  EXPECT_EQ(UserData::GetUserID(), expected);
}

TEST_F(UserDataTest, DayCountersFollowTheLocalCalendarDay) {
  engine::WallClock::SetFixed(1700000000);
  UserData::AddTodayLevelCount();
  UserData::AddTodayTotalNum();
  UserData::AddTodayTotalNum();
  EXPECT_EQ(UserData::GetTodayLevelCount(), 1);
  EXPECT_EQ(UserData::GetTodayTotalNum(), 2);
  DateTime t = DateUtil::FromUnix(1700000000);
  // Month and day are written without leading zeros, so 5 January 2023 would give the key
  // 2023/1/5:Word. A padded date would start a second counter for the same day.
  EXPECT_EQ(engine().Get<KeyValueStore>().GetInt(std::to_string(t.year) + "/" + std::to_string(t.month) +
                                                 "/" + std::to_string(t.day) + ":Word"),
            2);
  // 86400 seconds is one day, so the counters now look under a new date and read 0 without being
  // reset.
  engine::WallClock::Advance(86400);
  EXPECT_EQ(UserData::GetTodayLevelCount(), 0);
  EXPECT_EQ(UserData::GetTodayTotalNum(), 0);
}

// Stands in for the account API, which another part of the game provides.
class RecordingAccount : public UserAccountApi {
 public:
  void UpdateRemark(const std::string& remarkJson) override { remarks.push_back(remarkJson); }
  // Notes the request and keeps the callback without running it, so the credit stays unconfirmed
  // until a test calls pending.
  void AddBalance(const std::string& taskCode, int pointSum, int cashAmount,
                  BalanceConfirmed confirmed) override {
    // Joined as task code, points and cash: a credit of 30 points reads "6010 30 0".
    credits.push_back(taskCode + " " + std::to_string(pointSum) + " " + std::to_string(cashAmount));
    pending = std::move(confirmed);
  }
  std::vector<std::string> remarks;
  std::vector<std::string> credits;
  // Holds only the callback of the latest credit and is empty until the first one arrives, so a
  // test must request a credit before calling it.
  BalanceConfirmed pending;
};

// Restarts under the Lorvane id, links the recording account and loads the local user record, so
// that level and balances follow the server rules.
class LorvaneUserDataTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Restart("com.tarnwick.idiom.lorvane");
    // UserData gets the address of a fixture member, so the account object stays owned by the
    // fixture.
    UserData::SetAccountApi(&account_);
    UserInfoEntity::LoadFromLocal();
    Watch({"SCORE_CHANGED", "CASH_CHANGED", "LEVEL_CHANGED"});
  }
  RecordingAccount account_;
};

TEST_F(LorvaneUserDataTest, LevelLivesInTheServerRecord) {
  EXPECT_EQ(UserData::GetCurrentLevel(), 1);
  UserData::SetCurrentLevel(5);
  // The new level goes to three places in one call: the local key, the rank in the user record,
  // and the account API as JSON.
  EXPECT_EQ(engine().Get<KeyValueStore>().GetInt("USER_LEVEL"), 5);
  EXPECT_EQ(UserInfoEntity::Instance->remark->rank, 5);
  EXPECT_EQ(account_.remarks, std::vector<std::string>{R"({"rank":5})"});
  EXPECT_EQ(events_["LEVEL_CHANGED"], 1);

  engine().Get<KeyValueStore>().SetInt("USER_LEVEL", 9);  // the local key is not what Lorvane reads
  Restart("com.tarnwick.idiom.lorvane");
  UserInfoEntity::LoadFromLocal();
  // The 5 comes from the saved user record, so SetCurrentLevel must have written that record to
  // local storage; the 9 in the local key is ignored.
  EXPECT_EQ(UserData::GetCurrentLevel(), 5);
}

TEST_F(LorvaneUserDataTest, CreditsWaitForTheServer) {
  UserData::AddTotalScore(30);
  ASSERT_EQ(account_.credits, std::vector<std::string>{"6010 30 0"});
  // Until the server confirms, neither the event nor the local key may show the credit.
  EXPECT_EQ(events_["SCORE_CHANGED"], 0);
  EXPECT_FALSE(engine().Get<KeyValueStore>().HasKey("TOTAL_SCORE"));
  UserInfoEntity::Instance->pointBalance = 130;  // what the account API does before confirming
  // The confirmation carries new totals, not the amount added: 130 points although only 30 were
  // requested.
  account_.pending(130, 0);
  EXPECT_EQ(engine().Get<KeyValueStore>().GetInt("TOTAL_SCORE"), 130);
  EXPECT_EQ(UserData::GetTotalScore(), 130);
  EXPECT_EQ(events_["SCORE_CHANGED"], 1);

  UserData::AddTotalCash(250);
  // Cash uses the same task code with the points left at 0.
  EXPECT_EQ(account_.credits.back(), "6010 0 250");
  account_.pending(130, 250);
  EXPECT_EQ(engine().Get<KeyValueStore>().GetInt("TOTAL_CASH"), 250);
  EXPECT_EQ(events_["CASH_CHANGED"], 1);

  // Nothing to credit: only the event.
  UserData::AddTotalScore(0);
  UserData::AddTotalCash(-5);
  EXPECT_EQ(account_.credits.size(), 2u);
  // Each of the two calls raises its event at once, without a confirmation, and no third credit is
  // requested.
  EXPECT_EQ(events_["SCORE_CHANGED"], 2);
  EXPECT_EQ(events_["CASH_CHANGED"], 2);

  // A removal starts from the server balance but only changes the local key.
  UserData::RemoveTotalScore(100);
  // 130 - 100 = 30 goes into the local key, and the account API receives no request for it.
  EXPECT_EQ(engine().Get<KeyValueStore>().GetInt("TOTAL_SCORE"), 30);
  EXPECT_EQ(account_.credits.size(), 2u);
}

TEST_F(LorvaneUserDataTest, WithoutAccountApiChangesAreRefusedNotLost) {
  UserData::SetAccountApi(nullptr);
  size_t mark = engine::Log::Count();
  UserData::AddTotalScore(30);
  // Without an API the credit is logged and dropped: no event is raised, so listeners do not show
  // points that were never granted.
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "account api missing:"));
  EXPECT_EQ(events_["SCORE_CHANGED"], 0);
  UserData::SetCurrentLevel(3);  // stored locally and in the record even without a server link
  EXPECT_EQ(UserData::GetCurrentLevel(), 3);
}

}  // namespace
