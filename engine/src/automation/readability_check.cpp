#include "engine/automation/readability_check.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/node.h"
#include "engine/input/hit_test.h"
#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"
#include "engine/services/utf8.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

struct Frame {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // top row first
  bool Read(SDL_Surface* s) {
    if (!s) return false;
    width = s->w;
    height = s->h;
    rgb.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        Uint32 px = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        Uint8 r, g, b, a;
        SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
        uint8_t* out = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        out[0] = r;
        out[1] = g;
        out[2] = b;
      }
    return true;
  }
  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

float Linear(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

float Luminance(const float c[3]) {
  return 0.2126f * Linear(c[0]) + 0.7152f * Linear(c[1]) + 0.0722f * Linear(c[2]);
}

// The screen rectangle (reference pixels) around a node's rectangle.
Rect ScreenBounds(const Node* n) {
  Vec3 corners[4];
  n->WorldCorners(corners);
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Vec3& c : corners) {
    Vec2 s = WorldToScreen(c);
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

std::string Round1(float v) {
  std::ostringstream os;
  os.precision(2);
  os << std::fixed << v;
  return os.str();
}

std::string Hex(const float c[3]) {
  static const char* kDigits = "0123456789ABCDEF";
  std::string out = "#";
  for (int i = 0; i < 3; ++i) {
    int v = std::clamp(static_cast<int>(std::lround(c[i] * 255)), 0, 255);
    out += kDigits[v / 16];
    out += kDigits[v % 16];
  }
  return out;
}

bool IsControl(const Node* n) {
  auto* s = n->GetComponent<Selectable>();
  return s && s->isActiveAndEnabled() && s->IsInteractable();
}

// The screen box of a label's laid-out text within its rectangle (by its alignment).
Rect TextBox(Text* t) {
  const Rect r = t->node()->LocalRect();
  const TextLayout& layout = t->layout();
  const float w = std::min(r.width, layout.width), h = std::min(r.height, layout.height);
  const int a = static_cast<int>(t->alignment);
  const float x = r.x + (r.width - w) * (a % 3) / 2.0f;
  const float y = r.y + (r.height - h) * (2 - a / 3) / 2.0f;  // rows: upper, middle, lower
  const Node* n = t->node();
  Vec2 p0 = WorldToScreen(n->TransformPoint({x, y, 0})),
       p1 = WorldToScreen(n->TransformPoint({x + w, y + h, 0}));
  return {std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
}

// The centre of a control's rectangle, on the screen.
Vec2 CentreOf(const Node* n) {
  Rect r = n->LocalRect();
  return WorldToScreen(n->TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0}));
}

// A control the player can reach: the topmost element at its centre is the control or inside it
// (one covered by a panel or a dialog above is not looked at).
bool IsReachable(const std::vector<DrawItem>& order, const Node* control) {
  const Node* hit = HitTest(order, CentreOf(control));
  return hit && (hit == control || hit->IsChildOf(control));
}

// Something outside `control` is drawn over the point after draw item `index` (a toast, a dimmer).
bool IsDrawnOver(const std::vector<DrawItem>& order, size_t index, const Node* control, Vec2 p) {
  for (size_t j = index + 1; j < order.size(); ++j) {
    const Node* n = order[j].graphic->node();
    if (n == control || n->IsChildOf(control)) continue;
    if (order[j].alpha * order[j].graphic->color.a <= 0.05f) continue;
    if (order[j].clipped && !order[j].clip.Contains(p)) continue;
    if (ScreenBounds(n).Contains(p)) return true;
  }
  return false;
}

// A label is a control's when a pressable, reachable control holds it and nothing else is drawn
// over the label.
bool IsControlLabel(const std::vector<DrawItem>& order, size_t index, Text* t) {
  for (const Node* n = t->node(); n; n = n->parent())
    if (IsControl(n)) {
      const Rect box = TextBox(t);
      return IsReachable(order, n) &&
             !IsDrawnOver(order, index, n, {box.x + box.width / 2, box.y + box.height / 2});
    }
  return false;
}

// A backdrop (a shadow or outline copy) is a label with the same text drawn again above it nearby.
bool IsBackdrop(const std::vector<DrawItem>& order, size_t index) {
  const Text* t = static_cast<const Text*>(order[index].graphic);
  const Vec2 at = WorldToScreen(t->node()->WorldPosition());
  for (size_t j = index + 1; j < order.size(); ++j) {
    const Text* other = dynamic_cast<const Text*>(order[j].graphic);
    if (!other || other->text != t->text) continue;
    const Vec2 p = WorldToScreen(other->node()->WorldPosition());
    if (std::fabs(p.x - at.x) < 8 && std::fabs(p.y - at.y) < 8) return true;
  }
  return false;
}

bool IsClosingMark(char32_t c) {
  static constexpr char32_t kMarks[] = U"，。、；：？！）》」』】〉”’…—";
  for (char32_t k : kMarks)
    if (k && k == c) return true;
  return false;
}

bool IsWideChar(char32_t c) { return c >= 0x2E80; }

void CheckLineBreaks(Text* t, std::vector<std::string>& faults) {
  if (t->horizontalOverflow != HorizontalWrapMode::Wrap) return;
  const TextLayout& layout = t->layout();
  if (layout.lines.size() < 2) return;
  std::vector<std::u32string> lines;
  for (const TextLine& line : layout.lines) {
    std::string s;
    for (const PlacedRun& run : line.runs) s += run.utf8;
    lines.push_back(utf8::Decode(s));
  }
  for (size_t i = 1; i < lines.size(); ++i)
    if (!lines[i].empty() && IsClosingMark(lines[i][0]))
      faults.push_back(t->node()->Path() + ": line " + std::to_string(i + 1) + " starts with \"" +
                       utf8::Encode(lines[i].substr(0, 1)) + "\"");
  // A paragraph's last line holding a single character (closing marks aside) while the line above
  // it could have given one more.
  const std::u32string& last = lines.back();
  const std::u32string& above = lines[lines.size() - 2];
  int chars = 0;
  for (char32_t c : last) chars += (c != ' ' && !IsClosingMark(c)) ? 1 : 0;
  const bool sameParagraph = t->text.empty() || t->text.back() != '\n';
  if (sameParagraph && chars == 1 && !last.empty() && IsWideChar(last[0]) && above.size() >= 3 &&
      t->text.find('\n') == std::string::npos)
    faults.push_back(t->node()->Path() + ": \"" + utf8::Encode(last) + "\" is alone on the last line");
}

}  // namespace

