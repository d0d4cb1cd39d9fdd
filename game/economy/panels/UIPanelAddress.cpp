/*
 * Lets the player edit the delivery name, phone and address held in UserData. Opening copies the
 * stored values into the three fields, and UserData changes only in ClickSave, so leaving by
 * ClickBack has nothing to undo. Both ways out end in UIManager::CloseUI.
 */
#include "economy/panels/UIPanelAddress.h"

#include <string>

#include "engine/core/registry.h"
#include "shell/MyUtility.h"
#include "shell/UIHintMessage.h"
#include "shell/UIManager.h"
#include "shell/UIMessage.h"
#include "shell/UserData.h"

namespace {

// A missing field reads as empty text, so ClickSave stops at that field's check and ClickBack
// counts it as blank.
std::string FieldText(const engine::Ref<engine::InputField>& field) {
  const engine::InputField* f = field.get();
  return f ? f->GetText() : std::string();
}

void FillField(const engine::Ref<engine::InputField>& field, const std::string& text) {
  if (engine::InputField* f = field.get()) f->SetTextWithoutNotify(text);
}

}  // namespace

void UIPanelAddress::OnEnable() {
  FillField(inputFieldName, UserData::GetName());
  FillField(inputFieldPhone, UserData::GetPhone());
  FillField(inputFieldDetail, UserData::GetAddress());
}

// The first failing check decides the hint: with name and address both empty, only "请输入姓名"
// appears. Nothing is stored until every check has passed, so a rejected save leaves the old
// address whole.
void UIPanelAddress::ClickSave() {
  const std::string name = FieldText(inputFieldName);
  const std::string phone = FieldText(inputFieldPhone);
  const std::string address = FieldText(inputFieldDetail);
  const char* problem = nullptr;
  if (name.empty())
    problem = "请输入姓名";
  else if (phone.empty())
    problem = "请输入手机号";
  else if (!MyUtility::IsPhoneNo(phone))
    problem = "请输入正确的手机号";
  else if (address.empty())
    problem = "请输入收货人地址";
  if (problem) {
    UIHintMessage::Show(problem, 1);
    return;
  }
  UserData::SetName(name);
  UserData::SetPhone(phone);
  UserData::SetAddress(address);
  UIManager::CloseUI(node());
}

void UIPanelAddress::ClickBack() {
  if (FieldText(inputFieldName).empty() && FieldText(inputFieldPhone).empty() &&
      FieldText(inputFieldDetail).empty()) {
    UIManager::CloseUI(node());
    return;
  }
  // The answer arrives later, when the panel may be gone, so the callback holds a Ref and tests it
  // before closing.
  engine::Ref<UIPanelAddress> self(this);
  UIMessage::ShowMiddle(
      "提示", "放弃修改用户信息?",
      [self](int result) {
        if (UIPanelAddress* panel = self.get(); panel && result == UIMessage::OK)
          UIManager::CloseUI(panel->node());
      },
      false, 500, "确定", engine::TextAnchor::UpperCenter);
}

REGISTER_COMPONENT(UIPanelAddress) {
  r.Base<UIPanelBase>()
      .Field("inputFieldName", &UIPanelAddress::inputFieldName)
      .Field("inputFieldPhone", &UIPanelAddress::inputFieldPhone)
      .Field("inputFieldDetail", &UIPanelAddress::inputFieldDetail)
      .Method("ClickSave", &UIPanelAddress::ClickSave)
      .Method("ClickBack", &UIPanelAddress::ClickBack);
}
