// The replies of the account server and of the goods-order service: the first byte picks the reply
// type, the rest is the body. Every body reads into its envelope and record or fails with its reason;
// none crashes the reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "economy/api/ExchangeRecords.h"
#include "economy/api/RespBase.h"
#include "energy/ShopItem.h"
#include "fuzz_log.h"
#include "shell/JsonReader.h"

namespace {

template <class Resp>
void ReadReply(const std::string& body) {
  Resp resp;
  JsonReader reader("reply fuzz");
  if (!reader.Read(body, resp)) return;
  if constexpr (requires { resp.isCorrect(); }) resp.isCorrect();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PrepareLogForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 15) {
    case 0:
      return ReadReply<RespUserInfo>(body), 0;
    case 1:
      return ReadReply<RespTaskInfo>(body), 0;
    case 2:
      return ReadReply<RespQueryBalance>(body), 0;
    case 3:
      return ReadReply<RespAddBalance>(body), 0;
    case 4:
      return ReadReply<QueryGoodTransEntity>(body), 0;
    case 5:
      return ReadReply<RespBaseTemplate<TaskAwardEntity>>(body), 0;
    case 6:
      return ReadReply<RespBaseTemplate<SignInfoEntity>>(body), 0;
    case 7:
      return ReadReply<RespBaseTemplate<QueryWithDrawEntity>>(body), 0;
    case 8:
      return ReadReply<RespBaseTemplate<QueryWithDrawTransEntity>>(body), 0;
    case 9:
      return ReadReply<RespBaseTemplate<QueryPointTransEntity>>(body), 0;
    case 10:
      return ReadReply<RespBaseTemplate<QueryGoodEntity>>(body), 0;
    case 11:
      return ReadReply<RespBaseTemplate<GoodEntity>>(body), 0;
    case 12:
      return ReadReply<ShopProductList>(body), 0;
    case 13:
      return ReadReply<SubmitExchangeGoodsResp>(body), 0;
    default:
      return ReadReply<GetExchangeRecordsResp>(body), 0;
  }
}
