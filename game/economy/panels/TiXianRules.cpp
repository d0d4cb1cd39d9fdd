#include "economy/panels/TiXianRules.h"

#include "shell/UIMessage.h"

void ShowTiXianRules() {
  static constexpr const char* kRules =
      "1.小额提现实时到账。\n2."
      "大额提现系统将会在3～5个工作日内审核您的提现申请，审核通过后提现金额将直接到帐。\n"
      "3.可在提现进度里查看。\n4."
      "如果您连续30日未登陆本APP，那么此前发送的奖励将过期，系统会在奖励到期前发送提现"
      "提醒，预期未提现则视为用户自愿放弃提现的权利，账户余额将被清零。";
  // The middle dialog grows with its text, which is four long lines here.
  UIMessage::ShowMiddle("提现说明", kRules, nullptr, false, 0, "我知道了", engine::TextAnchor::UpperLeft);
}
