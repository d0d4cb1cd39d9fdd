/*
 * Builds the parameters of a goods order and reads the replies of the order service. An order goes
 * out through ToParams and its answer comes back through SubmitExchangeGoodsResp, while the order
 * list arrives as ExchangeRecord entries.
 */
#include "economy/api/ExchangeRecords.h"

#include "shell/JsonReader.h"

FormFields SubmitExchangeGoods::ToParams() const {
  // The sequence of the pairs is the service's parameter order, so keep it when adding a field.
  return {
      {"userId", userId}, {"productId", productId}, {"name", name}, {"phone", phone}, {"address", address}};
}

void SubmitExchangeGoodsResp::ReadJson(JsonReader& r, const nlohmann::json& j) {
  // The flag starts as false, so IsSuccess holds only once a reply has set it and the code is 0.
  r.Member(j, "flag", flag);
  r.Member(j, "code", code);
  r.Member(j, "desc", desc);
}

void ExchangeRecord::ReadJson(JsonReader& r, const nlohmann::json& j) {
  r.Member(j, "id", id);
  r.Member(j, "userId", userId);
  r.Member(j, "product", product);
  r.Member(j, "addressee", addressee);
  r.Member(j, "address", address);
  r.Member(j, "phone", phone);
  r.Member(j, "expressInfo", expressInfo);
  // Kept as a number; IsDelivered turns it into text, so 1 matches STATUS_DELIVERED "1".
  r.Member(j, "status", status);
  r.Member(j, "createdTime", createdTime);
}

void GetExchangeRecordsResp::ReadJson(JsonReader& r, const nlohmann::json& j) {
  r.Member(j, "flag", flag);
  r.Member(j, "code", code);
  r.Member(j, "desc", desc);
  r.Member(j, "data", data);
}
