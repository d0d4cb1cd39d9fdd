// The main menu's side buttons (by bound handler) and the panel each one opens.
#pragma once

#include <string>
#include <utility>
#include <vector>

inline const std::vector<std::pair<std::string, std::string>>& MainMenuSidePanels() {
  static const std::vector<std::pair<std::string, std::string>> panels{
      {"ClickSettings", "PanelSettings"}, {"ClickGuide", "PanelGuide"},    {"ClickGrade", "PanelGrade"},
      {"ClickShop", "PanelShop"},         {"ClickSign", "PanelSign"},      {"ClickTask", "PanelTask"},
      {"ClickTiXian", "PanelTiXian"},     {"ClickDuiHuan", "PanelDuiHuan"}};
  return panels;
}
