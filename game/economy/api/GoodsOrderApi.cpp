#include "economy/api/GoodsOrderApi.h"

#include <utility>

#include "economy/net/MyHttpClient.h"
#include "engine/core/log.h"
#include "shell/Config.h"
#include "shell/JsonReader.h"

namespace {

// Reads a reply of the service into `out`; false (logged by path, never by query) when the request
// failed or the body does not read.
template <class T>
bool ReadGoodsOrderReply(const char* path, const std::string& ret, const std::string& response, T& out) {
  if (!ret.empty()) {
    engine::Log::Error("request error:", std::string(path) + " " + ret);
    return false;
  }
  if (response.size() > GoodsOrderApi::MAX_REPLY_BYTES) {
    engine::Log::Error("解析错误",
                       std::string(path) + " reply too large: " + std::to_string(response.size()));
    return false;
  }
  // The body is not logged: order replies may carry the addressee.
  JsonReader reader(std::string("reply ") + path);
  if (!reader.Read(response, out)) {
    engine::Log::Error("解析错误", reader.error());
    return false;
  }
  return true;
}

}  // namespace

std::string GoodsOrderApi::BaseUrl() {
  // Orders carry the addressee's name, phone and address in the query.
  return Config::GetPrivateAddress(URL_KEY);
}

void GoodsOrderApi::QueryGoodsList(std::function<void(std::shared_ptr<ShopProductList>)> action,
                                   engine::ObjectId owner) {
  const std::string base = BaseUrl();
  if (base.empty()) return;
  engine::Log::Debug("request url:", base + GOODS_LIST);
  MyHttpClient::Get(
      base + GOODS_LIST, {},
      [action = std::move(action)](const std::string& ret, const std::string& response) {
        auto list = std::make_shared<ShopProductList>();
        if (!ReadGoodsOrderReply(GOODS_LIST, ret, response, *list)) return;
        if (action) action(std::move(list));
      },
      owner);
}

void GoodsOrderApi::SubmitOrder(const SubmitExchangeGoods& order,
                                std::function<void(const SubmitExchangeGoodsResp* reply)> outcome) {
  const std::string base = BaseUrl();
  if (base.empty()) {
    if (outcome) outcome(nullptr);
    return;
  }
  engine::Log::Debug("request url:", base + ORDER_SUBMIT);
  // No owner: the outcome must run whatever became of the panel that asked (its points are due).
  MyHttpClient::Get(base + ORDER_SUBMIT, order.ToParams(),
                    [outcome = std::move(outcome)](const std::string& ret, const std::string& response) {
                      SubmitExchangeGoodsResp reply;
                      const bool read = ReadGoodsOrderReply(ORDER_SUBMIT, ret, response, reply);
                      if (read)
                        engine::Log::Debug("Response:", std::string(ORDER_SUBMIT) +
                                                            " flag: " + (reply.flag ? "true" : "false") +
                                                            " code: " + std::to_string(reply.code));
                      if (outcome) outcome(read ? &reply : nullptr);
                    });
}

void GoodsOrderApi::QueryOrders(const std::string& userId,
                                std::function<void(const GetExchangeRecordsResp&)> action,
                                engine::ObjectId owner) {
  const std::string base = BaseUrl();
  if (base.empty()) return;
  engine::Log::Debug("request url:", base + ORDER_LIST);
  MyHttpClient::Get(
      base + ORDER_LIST, {{"userId", userId}, {"ts", ZERO_DATE_TEXT}},
      [action = std::move(action)](const std::string& ret, const std::string& response) {
        GetExchangeRecordsResp reply;
        if (!ReadGoodsOrderReply(ORDER_LIST, ret, response, reply)) return;
        if (action) action(reply);
      },
      owner);
}
