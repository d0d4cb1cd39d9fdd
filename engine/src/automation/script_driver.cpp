/*
 * Plays a text script against the running engine, one command a line: fingers, keys, typing and
 * tilt go in, engine frames are advanced, and expectations are checked against the scene and
 * services. RunScript and RunLines pass each line to Run, which picks a built-in command first and
 * then one registered with AddCommand. Targets are turned into nodes by FindTarget, and taps,
 * presses, drags and arcs pass through Aim before a finger goes down. A failed line leaves its
 * message in error_ through Fail and ends the run. The log, sound and vibration marks carry state
 * between lines, and finished_ ends a run early with success.
 */
#include "engine/automation/script_driver.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <utility>

#include "engine/automation/readability_check.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/hit_test.h"
#include "engine/input/input_system.h"
#include "engine/render/renderer.h"
#include "engine/services/device.h"
#include "engine/services/http_client.h"
#include "engine/services/key_value_store.h"
#include "engine/services/sound.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// Splits off the first word; `rest` keeps everything after the following spaces.
std::string NextWord(std::string& rest) {
  // A string of blanks only gives an empty word and an empty rest, which the callers' loops and
  // checks take as the end of the arguments.
  size_t start = rest.find_first_not_of(" \t");
  if (start == std::string::npos) {
    rest.clear();
    return {};
  }
  size_t end = rest.find_first_of(" \t", start);
  std::string word = rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
  rest = end == std::string::npos ? std::string() : rest.substr(end);
  size_t keep = rest.find_first_not_of(" \t");
  rest = keep == std::string::npos ? std::string() : rest.substr(keep);
  return word;
}

// The whole string has to be a number: "1.5x" fails because strtof stops at the x. The isfinite
// test turns away "nan", "inf" and values too large for a float. `out` may be written even when
// the result is false.
bool ParseFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

// Accepts whole numbers in any float notation, so "3.0" and "1e3" pass and "2.5" does not. The
// upper bound is exclusive because 2147483647 has no exact float: it rounds up to 2147483648,
// which no longer fits an int and would make the cast undefined.
bool ParseInt(const std::string& s, int& out) {
  float f = 0;
  if (!ParseFloat(s, f) || f != std::floor(f) || f < -2147483648.0f || f >= 2147483648.0f) return false;
  out = static_cast<int>(f);
  return true;
}

// A node that the pointer can reach: active, and a hit-testable graphic on it or below it.
bool IsHitTestable(const Node* n) {
  for (const DrawItem& item : CollectDrawOrder()) {
    if (!item.blocksRaycasts || !item.graphic->raycastTarget) continue;
    const Node* g = item.graphic->node();
    if (g == n || g->IsChildOf(n)) return true;
  }
  return false;
}

// Several buttons may bind the same handler, for instance in stacked dialogs; the first one that
// is enabled, interactable and hit-testable is taken, and null is returned when none is.
Button* FindBoundButton(Node* within, const std::string& handler) {
  for (Button* b : within->GetComponentsInChildren<Button>(false)) {
    if (!b->isActiveAndEnabled() || !b->interactable) continue;
    if (b->onClick.BindsMethod(handler) && IsHitTestable(b->node())) return b;
  }
  return nullptr;
}

// Full paths from each scene's root win over the looser search by name. In the second pass
// "Panel/Buttons/Ok" splits into "Panel" and "Buttons/Ok". Only one start node is tried per scene,
// so if it lacks the rest of the path the search moves on to the next scene.
Node* FindInScenes(const std::string& path) {
  for (auto& s : Engine::Get().scenes().scenes())
    if (Node* n = s->root()->Find(path)) return n;
  // A path may also start at a panel (or any node) found by name anywhere.
  std::string first = path.substr(0, path.find('/'));
  // Without a slash `first` is the whole path, and substr(size + 1) would throw; the size test
  // gives an empty rest instead.
  std::string rest = path.size() > first.size() ? path.substr(first.size() + 1) : std::string();
  for (auto& s : Engine::Get().scenes().scenes()) {
    Node* start = s->root()->FindDeep(first, true);
    if (!start) continue;
    if (rest.empty()) return start;
    if (Node* n = start->Find(rest)) return n;
  }
  return nullptr;
}

