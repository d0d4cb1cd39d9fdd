/*
 * Maps each piece of player state to a key in the persistent store and announces changes to level,
 * balances and energy on the event bus. Values are written before their event is raised, so a
 * listener can read the new state back through the getters. In the Lorvane flavour, level, score
 * and cash are read from the cached UserInfoEntity record instead, and credits travel through the
 * plugged-in account API, whose confirmation raises the event later. The accessors are static and
 * share that one API pointer, which has to be set before a level change or credit can reach the
 * server.
 */
#include "shell/UserData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/event_bus.h"
#include "engine/core/log.h"
#include "engine/services/device.h"
#include "engine/services/key_value_store.h"
#include "platform/HostBridge.h"
#include "shell/DateUtil.h"
#include "shell/SettingsData.h"
#include "shell/StoreKeyConst.h"
#include "shell/UserAccountApi.h"
#include "shell/UserInfoEntity.h"

namespace {

// The key catalogue. Texts are the stored names and never change.
constexpr const char* USER_LEVEL = "USER_LEVEL";
// A prefix: the level number is appended, so level 7 is stored under "LEVEL_SCORE_7".
constexpr const char* LEVEL_SCORE_ = "LEVEL_SCORE_";
constexpr const char* TOTAL_SCORE = "TOTAL_SCORE";
constexpr const char* TOTAL_CASH = "TOTAL_CASH";
constexpr const char* ENERGY = "ENERGY";
constexpr const char* LAST_ENERGY_TIME = "LAST_ENERGY_TIME";
constexpr const char* LAST_PAUSE_TIME = "LAST_PAUSE_TIME";
constexpr const char* MUSIC_SWITCH = "MUSIC_SWITCH";
constexpr const char* SOUND_SWITCH = "SOUND_SWITCH";
constexpr const char* SHOCK = "SHOCK";
constexpr const char* PRIVACY_AGREE = "PRIVACY_AGREE";
constexpr const char* VERSION_CODE = "VERSION_CODE";
constexpr const char* ORDER_NAME = "ORDER_NAME";
constexpr const char* ORDER_PHONE = "ORDER_PHONE";
constexpr const char* ORDER_ADDRESS = "ORDER_ADDRESS";
constexpr const char* USER_WORD_TOTAL = "USER_WORD_TOTAL";
// A suffix put after today's date text. A new day forms a new key that reads 0, so the day
// counters need no reset.
constexpr const char* TODAY_WORD = ":Word";
constexpr const char* TODAY_LEVEL = ":Level";
constexpr const char* HOUSE_LEVEL = "HOUSE_LEVEL";
constexpr const char* HERO_LEVEL = "HERO_LEVEL";
// This key and TOKEN are only read here; UserInfoEntity::SaveToLocal writes them, using the same
// texts.
constexpr const char* USER_ID = "USER_ID";
constexpr const char* TOKEN = "TOKEN";
constexpr const char* GUIDE_SHOW = "GUIDE_SHOW";
constexpr const char* FIRST_LOGIN = "FIRST_LOGIN";
constexpr const char* LOC_PROVINCE = "LOC_PROVINCE";
constexpr const char* LOC_CITY = "LOC_CITY";
constexpr const char* LOC_DISTRICT = "LOC_DISTRICT";
constexpr const char* SIGN_NUM = "signNum";
constexpr const char* SIGN_DATA = "signData";

// Task code of every points or cash credit from play.
constexpr const char* TASK_LEVEL = "6010";

// Not owned. Whoever plugs an implementation in must pass null to SetAccountApi before destroying
// it, because the pointer is used without any other check of its lifetime.
UserAccountApi* accountApi = nullptr;

engine::KeyValueStore& Store() { return engine::Engine::Get().Get<engine::KeyValueStore>(); }

std::string RunningVersion() { return engine::Engine::Get().Get<engine::Device>().versionName(); }

// Sums in 64 bits and clamps to the stored 32-bit range, so a huge amount cannot overflow.
int32_t Clamp32(int64_t v) {
  // For example, 2147483647 + 1 arrives as 2147483648 and is stored as 2147483647 instead of
  // wrapping to a negative number. This works only if callers widen to 64 bits before they add.
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The fallback is the value an absent key stands for and must equal the one the matching getter
// uses. House level starts at 1, so its first upgrade stores 2; a word counter starts at 0 and
// stores 1.
void Increment(const std::string& key, int fallback) {
  Store().SetInt(key, Clamp32(int64_t(Store().GetInt(key, fallback)) + 1));
}

UserInfoEntity& Record() {
  // Lorvane reads are made after the main menu loaded the record; load it here if it has not.
  if (!UserInfoEntity::Instance) UserInfoEntity::LoadFromLocal();
  // LoadFromLocal sets the instance even when nothing is stored or the text is unreadable, so this
  // is never null. The reference holds only until the shared record is replaced by a load or by
  // saving a different copy.
  return *UserInfoEntity::Instance;
}

// Refuses with a log line when no account API is set. Callers test this before each use of the
// pointer.
bool AccountReady() {
  if (accountApi) return true;
  engine::Log::Error("account api missing:", "Lorvane balance change dropped");
  return false;
}

}  // namespace

uint64_t UserData::ChangeCount() { return Store().changeCount(); }

int UserData::GetCurrentLevel() {
  if (SettingsData::IsProductionLorvane()) return Record().GetLevel();
  return Store().GetInt(USER_LEVEL, 1);
}

void UserData::SetCurrentLevel(int level) {
  Store().SetInt(USER_LEVEL, level);
  if (SettingsData::IsProductionLorvane()) {
    // This is the shared record itself, not a copy, so SaveToLocal leaves the instance in place
    // and the reference stays valid for the server call below.
    UserInfoEntity& record = Record();
    record.remark = GameInfoEntity{level};
    record.SaveToLocal();
    // Without an account API only the server update is skipped; the level is already in the store
    // and the cached record, and the event is still raised.
    if (AccountReady()) accountApi->UpdateRemark(record.remark->ToJson().dump());
  }
  engine::EventBus::Publish("LEVEL_CHANGED");
}

void UserData::AddLevelScore(int level, int score) {
  Store().SetInt(LEVEL_SCORE_ + std::to_string(level), score);
}

int UserData::GetLevelScore(int level) { return Store().GetInt(LEVEL_SCORE_ + std::to_string(level), 0); }

void UserData::ClearLevelScore(int level) { Store().Delete(LEVEL_SCORE_ + std::to_string(level)); }

int UserData::GetTotalScore() {
  if (SettingsData::IsProductionLorvane()) return Record().pointBalance;
  return Store().GetInt(TOTAL_SCORE, 0);
}

void UserData::AddTotalScore(int score) {
  if (SettingsData::IsProductionLorvane()) {
    if (score > 0) {
      if (!AccountReady()) return;
      // Nothing is stored or raised until the server confirms, so a failed credit leaves the
      // balance as it was. By the time the callback runs the cached record holds the new balance,
      // which is what GetTotalScore returns to listeners of the event.
      accountApi->AddBalance(TASK_LEVEL, score, 0, [](int pointBalance, int) {
        Store().SetInt(TOTAL_SCORE, pointBalance);
        engine::EventBus::Publish("SCORE_CHANGED");
      });
      return;
    }
    // Zero or a negative amount changes nothing in this flavour; the event alone is raised.
    engine::EventBus::Publish("SCORE_CHANGED");
    return;
  }
  // The sum is floored at 0 and then capped: a balance of 5 with -8 added gives -3 and is stored
  // as 0.
  Store().SetInt(TOTAL_SCORE, Clamp32(std::max<int64_t>(0, int64_t(GetTotalScore()) + score)));
  engine::EventBus::Publish("SCORE_CHANGED");
}

void UserData::RemoveTotalScore(int score) {
  Store().SetInt(TOTAL_SCORE, Clamp32(std::max<int64_t>(0, int64_t(GetTotalScore()) - score)));
  engine::EventBus::Publish("SCORE_CHANGED");
}

int UserData::GetTotalCash() {
  if (SettingsData::IsProductionLorvane()) return Record().cashBalance;
  return Store().GetInt(TOTAL_CASH, 0);
}

void UserData::AddTotalCash(int cash) {
  if (SettingsData::IsProductionLorvane()) {
    if (cash > 0) {
      if (!AccountReady()) return;
      // Same path as a score credit, with the amount in the cash argument and the points left at
      // 0. Only the confirmed cash balance is used.
      accountApi->AddBalance(TASK_LEVEL, 0, cash, [](int, int cashBalance) {
        Store().SetInt(TOTAL_CASH, cashBalance);
        engine::EventBus::Publish("CASH_CHANGED");
      });
      return;
    }
    engine::EventBus::Publish("CASH_CHANGED");
    return;
  }
  // There is no floor here, unlike the score: 100 cents with -250 added is stored as -150.
  Store().SetInt(TOTAL_CASH, Clamp32(int64_t(GetTotalCash()) + cash));
  engine::EventBus::Publish("CASH_CHANGED");
}

int UserData::GetEnergy() { return Store().GetInt(ENERGY, SettingsData::GetDefaultEnergyCount()); }

void UserData::AddEnergy(int count) {
  const int64_t max = SettingsData::GetMaxEnergyCount();
  // Widened before adding so that a large count cannot overflow. With a ceiling of 99, 98 + 2
  // gives 100 and is stored as 99.
  int64_t total = int64_t(GetEnergy()) + count;
  if (total >= max) {
    Store().SetInt(ENERGY, static_cast<int32_t>(max));
    Store().Delete(LAST_ENERGY_TIME);  // a full bar has no restore period
  } else {
    Store().SetInt(ENERGY, Clamp32(std::max<int64_t>(total, 0)));
  }
  engine::EventBus::Publish("ENERGY_CHANGED_ADD");
}

void UserData::RemoveEnergy(int count) {
  const int64_t max = SettingsData::GetMaxEnergyCount();
  int64_t rest = int64_t(GetEnergy()) - count;
  // Bounded on both sides, because a negative count raises the energy: with a ceiling of 99,
  // removing -5 from 97 gives 102 and stores 99, while removing 5 from 3 stores 0. The restore
  // period is left untouched.
  Store().SetInt(ENERGY, static_cast<int32_t>(rest > max ? max : std::max<int64_t>(rest, 0)));
  engine::EventBus::Publish("ENERGY_CHANGED_REDUCE");
}

// Equality is enough because AddEnergy and RemoveEnergy cap what they store at the ceiling.
bool UserData::IsFullEnergy() { return GetEnergy() == SettingsData::GetMaxEnergyCount(); }

int UserData::GetLastEnergyTime(int fallback) { return Store().GetInt(LAST_ENERGY_TIME, fallback); }

void UserData::SetLastEnergyTime(int seconds) { Store().SetInt(LAST_ENERGY_TIME, seconds); }

void UserData::DeleteLastEnergyTime() { Store().Delete(LAST_ENERGY_TIME); }

std::string UserData::GetLastPauseTime() {
  // An absent key reads as the present moment, so a caller measuring the time since the last pause
  // gets about zero rather than a huge span.
  if (!Store().HasKey(LAST_PAUSE_TIME)) return DateUtil::GetNowFormat();
  return Store().GetString(LAST_PAUSE_TIME, DateUtil::GetNowFormat());
}

void UserData::SetLastPauseTime(const std::string& dateText) { Store().SetString(LAST_PAUSE_TIME, dateText); }

void UserData::SetMusic(bool bOpen) { Store().SetInt(MUSIC_SWITCH, bOpen ? 1 : 0); }
void UserData::SetSound(bool bOpen) { Store().SetInt(SOUND_SWITCH, bOpen ? 1 : 0); }
void UserData::SetShock(bool bShock) { Store().SetInt(SHOCK, bShock ? 1 : 0); }
// An absent key counts as on. Only a stored 1 reads as on after that; the setters write nothing
// but 0 and 1.
bool UserData::GetMusic() { return Store().GetInt(MUSIC_SWITCH, 1) == 1; }
bool UserData::GetSound() { return Store().GetInt(SOUND_SWITCH, 1) == 1; }
bool UserData::GetShock() { return Store().GetInt(SHOCK, 1) == 1; }

bool UserData::HasAgreePrivacy() { return Store().GetInt(PRIVACY_AGREE, 0) == 1; }

bool UserData::HasAgreePrivacyForThisVersion() {
  // The agreement outlives an update, but the version stored with it does not match any more.
  // After an update HasAgreePrivacy is still true while this is false.
  return HasAgreePrivacy() && Store().GetString(VERSION_CODE, "NONE") == RunningVersion();
}

bool UserData::IsShowPrivacy() {
  // A choice counts only for the version it was made in, so a new version asks again whatever was
  // answered before. Within one version both 1 (agreed) and 2 (refused) count as answered.
  if (Store().GetString(VERSION_CODE, "NONE") != RunningVersion()) return true;
  int choice = Store().GetInt(PRIVACY_AGREE, 0);
  return choice != 1 && choice != 2;
}

void UserData::AgreePrivacy() {
  // Choice and version are stored before the event, so a listener that asks
  // HasAgreePrivacyForThisVersion already gets true. The platform side is told last.
  Store().SetInt(PRIVACY_AGREE, 1);
  Store().SetString(VERSION_CODE, RunningVersion());
  engine::EventBus::Publish("AGREE_PRIVACY");
  SyncAgreePrivacy();
}

void UserData::SyncAgreePrivacy() { HostBridge::Current().AgreePrivacy(RunningVersion()); }

void UserData::DisAgreePrivacy() {
  // Refusal has its own value: 2 stops the question for this version without reading as agreement,
  // whereas 0 would make IsShowPrivacy ask again.
  Store().SetInt(PRIVACY_AGREE, 2);
  Store().SetString(VERSION_CODE, RunningVersion());
}

void UserData::SetName(const std::string& name) { Store().SetString(ORDER_NAME, name); }
void UserData::SetPhone(const std::string& phone) { Store().SetString(ORDER_PHONE, phone); }
void UserData::SetAddress(const std::string& address) { Store().SetString(ORDER_ADDRESS, address); }
std::string UserData::GetName() { return Store().GetString(ORDER_NAME, ""); }
std::string UserData::GetPhone() { return Store().GetString(ORDER_PHONE, ""); }
std::string UserData::GetAddress() { return Store().GetString(ORDER_ADDRESS, ""); }

void UserData::ClearAddressData() {
  Store().Delete(ORDER_NAME);
  Store().Delete(ORDER_PHONE);
  Store().Delete(ORDER_ADDRESS);
}

std::string UserData::GetUserID() {
  // Derived from the device on each call and not stored: "ab-12" becomes "ab12". It is a different
  // value from GetStoredUserId, which comes from the player record.
  std::string id = engine::Engine::Get().Get<engine::Device>().uniqueId();
  std::erase(id, '-');
  return id;
}

void UserData::AddWordTotalNum() { Increment(USER_WORD_TOTAL, 0); }
// The key is built from the date at the moment of the call, so a word solved after midnight counts
// for the new day.
void UserData::AddTodayTotalNum() { Increment(DateUtil::GetTodayDate() + TODAY_WORD, 0); }
void UserData::AddTodayLevelCount() { Increment(DateUtil::GetTodayDate() + TODAY_LEVEL, 0); }
int UserData::GetWordTotalNum() { return Store().GetInt(USER_WORD_TOTAL, 0); }
int UserData::GetTodayTotalNum() { return Store().GetInt(DateUtil::GetTodayDate() + TODAY_WORD, 0); }
int UserData::GetTodayLevelCount() { return Store().GetInt(DateUtil::GetTodayDate() + TODAY_LEVEL, 0); }
void UserData::UpgradeHouseLevel() { Increment(HOUSE_LEVEL, 1); }
void UserData::UpgradeHeroLevel() { Increment(HERO_LEVEL, 1); }
int UserData::GetHouseLevel() { return Store().GetInt(HOUSE_LEVEL, 1); }
int UserData::GetHeroLevel() { return Store().GetInt(HERO_LEVEL, 1); }

bool UserData::IsGuideShown() { return Store().GetInt(GUIDE_SHOW, 0) == 1; }
void UserData::SetGuideShown() { Store().SetInt(GUIDE_SHOW, 1); }
bool UserData::IsFirstLoginShown() { return Store().GetInt(FIRST_LOGIN, 0) == 1; }
void UserData::SetFirstLoginShown() { Store().SetInt(FIRST_LOGIN, 1); }
bool UserData::HasAttentionGzh() { return Store().GetInt(StoreKeyConst::ATTENTION_GZH, 0) == 1; }
void UserData::SetAttentionGzh() { Store().SetInt(StoreKeyConst::ATTENTION_GZH, 1); }

void UserData::SetLocation(const std::string& province, const std::string& city,
                           const std::string& district) {
  Store().SetString(LOC_PROVINCE, province);
  Store().SetString(LOC_CITY, city);
  Store().SetString(LOC_DISTRICT, district);
}
std::string UserData::GetLocProvince() { return Store().GetString(LOC_PROVINCE, ""); }
std::string UserData::GetLocCity() { return Store().GetString(LOC_CITY, ""); }
std::string UserData::GetLocDistrict() { return Store().GetString(LOC_DISTRICT, ""); }
int UserData::GetSignNum() { return Store().GetInt(SIGN_NUM, 0); }
void UserData::SetSignNum(int count) { Store().SetInt(SIGN_NUM, count); }
std::string UserData::GetSignData() { return Store().GetString(SIGN_DATA, ""); }
void UserData::SetSignData(const std::string& dateText) { Store().SetString(SIGN_DATA, dateText); }
// Both keys go together, so a counter never stays behind without its date; afterwards the getters
// return 0 and an empty text.
void UserData::DeleteSignState() {
  Store().Delete(SIGN_NUM);
  Store().Delete(SIGN_DATA);
}

std::string UserData::GetStoredUserId() { return Store().GetString(USER_ID, ""); }
std::string UserData::GetStoredToken() { return Store().GetString(TOKEN, ""); }

void UserData::SetAccountApi(UserAccountApi* api) { accountApi = api; }
