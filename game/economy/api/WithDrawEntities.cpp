/*
 * Fills the withdrawal and transaction records from JSON, one key at a time. Amounts, day counts
 * and page counters go through ApiJson::Int, while texts, flags and lists go through the reader's
 * Member. The page and panel records hold lists of the smaller records.
 */
#include "economy/api/WithDrawEntities.h"

#include "economy/api/ApiJson.h"
#include "shell/JsonReader.h"

void WithDrawEntity::ReadJson(JsonReader& r, const nlohmann::json& j) {
  ApiJson::Int(r, j, "cashAmount", cashAmount);
  ApiJson::Int(r, j, "days", days);
  r.Member(j, "taskCode", taskCode);
}

void QueryWithDrawEntity::ReadJson(JsonReader& r, const nlohmann::json& j) {
  r.Member(j, "userId", userId);
  r.Member(j, "isNewUser", isNewUser);
  r.Member(j, "isSignDay", isSignDay);
  ApiJson::Int(r, j, "serialDay", serialDay);
  ApiJson::Int(r, j, "cashBalance", cashBalance);
  // A WithDrawEntity has no field for its kind, so after reading only the list it sits in tells a
  // quick option from a normal one.
  r.Member(j, "quickWithdrawData", quickWithdrawData);
  r.Member(j, "normalWithdrawData", normalWithdrawData);
}

void CashTransEntity::ReadJson(JsonReader& r, const nlohmann::json& j) {
  r.Member(j, "id", id);
  r.Member(j, "userId", userId);
  ApiJson::Int(r, j, "sum", sum);
  r.Member(j, "source", source);
  r.Member(j, "taskCode", taskCode);
  r.Member(j, "taskDesc", taskDesc);
  ApiJson::Int(r, j, "balanceNow", balanceNow);
  r.Member(j, "withdrawType", withdrawType);
  r.Member(j, "transSerialNum", transSerialNum);
  r.Member(j, "createTime", createTime);
  r.Member(j, "updateTime", updateTime);
}

// Shares most keys with CashTransEntity but is read separately, so a change to a common key must
// be made in both readers.
void PointTransEntity::ReadJson(JsonReader& r, const nlohmann::json& j) {
  r.Member(j, "id", id);
  r.Member(j, "userId", userId);
  ApiJson::Int(r, j, "sum", sum);
  r.Member(j, "source", source);
  r.Member(j, "taskCode", taskCode);
  r.Member(j, "taskDesc", taskDesc);
  ApiJson::Int(r, j, "balanceNow", balanceNow);
  r.Member(j, "createTime", createTime);
  r.Member(j, "updateTime", updateTime);
  r.Member(j, "desc", desc);
}

void QueryWithDrawTransEntity::ReadJson(JsonReader& r, const nlohmann::json& j) {
  // The counters are taken as sent and not compared with the length of recordList.
  ApiJson::Int(r, j, "pageInde", pageInde);
  ApiJson::Int(r, j, "pageSum", pageSum);
  ApiJson::Int(r, j, "pageSize", pageSize);
  ApiJson::Int(r, j, "recordSum", recordSum);
  r.Member(j, "recordList", recordList);
}

void QueryPointTransEntity::ReadJson(JsonReader& r, const nlohmann::json& j) {
  ApiJson::Int(r, j, "pageInde", pageInde);
  ApiJson::Int(r, j, "pageSum", pageSum);
  ApiJson::Int(r, j, "pageSize", pageSize);
  ApiJson::Int(r, j, "recordSum", recordSum);
  r.Member(j, "recordList", recordList);
}