// A label is shown when it is in the draw order (active, enabled) and not fully transparent.
bool IsShown(const Graphic* g, const std::vector<DrawItem>& order) {
  for (const DrawItem& item : order)
    if (item.graphic == g) return item.alpha * g->color.a > 0;
  return false;
}

// The text a node shows: its own Text or input field, else the first shown Text below it that
// equals `want`. A matching label that is hidden is named in `found`.
bool ShowsText(Node* n, const std::string& want, std::string& found) {
  // One draw order serves every label checked in this call. `consider` also gathers the failure
  // text on the way: the first shown text goes into `found`, and the path of the first hidden
  // match into `hidden`.
  const std::vector<DrawItem> order = CollectDrawOrder();
  std::string hidden;
  auto consider = [&](const std::string& text, bool shown, const Node* at) {
    if (text == want && shown) return true;
    if (text == want && hidden.empty()) hidden = at->Path();
    if (found.empty() && shown) found = text;
    return false;
  };
  if (auto* t = n->GetComponent<Text>(); t && consider(t->text, IsShown(t, order), n)) return true;
  // An input field is not looked up in the draw order as labels are; being active in the hierarchy
  // counts as shown.
  if (auto* f = n->GetComponent<InputField>(); f && consider(f->text, n->activeInHierarchy(), n)) return true;
  for (Text* t : n->GetComponentsInChildren<Text>(true))
    if (consider(t->text, IsShown(t, order), t->node())) return true;
  // From here `found` is a message part and no longer the bare text, for example "Hello" in quotes
  // followed by the hidden label's path. With no shown text it is an empty pair of quotes.
  found = "\"" + found + "\"";
  if (!hidden.empty()) found += "; the label " + hidden + " with that text is hidden";
  return false;
}

// Built on first use, so commands can be registered from static initialisers in any order, and not
// destroyed, so it stays valid while other statics are torn down at exit.
std::map<std::string, ScriptDriver::Command>& AddedCommands() {
  static auto* commands = new std::map<std::string, ScriptDriver::Command>;
  return *commands;
}

}  // namespace

// The table is shared by all drivers, and a second registration of a name replaces the first. Run
// tries its built-in commands before this table, so a command named "tap" would not be reached. A
// new expectation is registered under its two words, such as "expect score".
void ScriptDriver::AddCommand(const std::string& name, Command command) {
  AddedCommands()[name] = std::move(command);
}

// `found` tells an unknown name from a command that ran and failed; the caller words the message
// for an unknown name itself.
bool ScriptDriver::RunAdded(const std::string& name, const std::string& args, bool& found) {
  auto it = AddedCommands().find(name);
  found = it != AddedCommands().end();
  if (!found) return false;
  // An added command may run lines and scripts of its own; its failure is reported on this line.
  std::string line = line_, script = scriptName_;
  int number = lineNumber_;
  std::string why;
  bool ok = it->second(*this, args, why);
  // Put back before Fail, which builds its prefix from these three. finished_ is not restored: if
  // a nested script meets "expect quit", the outer run ends after this line too.
  line_ = line;
  scriptName_ = script;
  lineNumber_ = number;
  return ok ? true : Fail(why);
}

// Expectations look only at what happens after the driver was made. The log mark stays here for
// good, while the sound and vibration marks move on with each check of their kind.
ScriptDriver::ScriptDriver(Engine& engine) : engine_(engine) {
  logMark_ = Log::Count();
  soundMark_ = engine_.Get<SoundSystem>().Mark();
  vibrationMark_ = engine_.Get<Device>().vibrateCount();
}

