// The catalogue of event names: bus events, analytics event ids and requests to the host's platform
// side share one set of names, each field holding exactly its own name. SendEvent hands a named
// request to the platform side; its answer comes back on the bus under the same name.
#pragma once

#include <string>
#include <vector>

// Gives senders, listeners and platform requests one compile-time spelling for each event name.
// The start-up names drive GameManager, which subscribes to them on the event bus, while SendEvent
// takes a name as the id of a platform request. The constants are C strings, so == between two of
// them compares addresses; compare the text instead. Adding a name takes two edits, the constant
// here and its entry in the list behind All(), kept in the same order. Several names are the
// beginning of others, so match the full text and not a prefix.
class Events {
 public:
  // GameManager sets bInitOk on this event and opens "PanelMain" if CONFIG_INIT_OK has already
  // come.
  static constexpr const char* INIT_OK = "INIT_OK";
  // The counterpart of INIT_OK: the two may come in either order, and the second one opens the
  // main menu.
  static constexpr const char* CONFIG_INIT_OK = "CONFIG_INIT_OK";
  static constexpr const char* CLICK_QUESTION_GRID_ITEM_SELECTED = "CLICK_QUESTION_GRID_ITEM_SELECTED";
  static constexpr const char* CLICK_ANSWER_GRID_ITEM = "CLICK_ANSWER_GRID_ITEM";
  static constexpr const char* CLICK_QUESTION_GRID_ITEM_WRONG = "CLICK_QUESTION_GRID_ITEM_WRONG";
  // Energy has a name for each direction of change, so a listener that follows both needs two
  // subscriptions.
  static constexpr const char* ENERGY_CHANGED_ADD = "ENERGY_CHANGED_ADD";
  static constexpr const char* ENERGY_CHANGED_REDUCE = "ENERGY_CHANGED_REDUCE";
  // Score, cash and level have one name each, which does not tell whether the value rose or fell.
  static constexpr const char* SCORE_CHANGED = "SCORE_CHANGED";
  static constexpr const char* CASH_CHANGED = "CASH_CHANGED";
  static constexpr const char* LEVEL_CHANGED = "LEVEL_CHANGED";
  static constexpr const char* SHOW_HINT_MESSAGE = "SHOW_HINT_MESSAGE";
  static constexpr const char* EVENT_ID_REWARD_MD = "EVENT_ID_REWARD_MD";
  static constexpr const char* EVENT_ID_REWARD_JOOMOB = "EVENT_ID_REWARD_JOOMOB";
  static constexpr const char* EVENT_ID_REWARD_GDT = "EVENT_ID_REWARD_GDT";
  // A name in its own right, and also the beginning of the three EVENT_ID_REWARD_ names above.
  static constexpr const char* EVENT_ID = "EVENT_ID";
  // The general name and the two with a suffix are separate events: subscribing to this one does
  // not bring in the others.
  static constexpr const char* EVENT_AD_BANNER_SHOW = "EVENT_AD_BANNER_SHOW";
  static constexpr const char* EVENT_AD_BANNER_SHOW_CSJ = "EVENT_AD_BANNER_SHOW_CSJ";
  static constexpr const char* EVENT_AD_BANNER_SHOW_GDT = "EVENT_AD_BANNER_SHOW_GDT";
  static constexpr const char* EVENT_AD_FULL_SHOW = "EVENT_AD_FULL_SHOW";
  static constexpr const char* EVENT_AD_FULL_SHOW_CSJ = "EVENT_AD_FULL_SHOW_CSJ";
  // A name ending in _COMPLETE is distinct from the show event it extends. Among the full-screen
  // names only the CSJ one has such a partner.
  static constexpr const char* EVENT_AD_FULL_SHOW_CSJ_COMPLETE = "EVENT_AD_FULL_SHOW_CSJ_COMPLETE";
  // Here both suffixed names have a _COMPLETE partner, but the general name has none.
  static constexpr const char* EVENT_AD_REWARD_SHOW = "EVENT_AD_REWARD_SHOW";
  static constexpr const char* EVENT_AD_REWARD_SHOW_CSJ = "EVENT_AD_REWARD_SHOW_CSJ";
  static constexpr const char* EVENT_AD_REWARD_SHOW_CSJ_COMPLETE = "EVENT_AD_REWARD_SHOW_CSJ_COMPLETE";
  static constexpr const char* EVENT_AD_REWARD_SHOW_GDT = "EVENT_AD_REWARD_SHOW_GDT";
  static constexpr const char* EVENT_AD_REWARD_SHOW_GDT_COMPLETE = "EVENT_AD_REWARD_SHOW_GDT_COMPLETE";
  static constexpr const char* EVENT_AD_INTERACTION_SHOW = "EVENT_AD_INTERACTION_SHOW";
  static constexpr const char* EVENT_AD_INTERACTION_SHOW_CSJ = "EVENT_AD_INTERACTION_SHOW_CSJ";
  static constexpr const char* EVENT_AD_INTERACTION_SHOW_GDT = "EVENT_AD_INTERACTION_SHOW_GDT";
  static constexpr const char* EVENT_UI_MAIN_CLICK_START_LETOGAME = "EVENT_UI_MAIN_CLICK_START_LETOGAME";
  static constexpr const char* EVENT_UI_MAIN_CLICK_START_CMGAME = "EVENT_UI_MAIN_CLICK_START_CMGAME";
  // STARTGAME is written as one word, so it is not the beginning of the START_LETOGAME and
  // START_CMGAME names.
  static constexpr const char* EVENT_UI_MAIN_CLICK_STARTGAME = "EVENT_UI_MAIN_CLICK_STARTGAME";
  static constexpr const char* EVENT_UI_MAIN_CLICK_TIXIAN = "EVENT_UI_MAIN_CLICK_TIXIAN";
  static constexpr const char* EVENT_UI_MAIN_CLICK_DUIHUAN = "EVENT_UI_MAIN_CLICK_DUIHUAN";
  static constexpr const char* EVENT_UI_MAIN_CLICK_UPGRADE = "EVENT_UI_MAIN_CLICK_UPGRADE";
  static constexpr const char* EVENT_UI_MAIN_CLICK_BAOXIANG = "EVENT_UI_MAIN_CLICK_BAOXIANG";
  static constexpr const char* EVENT_UI_MAIN_CLICK_SIGN = "EVENT_UI_MAIN_CLICK_SIGN";
  static constexpr const char* EVENT_UI_MAIN_CLICK_ADD_ENERGY = "EVENT_UI_MAIN_CLICK_ADD_ENERGY";
  static constexpr const char* EVENT_UI_MAIN_CLICK_SETTING = "EVENT_UI_MAIN_CLICK_SETTING";
  static constexpr const char* EVENT_UI_ENERGY_CLICK_GET = "EVENT_UI_ENERGY_CLICK_GET";
  static constexpr const char* EVENT_UI_ENERGY_CLICK_CLOSE = "EVENT_UI_ENERGY_CLICK_CLOSE";
  // Not to be confused with EVENT_UI_MAIN_CLICK_SIGN, where SIGN follows CLICK instead of coming
  // before it.
  static constexpr const char* EVENT_UI_SIGN_CLICK_GET = "EVENT_UI_SIGN_CLICK_GET";
  static constexpr const char* EVENT_UI_SIGN_CLICK_CLOSE = "EVENT_UI_SIGN_CLICK_CLOSE";
  static constexpr const char* EVENT_UI_TIXIAN_CLICK_GET = "EVENT_UI_TIXIAN_CLICK_GET";
  static constexpr const char* EVENT_UI_TIXIAN_CLICK_HELP = "EVENT_UI_TIXIAN_CLICK_HELP";
  static constexpr const char* EVENT_UI_GAME_CLICK_HINT = "EVENT_UI_GAME_CLICK_HINT";
  static constexpr const char* EVENT_UI_GAME_CLICK_HOME = "EVENT_UI_GAME_CLICK_HOME";
  static constexpr const char* EVENT_UI_GAME_QUIT_GAME = "EVENT_UI_GAME_QUIT_GAME";
  static constexpr const char* EVENT_UI_GAME_RESUME_GAME = "EVENT_UI_GAME_RESUME_GAME";
  static constexpr const char* EVENT_UI_LOGIN_CLICK_WX = "EVENT_UI_LOGIN_CLICK_WX";
  // Extends EVENT_UI_LOGIN_CLICK_WX, so a prefix test for that name would also catch this one.
  static constexpr const char* EVENT_UI_LOGIN_CLICK_WX_SUCC = "EVENT_UI_LOGIN_CLICK_WX_SUCC";
  static constexpr const char* EVENT_UI_WIN_OPEN = "EVENT_UI_WIN_OPEN";
  static constexpr const char* EVENT_UI_WIN_CLICK_DOUBLE = "EVENT_UI_WIN_CLICK_DOUBLE";
  static constexpr const char* EVENT_WX_LOGIN = "EVENT_WX_LOGIN";
  static constexpr const char* EVENT_WX_LOGIN_INFO = "EVENT_WX_LOGIN_INFO";
  static constexpr const char* EVENT_WX_PAY = "EVENT_WX_PAY";
  static constexpr const char* EVENT_WX_IS_SETUP = "EVENT_WX_IS_SETUP";
  // GET stands before WX here, so a filter on "EVENT_WX_" leaves this name out.
  static constexpr const char* EVENT_GET_WX_APPID = "EVENT_GET_WX_APPID";
  static constexpr const char* EVENT_WX_APP_OPEN_MINIAPP = "EVENT_WX_APP_OPEN_MINIAPP";
  // Also the beginning of EVENT_WX_APP_OPEN_MINIAPP; only the full text tells the two apart.
  static constexpr const char* EVENT_WX_APP_OPEN = "EVENT_WX_APP_OPEN";
  static constexpr const char* EVENT_SIGN_TODAY = "EVENT_SIGN_TODAY";
  // From here on the names lack the "EVENT_" start, like the first ones in the catalogue, so that
  // prefix cannot serve to recognise an event.
  static constexpr const char* AGREE_PRIVACY = "AGREE_PRIVACY";
  static constexpr const char* LEVEL_START_DRAG_FIRE = "LEVEL_START_DRAG_FIRE";
  // The text matches the field letter for letter, MOVEING included; a listener using another
  // spelling hears nothing.
  static constexpr const char* BRUSH_MOVEING = "BRUSH_MOVEING";
  static constexpr const char* BRUSH_CLICK = "BRUSH_CLICK";
  static constexpr const char* RESTART_GAME = "RESTART_GAME";

  /// Every name of the catalogue, in catalogue order.
  static const std::vector<const char*>& All();

  /// Hands the request `eventId` with its JSON text to the platform side (the static "SendEvent" of
  /// "com.nativecall.Event", event id first) and returns what the platform side returns; the class
  /// handle is obtained on first use and kept. "" when the platform side lacks the class.
  static std::string SendEvent(const std::string& eventId, const std::string& jsonString);
};
