/*
 * Shapes store records into the JSON objects that replies carry. The ordered JSON type writes keys
 * in insertion order, so moving an assignment changes the reply text. Each function builds a fresh
 * object from its arguments alone, and picture paths pass through PictureUrl on the way out.
 */
#include "entities.h"

namespace opserver {

// Only a leading "/" marks a path to be completed: "/a.png" becomes base + "/a.png", while a full
// address or an empty string passes unchanged. The empty test must come first, since front() on an
// empty string is undefined.
std::string PictureUrl(const std::string& path, const std::string& base) {
  return !path.empty() && path.front() == '/' ? base + path : path;
}

ojson UserJson(const UserRecord& u, const std::string& token) {
  ojson j;
  j["userId"] = std::to_string(u.id);
  j["sex"] = u.sex;
  j["province"] = u.province;
  j["city"] = u.city;
  j["nickName"] = u.nickName;
  j["county"] = u.county;
  j["headUrl"] = u.headUrl;
  j["alipayId"] = u.alipayId;
  j["createTime"] = u.createTime;
  j["updateTime"] = u.updateTime;
  j["phoneNum"] = u.phoneNum;
  j["token"] = token;
  j["userType"] = u.userType;
  j["status"] = u.status;
  j["cashBalance"] = u.cashBalance;
  j["pointBalance"] = u.pointBalance;
  j["signSerialDay"] = u.signSerialDay;
  j["openId"] = u.openId;
  j["unionId"] = u.unionId;
  // A nested object rather than a text, in the same {"rank": N} form that FieldReader::OptRank
  // accepts.
  j["remark"] = ojson{{"rank", u.rank}};
  return j;
}

ojson GoodJson(const GoodRecord& r, const std::string& base) {
  const GoodSeed& g = r.good;
  ojson j;
  j["id"] = std::to_string(g.id);
  j["name"] = g.name;
  j["price"] = g.price;
  j["freight"] = g.freight;
  j["poster"] = PictureUrl(g.poster, base);
  j["posterBig"] = PictureUrl(g.posterBig, base);
  j["desc"] = g.desc;
  j["detail"] = g.detail;
  j["detailUrl"] = g.detailUrl;
  // The key is spelled differently from the "createdTime" that ShopItemJson writes for the same
  // value, so the two shapes can't share a reader by key.
  j["creatTime"] = r.createTime;
  j["updateTime"] = r.updateTime;
  j["remark"] = g.remark;
  return j;
}

// Takes the same record as GoodJson but names its parts differently: poster becomes "coverUrl",
// desc becomes "summary" and freight becomes "priceExpress". The id is written as stored here,
// whereas GoodJson turns it into text.
ojson ShopItemJson(const GoodRecord& r, const std::string& base) {
  const GoodSeed& g = r.good;
  ojson j;
  j["id"] = g.id;
  j["name"] = g.name;
  j["price"] = g.price;
  j["detailUrl"] = g.detailUrl;
  j["status"] = g.status;
  j["coverUrlBig"] = PictureUrl(g.posterBig, base);
  j["coverUrl"] = PictureUrl(g.poster, base);
  j["createdTime"] = r.createTime;
  j["detail"] = g.detail;
  j["summary"] = g.desc;
  j["type"] = g.type;
  j["priceOriginal"] = g.priceOriginal;
  j["priceExpress"] = g.freight;
  j["position"] = g.position;
  return j;
}

ojson GoodTransJson(const GoodOrder& o, const std::string& base) {
  ojson j;
  j["id"] = std::to_string(o.id);
  j["userId"] = std::to_string(o.userId);
  j["goodId"] = std::to_string(o.goodId);
  j["goodName"] = o.goodName;
  j["goodPicture"] = PictureUrl(o.goodPicture, base);
  j["goodDetail"] = o.goodDetail;
  j["orderId"] = o.orderId;
  j["name"] = o.name;
  j["phoneNum"] = o.phoneNum;
  j["count"] = o.count;
  j["amount"] = o.amount;
  j["address"] = o.address;
  j["epressCompany"] = o.expressCompany;
  j["expressNum"] = o.expressNum;
  j["shipStatus"] = o.shipStatus;
  j["freight"] = o.freight;
  j["createTime"] = o.createTime;
  j["updateTime"] = o.updateTime;
  return j;
}

ojson CashTransJson(const CashTrans& t) {
  ojson j;
  // The amount goes out without its sign while "sum" below keeps it: a sum of -30 gives
  // "cashAmount" 30 and "sum" -30.
  j["cashAmount"] = t.sum < 0 ? -t.sum : t.sum;
  j["days"] = t.days;
  j["taskCode"] = t.taskCode;
  j["id"] = std::to_string(t.id);
  j["userId"] = std::to_string(t.userId);
  j["sum"] = t.sum;
  j["source"] = t.source;
  j["taskDesc"] = t.taskDesc;
  j["balanceNow"] = t.balanceNow;
  j["withdrawType"] = t.withdrawType;
  j["transSerialNum"] = t.transSerialNum;
  j["createTime"] = t.createTime;
  j["updateTime"] = t.updateTime;
  return j;
}

ojson PointTransJson(const PointTrans& t) {
  ojson j;
  j["id"] = std::to_string(t.id);
  j["userId"] = std::to_string(t.userId);
  j["sum"] = t.sum;
  j["source"] = t.source;
  j["taskCode"] = t.taskCode;
  j["taskDesc"] = t.taskDesc;
  j["balanceNow"] = t.balanceNow;
  j["createTime"] = t.createTime;
  j["updateTime"] = t.updateTime;
  j["desc"] = t.desc;
  return j;
}

ojson TierJson(const WithdrawTier& tier) {
  ojson j;
  j["cashAmount"] = tier.cashAmount;
  j["days"] = tier.days;
  j["taskCode"] = tier.taskCode;
  return j;
}

ojson ShopOrderJson(const ShopOrder& o, const std::string& base) {
  ojson j;
  j["id"] = o.id;
  j["userId"] = o.userId;
  // The whole product is nested in the order, in the same shape as an entry of the goods list.
  j["product"] = ShopItemJson(o.product, base);
  j["addressee"] = o.addressee;
  j["expressInfo"] = o.expressInfo;
  j["status"] = o.status;
  j["createdTime"] = o.createdTime;
  return j;
}

}  // namespace opserver