// Returns false in every case, so a command can end with "return Fail(...)". The message reads
// like "menu.txt:12: tap Menu/Ok" with the reason indented on the next line. A later failure
// replaces an earlier one.
bool ScriptDriver::Fail(const std::string& what) {
  error_ = scriptName_ + ":" + std::to_string(lineNumber_) + ": " + line_ + "\n  " + what;
  return false;
}

namespace {
constexpr int kNetworkWaitPerFrameMs = 5;
// Longest engine time one line may advance: a script that asks for more is wrong, not patient.
constexpr float kMaxStepSeconds = 3600;
// 3600 * 60 = 216000, a figure also written out in the error message of "frames"; change them
// together.
constexpr int kMaxStepFrames = static_cast<int>(kMaxStepSeconds * 60);
// Longest time in the background: ten years keeps every stored time in range.
constexpr float kMaxResumeSeconds = 10 * 365 * 24 * 3600.0f;
}  // namespace

// The time is rounded to whole fixed steps, so less than half a step advances nothing. A quit
// request ends the loop early and still counts as success, which lets a following "expect quit"
// check it.
bool ScriptDriver::Step(float seconds) {
  int frames = std::max(0, static_cast<int>(std::lround(seconds / kFixedStep)));
  HttpClient& http = engine_.Get<HttpClient>();
  for (int i = 0; i < frames && !engine_.quitRequested(); ++i) {
    // Script time runs faster than the network: while requests are in flight, each frame waits a
    // little real time for them, so a script can talk to a server on this machine.
    if (http.pending() > 0) http.Poll(kNetworkWaitPerFrameMs);
    engine_.Step(kFixedStep);
  }
  return true;
}

// Takes the middle of the rectangle, not the node's origin, and sends it through the node's
// transform, so an off-centre pivot, rotation or scale is accounted for.
Vec2 ScriptDriver::CenterOnScreen(const Node* node) {
  Rect r = node->LocalRect();
  return WorldToScreen(node->TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0}));
}

// Measured in reference pixels, not window pixels, with the edges included.
bool ScriptDriver::OnScreen(Vec2 p) {
  return p.x >= 0 && p.y >= 0 && p.x <= kReferenceWidth && p.y <= kReferenceHeight;
}

std::string ScriptDriver::PointText(Vec2 p) {
  std::ostringstream os;
  os << "(" << std::lround(p.x) << ", " << std::lround(p.y) << ")";
  return os.str();
}

// All faults go into one message, indented as Fail indents its reason, so one run lists everything
// there is to correct.
bool ScriptDriver::CheckReadable() {
  std::vector<std::string> faults = FindReadabilityFaults();
  if (faults.empty()) return true;
  std::string all;
  for (const std::string& f : faults) all += (all.empty() ? "" : "\n  ") + f;
  return Fail(all);
}

// The topmost element at the point has to be the target or something inside it: a label on a
// button is fine, a dialog above it or a panel around it is not. This reflects the screen before
// the press. `point` is set even when the check fails.
bool ScriptDriver::Aim(const Node* target, Vec2 offset, Vec2& point) {
  point = CenterOnScreen(target) + offset;
  const std::string where = target->Path() + " at " + PointText(point);
  if (!OnScreen(point)) return Fail(where + " is off the screen");
  const Node* hit = HitTest(point);
  if (!hit) return Fail(where + " takes no hit: nothing there is hit-testable");
  if (hit != target && !hit->IsChildOf(target))
    return Fail(where + " is covered: the hit goes to " + hit->Path());
  return true;
}

// Three forms are understood: "Menu/Ok" is a path, "@OnClose" is a button bound to that handler in
// any scene, and "Menu@OnClose" limits the search to Menu. The forms with a handler find only
// buttons that can be pressed now; a plain path also finds nodes that cannot.
Node* ScriptDriver::FindTarget(const std::string& target) const {
  size_t at = target.find('@');
  if (at == std::string::npos) return FindInScenes(target);
  std::string handler = target.substr(at + 1);
  if (at > 0) {
    Node* within = FindInScenes(target.substr(0, at));
    Button* b = within ? FindBoundButton(within, handler) : nullptr;
    return b ? b->node() : nullptr;
  }
  for (auto& s : Engine::Get().scenes().scenes())
    if (Button* b = FindBoundButton(s->root(), handler)) return b->node();
  return nullptr;
}

