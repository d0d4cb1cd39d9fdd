#include "shell/UIManager.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "engine/core/templates.h"
#include "ui_anim/UIMoveXAnimation.h"

engine::Ref<UIManager> UIManager::Instance;

void UIManager::Awake() { Instance = this; }

void UIManager::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

engine::Node* UIManager::OpenUI(std::string_view uiName, bool closeAll) {
  UIManager* self = Instance.get();
  if (!self) {
    engine::Log::Error("OpenUI no manager:", uiName);
    return nullptr;
  }
  engine::Node* found = nullptr;
  // A snapshot: showing or hiding a panel may run code that edits the container.
  std::vector<engine::Ref<engine::Node>> children(self->node()->children().begin(),
                                                  self->node()->children().end());
  for (const auto& ref : children) {
    engine::Node* child = ref.get();
    if (!child) continue;
    if (child->name() == uiName) {
      child->SetActive(true);
      // Opened again during its closing slide: the new opening wins over the pending hide.
      if (auto* slide = child->GetComponent<UIMoveXAnimation>()) slide->Reopen();
      found = child;
    } else if (closeAll) {
      child->SetActive(false);
    }
  }
  // The win panel is never stacked, so the back key cannot close it.
  if (found && !closeAll && uiName != "PanelWin") self->backStack.emplace_back(found);
  return found;
}

void UIManager::CloseUI(engine::Node* panel) {
  if (!panel) return;
  panel->SetActive(false);
  engine::Log::Debug("CloseUI:", panel->name());
}

engine::Node* UIManager::OpenUIPrefab(std::string_view uiName, bool closeAll) {
  UIManager* self = Instance.get();
  if (!self) {
    engine::Log::Error("OpenUIPrefab no manager:", uiName);
    return nullptr;
  }
  engine::Node* parent = self->parentTrans.get() ? self->parentTrans.get() : self->node();
  return engine::Templates::Instantiate("Prefabs/UI/" + std::string(uiName), parent);
}

engine::Node* UIManager::ReplacePanel(std::string_view uiName, std::string_view templateName) {
  UIManager* self = Instance.get();
  engine::Node* old = self ? self->node()->Find(uiName) : nullptr;
  if (!old) {
    engine::Log::Error("ReplacePanel no panel:", uiName);
    return nullptr;
  }
  // The variant's template is hidden at its root, so nothing in it awakes before it is opened.
  engine::Node* copy =
      engine::Templates::Instantiate("Prefabs/UI/" + std::string(templateName), old->parent());
  if (!copy) return nullptr;
  copy->SetActive(false);
  copy->SetName(std::string(uiName));
  copy->SetSiblingIndex(old->siblingIndex());
  // Renamed so that nothing opens it before the end of the frame takes it away.
  old->SetActive(false);
  old->SetName(std::string(uiName) + "Replaced");
  engine::Destroy(old);
  return copy;
}

engine::Node* UIManager::CheckPressBack() {
  UIManager* self = Instance.get();
  if (!self) return nullptr;
  auto& stack = self->backStack;
  engine::Node* closed = nullptr;
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    engine::Node* panel = it->get();
    if (panel && panel->activeSelf()) {
      panel->SetActive(false);
      closed = panel;
      break;
    }
  }
  std::erase_if(stack, [](const engine::Ref<engine::Node>& ref) {
    engine::Node* panel = ref.get();
    return !panel || !panel->activeSelf();
  });
  return closed;
}

bool UIManager::HasUIPanel(std::string_view uiName) {
  UIManager* self = Instance.get();
  if (!self) return false;
  for (engine::Node* child : self->node()->children())
    if (child->name() == uiName) return true;
  return false;
}

REGISTER_COMPONENT(UIManager) { r.Field("parentTrans", &UIManager::parentTrans); }