float ContrastRatio(const float a[3], const float b[3]) {
  float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::vector<std::string> FindReadabilityFaults(const ReadabilityDef& def) {
  std::vector<std::string> faults;
  const std::vector<DrawItem> order = CollectDrawOrder();
  const Rect screen{0, 0, kReferenceWidth, kReferenceHeight};

  // Controls inside the screen (the part a scroll view shows).
  for (const DrawItem& item : order) {
    const Node* n = item.graphic->node();
    if (!item.blocksRaycasts || !item.graphic->raycastTarget || !IsControl(n)) continue;
    Rect r = ScreenBounds(n);
    // Covered controls are left out, unless the part sticking out is what shows.
    if (Intersect(r, screen).width > 0 && Intersect(r, screen).height > 0 && !IsReachable(order, n) &&
        screen.Contains(CentreOf(n)))
      continue;
    if (item.clipped) r = Intersect(r, item.clip);
    if (r.width <= 0 || r.height <= 0) continue;
    const float out =
        std::max({-r.x, -r.y, r.x + r.width - kReferenceWidth, r.y + r.height - kReferenceHeight});
    if (out > def.maxOverhang)
      faults.push_back(n->Path() + ": sticks " + Round1(out) + " px out of the screen");
  }

  // Labels: the frame with them and the frame without them tell their pixels from what is behind.
  std::vector<Text*> labels;
  for (size_t i = 0; i < order.size(); ++i) {
    auto* t = dynamic_cast<Text*>(order[i].graphic);
    if (!t || t->text.empty() || order[i].alpha * t->color.a <= 0) continue;
    CheckLineBreaks(t, faults);
    if (IsControlLabel(order, i, t) && !IsBackdrop(order, i)) labels.push_back(t);
  }
  if (labels.empty()) return faults;
  Renderer& renderer = Renderer::Get();
  Frame with, without;
  if (!with.Read(renderer.DrawOffscreen())) return faults;
  for (Text* t : labels) t->SetEnabled(false);
  const bool drawn = without.Read(renderer.DrawOffscreen());
  for (Text* t : labels) t->SetEnabled(true);
  if (!drawn || with.width != without.width || with.height != without.height) return faults;
  const float sx = with.width / kReferenceWidth, sy = with.height / kReferenceHeight;

  for (Text* t : labels) {
    Rect r = Intersect(TextBox(t), screen);
    struct Sample {
      int diff;
      int x, y;
    };
    std::vector<Sample> samples;
    const int x0 = static_cast<int>(r.x * sx), x1 = static_cast<int>((r.x + r.width) * sx);
    const int y0 = static_cast<int>((kReferenceHeight - r.y - r.height) * sy);
    const int y1 = static_cast<int>((kReferenceHeight - r.y) * sy);
    for (int y = std::max(0, y0); y < std::min(with.height, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(with.width, x1); ++x) {
        const uint8_t *a = with.At(x, y), *b = without.At(x, y);
        int d = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
        if (d > 24) samples.push_back({d, x, y});
      }
    if (samples.size() < 8) continue;  // nothing of it is drawn there
    // The solid core of the glyphs: the fifth of their pixels that differ most from the background.
    std::sort(samples.begin(), samples.end(),
              [](const Sample& a, const Sample& b) { return a.diff > b.diff; });
    samples.resize(std::max<size_t>(4, samples.size() / 5));
    float fg[3] = {0, 0, 0}, bg[3] = {0, 0, 0};
    for (const Sample& s : samples)
      for (int c = 0; c < 3; ++c) {
        fg[c] += with.At(s.x, s.y)[c] / 255.f;
        bg[c] += without.At(s.x, s.y)[c] / 255.f;
      }
    for (int c = 0; c < 3; ++c) {
      fg[c] /= samples.size();
      bg[c] /= samples.size();
    }
    const float ratio = ContrastRatio(fg, bg);
    if (ratio < def.minContrast)
      faults.push_back(t->node()->Path() + ": \"" + t->text + "\" has contrast " + Round1(ratio) + ":1 (" +
                       Hex(fg) + " on " + Hex(bg) + ")");
  }
  return faults;
}

}  // namespace engine