// When this returns null the error is already recorded, so callers just return false.
Node* ScriptDriver::Require(const std::string& target) {
  if (target.empty()) {
    Fail("missing target");
    return nullptr;
  }
  Node* n = FindTarget(target);
  if (!n) Fail("target not found: " + target);
  return n;
}

// The raw line is stored first so that error messages quote it as written. Only a '#' as the first
// visible character makes a comment; later ones belong to the arguments.
bool ScriptDriver::Run(const std::string& rawLine) {
  line_ = rawLine;
  std::string rest = rawLine;
  if (size_t hash = rest.find_first_not_of(" \t"); hash == std::string::npos || rest[hash] == '#')
    return true;
  while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ')) rest.pop_back();
  // Trailing spaces are cut by now, so an expected or typed text cannot end in one. Spaces inside
  // the remaining arguments are kept.
  std::string cmd = NextWord(rest);
  InputSystem& input = engine_.Get<InputSystem>();

  if (cmd == "wait") {
    float s = 0;
    if (!ParseFloat(rest, s) || s < 0 || s > kMaxStepSeconds) return Fail("wait needs SECONDS (0 to 3600)");
    return Step(s);
  }
  if (cmd == "frames") {
    int n = 0;
    if (!ParseInt(rest, n) || n < 0 || n > kMaxStepFrames) return Fail("frames needs N (0 to 216000)");
    // Goes straight to the engine, without the wait for pending requests that this driver's own
    // Step adds; "wait" is the command for talking to a server.
    engine_.StepFrames(n);
    return true;
  }
  if (cmd == "tap") {
    Node* n = Require(rest);
    Vec2 p;
    if (!n || !Aim(n, {0, 0}, p)) return false;
    // Press and release each get a frame of their own, so the widgets see the finger down before
    // it goes up.
    input.PressFinger(0, p);
    engine_.Step();
    input.ReleaseFinger(0);
    engine_.Step();
    return true;
  }
  if (cmd == "press") {
    // press TARGET [FINGER] or press TARGET DX DY [FINGER]
    std::string target = NextWord(rest);
    std::vector<float> numbers;
    for (std::string w = NextWord(rest); !w.empty(); w = NextWord(rest)) {
      float v = 0;
      if (!ParseFloat(w, v) || numbers.size() == 3) return Fail("press TARGET [DX DY] [FINGER]");
      numbers.push_back(v);
    }
    Vec2 offset;
    // The count of numbers decides their meaning: "press Knob 2" uses finger 2, "press Knob 10 -5"
    // shifts the point, and "press Knob 10 -5 1" does both. The finger is always the last one.
    if (numbers.size() >= 2) offset = {numbers[0], numbers[1]};
    int finger = 0;
    if (numbers.size() == 1 || numbers.size() == 3) {
      float f = numbers.back();
      if (f != std::floor(f) || f < 0 || f >= 2147483648.0f) return Fail("press TARGET [DX DY] [FINGER]");
      finger = static_cast<int>(f);
    }
    Node* n = Require(target);
    Vec2 p;
    if (!n || !Aim(n, offset, p)) return false;
    // The finger stays down after this line, so "move" and "release" lines can follow with the
    // same finger number.
    input.PressFinger(finger, p);
    engine_.Step();
    return true;
  }
  if (cmd == "release") {
    int finger = 0;
    if (!rest.empty() && !ParseInt(rest, finger)) return Fail("release [FINGER]");
    input.ReleaseFinger(finger);
    engine_.Step();
    return true;
  }
  if (cmd == "move") {
    float x = 0, y = 0;
    int finger = 0;
    std::string xs = NextWord(rest), ys = NextWord(rest);
    if (!ParseFloat(xs, x) || !ParseFloat(ys, y) || (!rest.empty() && !ParseInt(rest, finger)))
      return Fail("move X Y [FINGER]");
    if (!OnScreen({x, y})) return Fail(PointText({x, y}) + " is off the screen");
    // The finger jumps to the point in a single frame; "drag" is the command that spreads a
    // movement out.
    input.MoveFinger(finger, {x, y});
    engine_.Step();
    return true;
  }
  if (cmd == "drag") {
    // drag FROM TO [SECONDS] [hold SECONDS]
    std::string from = NextWord(rest), to = NextWord(rest);
    float seconds = 0.3f, hold = 0;
    // Both parts are optional and independent: "drag A B hold 1" keeps the default 0.3 seconds,
    // and "drag A B 0.5 hold 1" sets both. The order is fixed, and leftover words are an error.
    std::string word = NextWord(rest);
    if (!word.empty() && word != "hold") {
      if (!ParseFloat(word, seconds) || seconds < 0 || seconds > kMaxStepSeconds)
        return Fail("drag TARGET TARGET [SECONDS] [hold SECONDS] (each 0 to 3600)");
      word = NextWord(rest);
    }
    if (word == "hold") {
      if (!ParseFloat(NextWord(rest), hold) || hold < 0 || hold > kMaxStepSeconds)
        return Fail("drag TARGET TARGET [SECONDS] [hold SECONDS] (each 0 to 3600)");
    } else if (!word.empty()) {
      return Fail("drag TARGET TARGET [SECONDS] [hold SECONDS]");
    }
    if (!rest.empty()) return Fail("drag TARGET TARGET [SECONDS] [hold SECONDS]");
    Node* a = Require(from);
    Vec2 p0;
    if (!a || !Aim(a, {0, 0}, p0)) return false;
    Node* b = Require(to);
    if (!b) return false;
    // The end only has to be on the screen, not hit-testable, unlike the start. It is worked out
    // before the press, so a target that moves during the drag is not followed.
    Vec2 p1 = CenterOnScreen(b);
    if (!OnScreen(p1)) return Fail(to + " is off the screen at " + PointText(p1));
    // At least two moves are made, so even "drag A B 0" passes through the halfway point before
    // reaching the end.
    int steps = std::max(2, static_cast<int>(std::lround(seconds / kFixedStep)));
    input.PressFinger(0, p0);
    engine_.Step();
    Step(hold);
    for (int i = 1; i <= steps; ++i) {
      float t = static_cast<float>(i) / steps;
      // Each point is computed from the start, not from the previous point, so rounding errors do
      // not add up.
      input.MoveFinger(0, p0 + (p1 - p0) * t);
      engine_.Step();
    }
    input.ReleaseFinger(0);
    engine_.Step();
    return true;
  }
  if (cmd == "arc") {
    // arc TARGET AROUND DEGREES [SECONDS]: a finger pressed on TARGET turns around AROUND's centre
    std::string target = NextWord(rest), around = NextWord(rest);
    float degrees = 0, seconds = 0.5f;
    if (!ParseFloat(NextWord(rest), degrees) ||
        (!rest.empty() && (!ParseFloat(rest, seconds) || seconds < 0 || seconds > kMaxStepSeconds)))
      return Fail("arc TARGET AROUND DEGREES [SECONDS]");
    Node* a = Require(target);
    Vec2 p0;
    if (!a || !Aim(a, {0, 0}, p0)) return false;
    Node* c = Require(around);
    if (!c) return false;
    const Vec2 centre = CenterOnScreen(c);
    // The arm from the centre to the pressed point is what turns. With y growing upwards, positive
    // degrees go counterclockwise: an arm of (100, 0) turned by 90 becomes (0, 100).
    const Vec2 arm = p0 - centre;
    const float radians = degrees * 3.14159265f / 180.0f;
    int steps = std::max(2, static_cast<int>(std::lround(seconds / kFixedStep)));
    // The whole path is worked out and checked before the press, so an arc that leaves the screen
    // fails without a finger left down. A straight drag needs no such check, since the line
    // between two points on the screen stays on it.
    std::vector<Vec2> path;
    for (int i = 1; i <= steps; ++i) {
      float angle = radians * static_cast<float>(i) / steps;
      float cs = std::cos(angle), sn = std::sin(angle);
      Vec2 p = centre + Vec2{arm.x * cs - arm.y * sn, arm.x * sn + arm.y * cs};
      if (!OnScreen(p)) return Fail("the arc leaves the screen at " + PointText(p));
      path.push_back(p);
    }
    input.PressFinger(0, p0);
    engine_.Step();
    for (Vec2 p : path) {
      input.MoveFinger(0, p);
      engine_.Step();
    }
    input.ReleaseFinger(0);
    engine_.Step();
    return true;
  }
  if (cmd == "type") {
    std::string target = NextWord(rest);
    Node* n = Require(target);
    if (!n) return false;
    auto* field = n->GetComponent<InputField>();
    if (!field) return Fail("not an input field: " + target);
    // The rest of the line goes to the field directly, spaces included. No finger is involved and
    // Aim is not asked, so a covered field can be typed into as well.
    field->SetTextFromTyping(rest);
    engine_.Step();
    return true;
  }
  if (cmd == "key") {
    if (rest != "back") return Fail("unknown key: " + rest);
    input.PressBack();
    engine_.Step();
    return true;
  }
  if (cmd == "tilt") {
    float x = 0, y = 0, z = 0;
    std::string xs = NextWord(rest), ys = NextWord(rest), zs = NextWord(rest);
    if (!ParseFloat(xs, x) || !ParseFloat(ys, y) || !ParseFloat(zs, z)) return Fail("tilt X Y Z");
    input.SetAcceleration({x, y, z});
    engine_.Step();
    return true;
  }
  if (cmd == "shake") {
    input.Shake();
    engine_.Step();
    engine_.Step();
    return true;
  }
  if (cmd == "pause") {
    engine_.SetPaused(true);
    engine_.Step();
    return true;
  }
  if (cmd == "resume") {
    float s = 0;
    if (!ParseFloat(rest, s) || s < 0 || s > kMaxResumeSeconds)
      return Fail("resume SECONDS (0 to ten years)");
    // The clock moves before the engine wakes, so code that runs on resuming already sees the time
    // that passed. No frames are played for it: "resume 86400" is a day away followed by one
    // frame.
    WallClock::Advance(s);
    engine_.SetPaused(false);
    engine_.Step();
    return true;
  }
  if (cmd == "screenshot") {
    if (rest.empty()) return Fail("screenshot FILE");
    std::filesystem::path p(rest);
    // A relative name is placed under screenshotDir; an absolute one is used as it stands.
    if (p.is_relative()) p = std::filesystem::path(screenshotDir) / p;
    std::error_code ec;
    // An error here is not looked at, because a folder that is still missing shows up as the
    // failed write on the next line.
    std::filesystem::create_directories(p.parent_path(), ec);
    if (!engine_.Get<Renderer>().SaveScreenshot(p.string())) return Fail("could not write " + p.string());
    screenshots_.push_back(p.string());
    // With checkReadability set, every screenshot is also a readability check. The picture is
    // already written and listed by then, so it is there to look at when the check fails.
    return !checkReadability || CheckReadable();
  }
  if (cmd == "expect") {
    std::string what = NextWord(rest);
    if (what == "active" || what == "inactive") {
      // A node that is not found satisfies "inactive". For a target with a handler that includes a
      // button which exists but cannot be pressed now.
      Node* n = rest.empty() ? nullptr : FindTarget(rest);
      bool active = n && n->activeInHierarchy();
      if (what == "active" && !n) return Fail("target not found: " + rest);
      if (active != (what == "active")) return Fail(rest + " is " + (active ? "active" : "inactive"));
      return true;
    }
    if (what == "text") {
      std::string target = NextWord(rest);
      Node* n = Require(target);
      if (!n) return false;
      std::string found;
      if (!ShowsText(n, rest, found)) return Fail("shows " + found);
      return true;
    }
    if (what == "store") {
      std::string key = NextWord(rest);
      std::optional<std::string> stored = engine_.Get<KeyValueStore>().ValueText(key);
      bool present = stored.has_value();
      std::string value = stored.value_or("");
      // "absent" is a reserved word here, so a stored value with exactly that text cannot be
      // expected.
      if (rest == "absent") return present ? Fail(key + " = " + value) : true;
      if (!present) return Fail(key + " is absent");
      if (value != rest) return Fail(key + " = " + value);
      return true;
    }
    if (what == "log") {
      // The mark does not move, so one log line can satisfy several expectations, in any order.
      if (!Log::ContainsSince(logMark_, rest)) return Fail("no log line contains \"" + rest + "\"");
      return true;
    }
    if (what == "sound") {
      SoundSystem& sound = engine_.Get<SoundSystem>();
      auto played = sound.PlayedSince(soundMark_);
      // The mark moves whether or not the name matches, so each check covers only the sounds since
      // the previous one. Two sounds played by the same tap cannot be confirmed by two lines in a
      // row.
      soundMark_ = sound.Mark();
      for (auto& p : played)
        if (p.name == rest) return true;
      std::string names;
      for (auto& p : played) names += (names.empty() ? "" : ", ") + p.name;
      return Fail("played: " + (names.empty() ? std::string("nothing") : names));
    }
    if (what == "vibrations") {
      int want = 0;
      if (!ParseInt(rest, want) || want < 0) return Fail("expect vibrations N");
      int now = engine_.Get<Device>().vibrateCount();
      // Reads the old mark and moves it in one go: with the mark at 3 and the count at 5 this
      // gives 2, and the next check starts from 5.
      int since = now - std::exchange(vibrationMark_, now);
      if (since != want) return Fail("vibrated " + std::to_string(since) + " times");
      return true;
    }
    if (what == "readable") return CheckReadable();
    if (what == "quit") {
      if (!engine_.quitRequested()) return Fail("the game is still running");
      // Ends the run with success; the lines after this one are not run.
      finished_ = true;
      return true;
    }
    bool found = false;
    bool ok = RunAdded("expect " + what, rest, found);
    return found ? ok : Fail("unknown expectation: " + what);
  }
  bool found = false;
  bool ok = RunAdded(cmd, rest, found);
  return found ? ok : Fail("unknown command: " + cmd);
}

