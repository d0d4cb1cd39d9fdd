/*
 * Lists the event names for callers that need to go through them all, and forwards named requests
 * to a class on the platform side. The handle of that class is shared by all SendEvent calls and
 * looked up again when it is absent or no longer valid. The event id and the JSON text pass
 * through unchanged, and the answer goes straight back to the caller.
 */
#include "shell/Events.h"

#include <optional>

#include "platform/HostBridge.h"

namespace {

constexpr const char* kEventClass = "com.nativecall.Event";
// The platform-side class, obtained on first use and kept for the process.
std::optional<HostClass> eventClass;

}  // namespace

// Built once on the first call, so the reference stays good for the rest of the process. Nothing
// derives the list from the header: a name added there must also be entered here, at the same
// place, or code walking the catalogue will miss it.
const std::vector<const char*>& Events::All() {
  static const std::vector<const char*> all = {
      INIT_OK,
      CONFIG_INIT_OK,
      CLICK_QUESTION_GRID_ITEM_SELECTED,
      CLICK_ANSWER_GRID_ITEM,
      CLICK_QUESTION_GRID_ITEM_WRONG,
      ENERGY_CHANGED_ADD,
      ENERGY_CHANGED_REDUCE,
      SCORE_CHANGED,
      CASH_CHANGED,
      LEVEL_CHANGED,
      SHOW_HINT_MESSAGE,
      EVENT_ID_REWARD_MD,
      EVENT_ID_REWARD_JOOMOB,
      EVENT_ID_REWARD_GDT,
      EVENT_ID,
      EVENT_AD_BANNER_SHOW,
      EVENT_AD_BANNER_SHOW_CSJ,
      EVENT_AD_BANNER_SHOW_GDT,
      EVENT_AD_FULL_SHOW,
      EVENT_AD_FULL_SHOW_CSJ,
      EVENT_AD_FULL_SHOW_CSJ_COMPLETE,
      EVENT_AD_REWARD_SHOW,
      EVENT_AD_REWARD_SHOW_CSJ,
      EVENT_AD_REWARD_SHOW_CSJ_COMPLETE,
      EVENT_AD_REWARD_SHOW_GDT,
      EVENT_AD_REWARD_SHOW_GDT_COMPLETE,
      EVENT_AD_INTERACTION_SHOW,
      EVENT_AD_INTERACTION_SHOW_CSJ,
      EVENT_AD_INTERACTION_SHOW_GDT,
      EVENT_UI_MAIN_CLICK_START_LETOGAME,
      EVENT_UI_MAIN_CLICK_START_CMGAME,
      EVENT_UI_MAIN_CLICK_STARTGAME,
      EVENT_UI_MAIN_CLICK_TIXIAN,
      EVENT_UI_MAIN_CLICK_DUIHUAN,
      EVENT_UI_MAIN_CLICK_UPGRADE,
      EVENT_UI_MAIN_CLICK_BAOXIANG,
      EVENT_UI_MAIN_CLICK_SIGN,
      EVENT_UI_MAIN_CLICK_ADD_ENERGY,
      EVENT_UI_MAIN_CLICK_SETTING,
      EVENT_UI_ENERGY_CLICK_GET,
      EVENT_UI_ENERGY_CLICK_CLOSE,
      EVENT_UI_SIGN_CLICK_GET,
      EVENT_UI_SIGN_CLICK_CLOSE,
      EVENT_UI_TIXIAN_CLICK_GET,
      EVENT_UI_TIXIAN_CLICK_HELP,
      EVENT_UI_GAME_CLICK_HINT,
      EVENT_UI_GAME_CLICK_HOME,
      EVENT_UI_GAME_QUIT_GAME,
      EVENT_UI_GAME_RESUME_GAME,
      EVENT_UI_LOGIN_CLICK_WX,
      EVENT_UI_LOGIN_CLICK_WX_SUCC,
      EVENT_UI_WIN_OPEN,
      EVENT_UI_WIN_CLICK_DOUBLE,
      EVENT_WX_LOGIN,
      EVENT_WX_LOGIN_INFO,
      EVENT_WX_PAY,
      EVENT_WX_IS_SETUP,
      EVENT_GET_WX_APPID,
      EVENT_WX_APP_OPEN_MINIAPP,
      EVENT_WX_APP_OPEN,
      EVENT_SIGN_TODAY,
      AGREE_PRIVACY,
      LEVEL_START_DRAG_FIRE,
      BRUSH_MOVEING,
      BRUSH_CLICK,
      RESTART_GAME,
  };
  return all;
}

std::string Events::SendEvent(const std::string& eventId, const std::string& jsonString) {
  // A handle from a bridge that was replaced since (tests swap bridges) is obtained again.
  if (!eventClass || !eventClass->valid()) eventClass = HostClass::Find(kEventClass);
  // A failed lookup is not remembered: the handle stays empty, so the next request searches again.
  if (!eventClass) return {};
  // The order of the two arguments is part of the agreement with the platform side: id first, then
  // JSON text.
  return eventClass->CallStatic("SendEvent", {eventId, jsonString});
}
