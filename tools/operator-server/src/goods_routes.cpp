#include "goods_routes.h"

#include <limits>

#include "entities.h"
#include "fields.h"
#include "log.h"
#include "reply.h"
#include "signed_request.h"

namespace opserver {
namespace {

constexpr int64_t kIdMax = std::numeric_limits<int64_t>::max();

void QueryGood(Context& ctx, const SignedCall& call, httplib::Response& res) {
  FieldReader f(call.fields);
  int page = 0;
  if (!f.Int("startIndex", page, 1, 1000000)) return RefuseField(ctx, res, f.bad());
  auto rows = ctx.store.GoodsPage(page, ctx.settings.goodsPageSize);
  SendData(res, PageJson(rows, "pageIndex", [&](const GoodRecord& g) { return GoodJson(g, ctx.base); }),
           ctx.settings.salt);
}

void AddGoodTrans(Context& ctx, const SignedCall& call, httplib::Response& res) {
  FieldReader f(call.fields);
  int64_t goodId = 0;
  int count = 0;
  std::string name, phone, address;
  if (!f.Int("goodId", goodId, 1, kIdMax) || !f.Text("name", name, 32) || !f.Phone("phoneNum", phone) ||
      !f.Int("count", count, 1, 99) || !f.Text("address", address, 200))
    return RefuseField(ctx, res, f.bad());
  auto order = ctx.store.OrderGood(call.userId, goodId, name, phone, count, address, ctx.Now());
  if (!Check(ctx, res, order)) return;
  SendData(res, GoodTransJson(*order.value, ctx.base), ctx.settings.salt);
}

void QueryGoodTrans(Context& ctx, const SignedCall& call, httplib::Response& res) {
  ojson list = ojson::array();
  for (const auto& order : ctx.store.GoodOrders(call.userId)) list.push_back(GoodTransJson(order, ctx.base));
  SendData(res, list, ctx.settings.salt);
}

// Replies of the goods-order service: {"flag", "code", "desc"} plus "data" when given.
void SendService(httplib::Response& res, int code, const std::string& desc, const ojson* data = nullptr) {
  ojson body;
  body["flag"] = code == 0;
  body["code"] = code;
  body["desc"] = desc;
  if (data) body["data"] = *data;
  SendJson(res, body.dump());
}

void RefuseService(httplib::Response& res, int code, const std::string& desc) {
  LogError("refused service code:", std::to_string(code) + " desc: " + desc);
  SendService(res, code, desc);
}

// The device player id: what remains of the device identifier once "-" is removed.
bool DeviceUser(const std::string& text) {
  if (text.empty() || text.size() > 128) return false;
  for (unsigned char c : text)
    if (c < 0x21 || c > 0x7e) return false;
  return true;
}

std::map<std::string, std::string> Query(const httplib::Request& req) {
  std::map<std::string, std::string> out;
  for (const auto& [name, value] : req.params) out.emplace(name, value);
  return out;
}

}  // namespace

void AddGoodsRoutes(httplib::Server& server, Context& ctx) {
  AddSignedRoute(server, ctx, "/v1/good/query_good/", true, QueryGood);
  AddSignedRoute(server, ctx, "/v1/trans/add_good_trans/", true, AddGoodTrans);
  AddSignedRoute(server, ctx, "/v1/trans/query_good_trans/", true, QueryGoodTrans);
}

void AddGoodsOrderServiceRoutes(httplib::Server& server, Context& ctx) {
  server.Get("/quindar/goods/list", [&ctx](const httplib::Request& req, httplib::Response& res) {
    LogDebug("request path:", req.path);
    ojson list = ojson::array();
    for (const auto& good : ctx.store.AllGoods()) list.push_back(ShopItemJson(good, ctx.base));
    SendService(res, 0, "", &list);
  });

  server.Get("/quindar/order/submit", [&ctx](const httplib::Request& req, httplib::Response& res) {
    LogDebug("request path:", req.path);
    auto params = Query(req);
    FieldReader f(params);
    int64_t productId = 0;
    std::string name, phone, address;
    if (!DeviceUser(req.get_param_value("userId"))) return RefuseService(res, 400, "参数错误:userId");
    if (!f.Int("productId", productId, 1, kIdMax) || !f.Text("name", name, 32) || !f.Phone("phone", phone) ||
        !f.Text("address", address, 200))
      return RefuseService(res, 400, "参数错误:" + f.bad());
    auto order =
        ctx.store.OrderShop(req.get_param_value("userId"), productId, name, phone, address, ctx.Now());
    if (!order.ok()) return RefuseService(res, order.code, order.content);
    SendService(res, 0, "提交成功");
  });

  server.Get("/quindar/order/list", [&ctx](const httplib::Request& req, httplib::Response& res) {
    LogDebug("request path:", req.path);
    const std::string user = req.get_param_value("userId");
    if (!DeviceUser(user)) return RefuseService(res, 400, "参数错误:userId");
    ojson list = ojson::array();
    for (const auto& order : ctx.store.ShopOrders(user)) list.push_back(ShopOrderJson(order, ctx.base));
    SendService(res, 0, "", &list);
  });
}

}  // namespace opserver
