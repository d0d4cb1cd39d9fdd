// The level select panel ("PanelLevelSelect"): a grid of numbered level cells, two per row, built
// once when the panel first starts, and a field to jump to a typed level number.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/input_field.h"
#include "shell/UIPanelBase.h"

class UIPanelLevelSelect : public UIPanelBase {
 public:
  /// Toast for a typed level that is not a level number.
  static constexpr const char* kBadLevelNumber = "请输入正确的关卡数字";

  engine::Ref<engine::Node> objGridRow;                 ///< row template: two cells (children 0 and 1)
  engine::Ref<engine::Node> transParentGrid;            ///< parent of the rows
  std::vector<engine::Ref<engine::Node>> listAllGrid;   ///< every cell made, in level order
  int maxLevelCount = 100;                              ///< number of cells (an odd count drops its last)
  engine::Ref<engine::InputField> inputFieldLevelSkip;  ///< a level number typed by the player

  /// Builds the grid once.
  void Start() override;

  /// Makes rows "1-2", "3-4", ... under the grid parent; their cells get their levels.
  void BuildGrid();
  /// A text that is a level number: decimal digits only (spaces around allowed), from 1 up.
  static std::optional<int> ParseLevel(std::string_view text);

  void ClickClose();       ///< closes with the slide-out
  void ClickStateExtra();  ///< "敬请期待"
  /// Plays the typed level; a text that is not a level number only shows a toast.
  void ClickSkipToLevel();
};
