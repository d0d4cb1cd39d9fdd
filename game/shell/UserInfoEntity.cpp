/*
 * Keeps the player's account record as one shared object in memory and as one JSON text in the
 * key-value store. LoadFromLocal fills the shared object from the store, and SaveToLocal writes a
 * record back and makes it the shared one, whichever copy it was called on. ReadJson and ToJson
 * are the two halves of the stored format and must name the same members. Until the first load or
 * save, GetInstance returns null.
 */
#include "shell/UserInfoEntity.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/key_value_store.h"
#include "shell/JsonReader.h"
#include "shell/StoreKeyConst.h"

// Loading, or saving another copy, replaces this object, so raw pointers taken from GetInstance
// should not be kept across either call.
std::shared_ptr<UserInfoEntity> UserInfoEntity::Instance;

namespace {
engine::KeyValueStore& RecordStore() { return engine::Engine::Get().Get<engine::KeyValueStore>(); }
}  // namespace

UserInfoEntity* UserInfoEntity::GetInstance() { return Instance.get(); }

// Tests only that a record was stored, not that it can be read or holds a token.
bool UserInfoEntity::HasLogin() { return RecordStore().HasKey(StoreKeyConst::USER_INFO_ENTITY); }

void UserInfoEntity::LoadFromLocal() {
  // The text is parsed into a separate object and moved over only on success. A damaged text thus
  // leaves a default record, never a half-filled one.
  auto record = std::make_shared<UserInfoEntity>();
  if (HasLogin()) {
    std::string text = RecordStore().GetString(StoreKeyConst::USER_INFO_ENTITY, "{}");
    JsonReader reader(StoreKeyConst::USER_INFO_ENTITY);
    UserInfoEntity parsed;
    // The message names the member only: the text itself holds the token.
    if (reader.Read(text, parsed))
      *record = std::move(parsed);
    else
      engine::Log::Error("用户数据损坏", reader.error());
  }
  Instance = std::move(record);
}

void UserInfoEntity::SaveToLocal() const {
  engine::KeyValueStore& store = RecordStore();
  // Compact output; bytes that are not valid UTF-8, for example in a nickname, are replaced. The
  // default handler would throw and the record would not be saved.
  store.SetString(StoreKeyConst::USER_INFO_ENTITY,
                  ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  engine::Log::Debug("Info:", ToLogText());
  // Copies of two members under their own keys, which UserData reads without parsing the record.
  // They are rewritten on every save so that they cannot drift from it.
  store.SetString("USER_ID", userId);
  store.SetString("TOKEN", token);
  // Saving a modified copy publishes it as the shared record. When the shared record saves itself
  // it stays in place, so references to it remain valid.
  if (Instance.get() != this) Instance = std::make_shared<UserInfoEntity>(*this);
}

int UserInfoEntity::GetLevel() {
  // A record without a remark gets a default one in memory, so this getter can change the record;
  // it does not save it.
  if (!remark) remark.emplace();
  return remark->rank;
}

void UserInfoEntity::ReadJson(JsonReader& r, const nlohmann::json& j) {
  r.Member(j, "userId", userId);
  r.Member(j, "sex", sex);
  r.Member(j, "province", province);
  r.Member(j, "city", city);
  r.Member(j, "nickName", nickName);
  r.Member(j, "county", county);
  r.Member(j, "headUrl", headUrl);
  r.Member(j, "alipayId", alipayId);
  r.Member(j, "createTime", createTime);
  r.Member(j, "updateTime", updateTime);
  r.Member(j, "phoneNum", phoneNum);
  r.Member(j, "token", token);
  r.Member(j, "userType", userType);
  r.Member(j, "status", status);
  r.Member(j, "cashBalance", cashBalance);
  r.Member(j, "pointBalance", pointBalance);
  r.Member(j, "signSerialDay", signSerialDay);
  r.Member(j, "openId", openId);
  r.Member(j, "unionId", unionId);
  // A member added here also needs a line in ToJson, or its value is lost at the next save.
  r.Member(j, "remark", remark);
}

nlohmann::ordered_json UserInfoEntity::ToJson() const {
  nlohmann::ordered_json j;
  j["userId"] = userId;
  j["sex"] = sex;
  j["province"] = province;
  j["city"] = city;
  j["nickName"] = nickName;
  j["county"] = county;
  j["headUrl"] = headUrl;
  j["alipayId"] = alipayId;
  j["createTime"] = createTime;
  j["updateTime"] = updateTime;
  j["phoneNum"] = phoneNum;
  j["token"] = token;
  j["userType"] = userType;
  j["status"] = status;
  j["cashBalance"] = cashBalance;
  j["pointBalance"] = pointBalance;
  j["signSerialDay"] = signSerialDay;
  j["openId"] = openId;
  j["unionId"] = unionId;
  // An absent remark is written as null, so the key is present in every stored text.
  j["remark"] = remark ? remark->ToJson() : nlohmann::ordered_json();
  return j;
}

std::string UserInfoEntity::ToLogText() const {
  // Masking works on a fresh JSON copy, so the record keeps its real values. Empty values are left
  // empty, which lets the log show whether an id was set: "abc" becomes "***", "" stays "".
  nlohmann::ordered_json j = ToJson();
  // The session and the WeChat ids identify the player to the servers: never in the log.
  for (const char* key : {"token", "openId", "unionId"})
    if (j.contains(key) && j[key].is_string() && !j[key].get_ref<const std::string&>().empty())
      j[key] = "***";
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