// Only a nonzero exit code counts as a failure; after an ordinary quit the script goes on. The
// callers ask this only after a line that succeeded, so a failed line keeps its own message.
bool ScriptDriver::Stopped() {
  if (engine_.exitCode() == 0) return false;
  Fail("the game stopped: " + engine_.exitMessage());
  return true;
}

bool ScriptDriver::RunScript(std::istream& script, const std::string& name) {
  scriptName_ = name;
  lineNumber_ = 0;
  std::string line;
  while (std::getline(script, line)) {
    ++lineNumber_;
    if (!Run(line) || Stopped()) return false;
    if (finished_) return true;
  }
  return true;
}

bool ScriptDriver::RunFile(const std::string& path) {
  if (path == "-") return RunScript(std::cin, "stdin");
  std::ifstream in(path);
  if (!in) {
    // Set directly and not through Fail, since no line has been read that the message could name.
    error_ = "cannot read script " + path;
    return false;
  }
  return RunScript(in, path);
}

// Neither the script name nor the line number is reset, so numbering goes on across calls: two
// calls of three lines each count 1 to 6 on a new driver. When an added command calls this,
// RunAdded puts the outer number back.
bool ScriptDriver::RunLines(const std::vector<std::string>& lines) {
  for (const auto& l : lines) {
    ++lineNumber_;
    if (!Run(l) || Stopped()) return false;
    if (finished_) return true;
  }
  return true;
}

}  // namespace engine
