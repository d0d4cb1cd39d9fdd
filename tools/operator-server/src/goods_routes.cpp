/*
 * Serves two sets of goods routes from one store. The "/v1" handlers receive a SignedCall, read
 * its fields, and answer through SendData with the settings' salt. The goods-order service uses
 * plain GET handlers that copy the query into a map for FieldReader and answer through
 * SendService. Both order paths read the destination with ReadDelivery, and both pass ctx.Now() to
 * the store so that orders are dated in the server's calendar.
 */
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
// The game orders one at a time; a few more are allowed, never a crate.
constexpr int kMaxOrderCount = 5;
constexpr size_t kMaxNameChars = 32;
constexpr size_t kMaxAddressChars = 200;

// Where an order goes, read with the field names each service uses. Never logged: refusals name the
// field, not its value.
struct Delivery {
  std::string name, phone, address;
};

// The && chain stops at the first failure, so bad() names that field and `out` may be only partly
// filled. Use `out` only when this returns true.
bool ReadDelivery(FieldReader& f, const char* nameKey, const char* phoneKey, Delivery& out) {
  return f.TrimmedText(nameKey, out.name, kMaxNameChars) && f.Phone(phoneKey, out.phone) &&
         f.TrimmedText("address", out.address, kMaxAddressChars);
}

void QueryGood(Context& ctx, const SignedCall& call, httplib::Response& res) {
  FieldReader f(call.fields);
  int page = 0;
  // startIndex is a page number counted from 1, not a row offset, and 0 is refused. The page size
  // comes from the settings, so the request can't choose it.
  if (!f.Int("startIndex", page, 1, 1000000)) return RefuseField(ctx, res, f.bad());
  auto rows = ctx.store.GoodsPage(page, ctx.settings.goodsPageSize);
  SendData(res, PageJson(rows, "pageIndex", [&](const GoodRecord& g) { return GoodJson(g, ctx.base); }),
           ctx.settings.salt);
}

void AddGoodTrans(Context& ctx, const SignedCall& call, httplib::Response& res) {
  FieldReader f(call.fields);
  int64_t goodId = 0;
  int count = 0;
  Delivery to;
  // The order of these reads decides which name is reported when several fields are bad: goodId,
  // then count, then the delivery fields.
  if (!f.Int("goodId", goodId, 1, kIdMax) || !f.Int("count", count, 1, kMaxOrderCount) ||
      !ReadDelivery(f, "name", "phoneNum", to))
    return RefuseField(ctx, res, f.bad());
  // The buyer is taken from the call itself and not from a field of this form.
  auto order = ctx.store.OrderGood(call.userId, goodId, to.name, to.phone, count, to.address, ctx.Now());
  // order.value may be dereferenced only once Check has passed.
  if (!Check(ctx, res, order)) return;
  // The order's number is what the operator ships it by; where it goes stays out of the log.
  LogDebug("good order id:", std::to_string(order.value->id) + " userId: " + std::to_string(call.userId) +
                                 " goodId: " + std::to_string(goodId) + " count: " + std::to_string(count));
  SendData(res, GoodTransJson(*order.value, ctx.base), ctx.settings.salt);
}

void QueryGoodTrans(Context& ctx, const SignedCall& call, httplib::Response& res) {
  ojson list = ojson::array();
  // Sends the user's orders as one list without paging; with no orders the data is an empty array,
  // not null.
  for (const auto& order : ctx.store.GoodOrders(call.userId)) list.push_back(GoodTransJson(order, ctx.base));
  SendData(res, list, ctx.settings.salt);
}

// Replies of the goods-order service: {"flag", "code", "desc"} plus "data" when given.
void SendService(httplib::Response& res, int code, const std::string& desc, const ojson* data = nullptr) {
  // "flag" is derived from the code, so it is true exactly when code is 0. A null `data` omits the
  // key, while an empty list is still sent as "data": [].
  ojson body;
  body["flag"] = code == 0;
  body["code"] = code;
  body["desc"] = desc;
  if (data) body["data"] = *data;
  SendJson(res, body.dump());
}

// The text is logged as well as sent, so pass field names in `desc` and never the delivery values.
void RefuseService(httplib::Response& res, int code, const std::string& desc) {
  LogError("refused service code:", std::to_string(code) + " desc: " + desc);
  SendService(res, code, desc);
}

// The device player id: what remains of the device identifier once "-" is removed.
bool DeviceUser(const std::string& text) {
  // Accepts 1 to 128 bytes of visible ASCII; the range 0x21 to 0x7e also shuts out spaces, control
  // characters and UTF-8 sequences.
  if (text.empty() || text.size() > 128) return false;
  for (unsigned char c : text)
    if (c < 0x21 || c > 0x7e) return false;
  return true;
}

std::map<std::string, std::string> Query(const httplib::Request& req) {
  std::map<std::string, std::string> out;
  // emplace keeps the first value of a repeated name, as get_param_value does by default, so
  // "a=1&a=2" reads as 1 either way.
  for (const auto& [name, value] : req.params) out.emplace(name, value);
  return out;
}

}  // namespace

void AddGoodsRoutes(httplib::Server& server, Context& ctx) {
  AddSignedRoute(server, ctx, "/v1/good/query_good/", true, QueryGood);
  AddSignedRoute(server, ctx, "/v1/trans/add_good_trans/", true, AddGoodTrans);
  AddSignedRoute(server, ctx, "/v1/trans/query_good_trans/", true, QueryGoodTrans);
}

// The handlers capture `ctx` by reference, so it must outlive the server's request handling.
void AddGoodsOrderServiceRoutes(httplib::Server& server, Context& ctx) {
  server.Get("/quindar/goods/list", [&ctx](const httplib::Request& req, httplib::Response& res) {
    LogDebug("request path:", req.path);
    ojson list = ojson::array();
    for (const auto& good : ctx.store.AllGoods()) list.push_back(ShopItemJson(good, ctx.base));
    SendService(res, 0, "", &list);
  });

  server.Get("/quindar/order/submit", [&ctx](const httplib::Request& req, httplib::Response& res) {
    LogDebug("request path:", req.path);
    // The map needs a name of its own: FieldReader keeps a reference, and a temporary passed
    // straight to it would be gone by the first read.
    auto params = Query(req);
    FieldReader f(params);
    int64_t productId = 0;
    Delivery to;
    // Checked apart from FieldReader because its Text read would let spaces and non-ASCII
    // characters through.
    if (!DeviceUser(req.get_param_value("userId"))) return RefuseService(res, 400, "参数错误:userId");
    if (!f.Int("productId", productId, 1, kIdMax) || !ReadDelivery(f, "name", "phone", to))
      return RefuseService(res, 400, "参数错误:" + f.bad());
    // The points are the device's own: the service records the order, the game lowers its score.
    auto order = ctx.store.OrderShop(req.get_param_value("userId"), productId, to.name, to.phone, to.address,
                                     ctx.Now());
    // The store's own code and text become the reply, so a refused order reaches the caller with
    // the store's reason.
    if (!order.ok()) return RefuseService(res, order.code, order.content);
    LogDebug("service order id:",
             std::to_string(order.value->id) + " productId: " + std::to_string(productId));
    // No data is passed, so the new order's id appears in the debug log but not in this reply.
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
