// The script command that chooses what the desktop's next ads do: "ad OUTCOME [SECONDS]".
#include <sstream>
#include <string>

#include "ads/DesktopAdStage.h"
#include "engine/automation/script_driver.h"

namespace {

bool AdScriptCommand(engine::ScriptDriver&, const std::string& args, std::string& why) {
  std::istringstream in(args);
  std::string outcomeText;
  DesktopAdStage::Outcome outcome{};
  if (!(in >> outcomeText) || !DesktopAdStage::ParseOutcome(outcomeText, outcome)) {
    why = "ad complete|skip|fail|none [SECONDS]";
    return false;
  }
  // Starting from the current value lets "ad skip" change the outcome and keep the seconds set
  // earlier.
  float seconds = DesktopAdStage::next.seconds;
  // Skipping blanks first tells a missing number from a bad one: "ad skip" passes, "ad skip x" and
  // "ad skip 601" are refused.
  if (!(in >> std::ws).eof() && (!(in >> seconds) || !(seconds >= 0 && seconds <= 600))) {
    why = "ad: SECONDS is a number from 0 to 600";
    return false;
  }
  // Assigned only after both parts parse, so a refused command leaves next unchanged.
  DesktopAdStage::next = {outcome, seconds};
  return true;
}

const bool adScriptCommandAdded = [] {
  engine::ScriptDriver::AddCommand("ad", AdScriptCommand);
  return true;
}();

}  // namespace
