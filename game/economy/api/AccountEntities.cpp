/*
 * Copies the account server's JSON replies into plain records, one ReadJson per record. Texts and
 * flags go through the reader's ordinary Member, while balances, amounts and day counts go through
 * ApiJson::Int, which fails the read on a text that holds no number.
 */
#include "economy/api/AccountEntities.h"

#include "economy/api/ApiJson.h"
#include "shell/JsonReader.h"

void QueryBalanceEntity::ReadJson(JsonReader& r, const nlohmann::json& j) {
  r.Member(j, "userId", userId);
  // With plain Member a cashBalance of "abc" would read as 0 and look like an empty account; here
  // the read fails and the field is not assigned.
  ApiJson::Int(r, j, "cashBalance", cashBalance);
  ApiJson::Int(r, j, "pointBalance", pointBalance);
}

void AddBalanceEntity::ReadJson(JsonReader& r, const nlohmann::json& j) {
  r.Member(j, "userId", userId);
  r.Member(j, "taskCode", taskCode);
  r.Member(j, "taskDesc", taskDesc);
  ApiJson::Int(r, j, "cashBalance", cashBalance);
  // These are totals after the credit, not the amount credited, so a wrongly accepted 0 would
  // replace the real balance.
  ApiJson::Int(r, j, "pointBalance", pointBalance);
}

void QueryUserTaskEntity::ReadJson(JsonReader& r, const nlohmann::json& j) {
  r.Member(j, "userId", userId);
  ApiJson::Int(r, j, "cashBalance", cashBalance);
  ApiJson::Int(r, j, "pointBalance", pointBalance);
}

void TaskInfoEntity::ReadJson(JsonReader& r, const nlohmann::json& j) {
  r.Member(j, "userId", userId);
  r.Member(j, "taskCode", taskCode);
  r.Member(j, "isDone", isDone);
  r.Member(j, "desc", desc);
  r.Member(j, "createTime", createTime);
}

void TaskAwardEntity::ReadJson(JsonReader& r, const nlohmann::json& j) {
  r.Member(j, "userId", userId);
  r.Member(j, "taskCode", taskCode);
  r.Member(j, "taskDesc", taskDesc);
  // Cents and points are integers, so an amount sent as the text "250" is accepted and one such as
  // "abc" is not.
  ApiJson::Int(r, j, "cashAmount", cashAmount);
  ApiJson::Int(r, j, "pointSum", pointSum);
}

void SignInfoEntity::ReadJson(JsonReader& r, const nlohmann::json& j) {
  r.Member(j, "isSignDay", isSignDay);
  // The series length is read strictly too, so unreadable text cannot pass for a series of 0 days.
  ApiJson::Int(r, j, "serialDay", serialDay);
}
