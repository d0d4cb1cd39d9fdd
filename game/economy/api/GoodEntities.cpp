/*
 * Fills the goods and order records from parsed JSON, one reader call per field, with text and the
 * row list going through Member and whole numbers through ApiJson::Int. The methods return
 * nothing, so trouble with a field can reach the caller only through the JsonReader passed in.
 */
#include "economy/api/GoodEntities.h"

#include "economy/api/ApiJson.h"
#include "shell/JsonReader.h"

void GoodEntity::ReadJson(JsonReader& r, const nlohmann::json& j) {
  r.Member(j, "id", id);
  r.Member(j, "name", name);
  ApiJson::Int(r, j, "price", price);
  ApiJson::Int(r, j, "freight", freight);
  r.Member(j, "poster", poster);
  r.Member(j, "posterBig", posterBig);
  r.Member(j, "desc", desc);
  r.Member(j, "detail", detail);
  r.Member(j, "detailUrl", detailUrl);
  // The misspelt key must match the reply, while GoodTransEntity reads the same kind of value
  // under createTime; the two are not interchangeable.
  r.Member(j, "creatTime", creatTime);
  r.Member(j, "updateTime", updateTime);
  r.Member(j, "remark", remark);
}

void QueryGoodEntity::ReadJson(JsonReader& r, const nlohmann::json& j) {
  ApiJson::Int(r, j, "pageIndex", pageIndex);
  ApiJson::Int(r, j, "pageSum", pageSum);
  ApiJson::Int(r, j, "pageSize", pageSize);
  ApiJson::Int(r, j, "recordSum", recordSum);
  r.Member(j, "recordList", recordList);
}

void GoodTransEntity::ReadJson(JsonReader& r, const nlohmann::json& j) {
  r.Member(j, "id", id);
  r.Member(j, "userId", userId);
  r.Member(j, "goodId", goodId);
  r.Member(j, "goodName", goodName);
  r.Member(j, "goodPicture", goodPicture);
  r.Member(j, "goodDetail", goodDetail);
  r.Member(j, "orderId", orderId);
  r.Member(j, "name", name);
  r.Member(j, "phoneNum", phoneNum);
  ApiJson::Int(r, j, "count", count);
  ApiJson::Int(r, j, "amount", amount);
  r.Member(j, "address", address);
  // Only this key lacks the "x"; expressNum below has it.
  r.Member(j, "epressCompany", epressCompany);
  r.Member(j, "expressNum", expressNum);
  r.Member(j, "shipStatus", shipStatus);
  ApiJson::Int(r, j, "freight", freight);
  r.Member(j, "createTime", createTime);
  r.Member(j, "updateTime", updateTime);
}
