// Records of the account server's goods and order replies (JSON key = field name).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class JsonReader;

/// One good paid with points.
class GoodEntity {
 public:
  std::string id;          ///< good id
  std::string name;        ///< display name
  int price = 0;           ///< points
  int freight = 0;         ///< postage
  std::string poster;      ///< list picture address
  std::string posterBig;   ///< large picture address
  std::string desc;        ///< short description
  std::string detail;      ///< long description
  std::string detailUrl;   ///< detail page address
  std::string creatTime;   ///< as the server writes it (key spelled so)
  std::string updateTime;  ///< as the server writes it
  std::string remark;      ///< free text

  /// Fills the record from its JSON object.
  void ReadJson(JsonReader& r, const nlohmann::json& j);
};

/// A page of goods (QueryGoodList).
class QueryGoodEntity {
 public:
  int pageIndex = 0;                   ///< current page, from 1
  int pageSum = 0;                     ///< number of pages
  int pageSize = 0;                    ///< rows per page
  int recordSum = 0;                   ///< rows in all
  std::vector<GoodEntity> recordList;  ///< this page's goods

  /// Fills the record from its JSON object.
  void ReadJson(JsonReader& r, const nlohmann::json& j);
};

/// One order of a good (TransGood, QueryTransGood).
class GoodTransEntity {
 public:
  std::string id;             ///< order row id
  std::string userId;         ///< account id
  std::string goodId;         ///< the good ordered
  std::string goodName;       ///< its name
  std::string goodPicture;    ///< its picture address
  std::string goodDetail;     ///< its description
  std::string orderId;        ///< order number
  std::string name;           ///< addressee
  std::string phoneNum;       ///< addressee's telephone
  int count = 0;              ///< pieces
  int amount = 0;             ///< points paid
  std::string address;        ///< delivery address
  std::string epressCompany;  ///< carrier (key spelled so)
  std::string expressNum;     ///< tracking number
  std::string shipStatus;     ///< "1" = shipped
  int freight = 0;            ///< postage
  std::string createTime;     ///< as the server writes it
  std::string updateTime;     ///< as the server writes it

  /// Fills the record from its JSON object.
  void ReadJson(JsonReader& r, const nlohmann::json& j);
};
