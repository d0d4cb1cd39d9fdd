#include "engine/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/png_file.h"
#include "engine/render/soft_blit.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen.h"
#include "window_scaler.h"

namespace engine {

// A picture of the reference screen to draw into: pixel loops write it directly, SDL's software
// renderer draws turned meshes into it.
struct Renderer::Backend {
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;
  std::vector<SDL_Vertex> vertices;
  // What the item being drawn may touch: the parts of it that show, each drawn within its box.
  const PixelBox* clips = nullptr;
  int clipCount = 0;
  // The renderer's own commands (meshes) are flushed before the pixels are written directly, so
  // the order holds.
  bool sdlPending = false;
  SDL_Surface* Direct() {
    if (sdlPending) SDL_RenderFlush(renderer);
    sdlPending = false;
    return surface;
  }
};

// The window, and the kept picture it shows: a GPU renderer scales the whole picture every frame;
// without one the window's own surface keeps its pixels, so the picture drawn at the window's
// resolution is drawn right there (a view of the surface), and only the changed boxes are shown;
// a picture of its own is scaled (a window larger than the reference screen) or converted (another
// pixel format) into the surface box by box.
struct Renderer::Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;  // GPU only
  Backend* kept = nullptr;
  SDL_Surface* drawnIn = nullptr;  // the window surface the kept picture is a view of, if it is one
  void* drawnInPixels = nullptr;   // and its pixels then
  Mapping mapping{};               // what the kept picture is drawn with
  SDL_Texture* screen = nullptr;   // GPU: the kept picture on the window's renderer
  WindowScaler scaler;             // surface: the kept picture at the window's size
  SDL_Surface* scaled = nullptr;   // surface of another pixel format: scaled here, then converted
  std::vector<SDL_Rect> shownRects;
  SDL_Rect viewport{0, 0, 0, 0};  // where the reference screen sits in the window
  bool software() const { return renderer == nullptr; }
};

namespace {

constexpr int kWidth = static_cast<int>(kReferenceWidth);
constexpr int kHeight = static_cast<int>(kReferenceHeight);
// Occluders smaller than this many pixels are not worth the bookkeeping.
constexpr long long kMinOccluderArea = 1024;
constexpr int kMaxOccluders = 8;
// An element is cut into at most this many visible pieces around the occluders above it.
constexpr size_t kMaxPieces = 8;
// Changed boxes merged down to this many; past this share of the screen everything is redrawn.
constexpr size_t kMaxChangedBoxes = 8;
constexpr double kFullRedrawShare = 0.6;

// Where the reference screen sits in a window's pixels: as large as fits, centred.
SDL_Rect FitViewport(int width, int height) {
  float scale = std::min(width / kReferenceWidth, height / kReferenceHeight);
  int vw = std::max(1, static_cast<int>(std::lround(kReferenceWidth * scale)));
  int vh = std::max(1, static_cast<int>(std::lround(kReferenceHeight * scale)));
  return {(width - vw) / 2, (height - vh) / 2, vw, vh};
}

// 32-bit pixels with red, green, blue from the top byte down: the layout the pixel loops write, and
// most window surfaces'.
bool DirectLayout(const SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  return f->BytesPerPixel == 4 && f->Rmask == 0x00ff0000 && f->Gmask == 0x0000ff00 && f->Bmask == 0x000000ff;
}

// Most colours drawn are white and opaque: their channels need no rounding.
Uint8 ToByte(float v) {
  if (v >= 1) return 255;
  if (!(v > 0)) return 0;
  return static_cast<Uint8>(std::lround(v * 255));
}

SDL_Rect ToSdl(const PixelBox& b) { return {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0}; }

// A clipping rectangle (y-up reference pixels) as the whole pixels it lets through.
PixelBox ClipBox(const DrawItem& item) {
  if (!item.clipped) return Renderer::ScreenBox();
  const Vec2 k = Renderer::DrawScale();
  return PixelBox{static_cast<int>(std::floor(item.clip.x * k.x)),
                  static_cast<int>(std::floor((kReferenceHeight - (item.clip.y + item.clip.height)) * k.y)),
                  static_cast<int>(std::ceil((item.clip.x + item.clip.width) * k.x)),
                  static_cast<int>(std::ceil((kReferenceHeight - item.clip.y) * k.y))}
      .Intersect(Renderer::ScreenBox());
}

// `box` without the parts under `occluders` (largest first), as at most kMaxPieces boxes appended to
// `out`. A piece an occluder barely touches stays whole: cutting it would cost more than it saves.
void AddVisible(const PixelBox& box, const PixelBox* occluders, int count, std::vector<PixelBox>& out) {
  int first = 0;
  while (first < count && !box.Overlaps(occluders[first])) ++first;
  if (first == count) {  // the common case: nothing above covers it
    out.push_back(box);
    return;
  }
  PixelBox bufferA[kMaxPieces + 4], bufferB[kMaxPieces + 4];
  PixelBox *work = bufferA, *next = bufferB;
  size_t n = 0;
  work[n++] = box;
  for (int k = first; k < count && n > 0; ++k) {
    const PixelBox& o = occluders[k];
    size_t m = 0;
    for (size_t i = 0; i < n; ++i) {
      const PixelBox& p = work[i];
      PixelBox overlap = p.Intersect(o);
      if (overlap.Empty()) {
        next[m++] = p;
      } else if (overlap == p) {
        continue;  // wholly covered
      } else if (overlap.Area() * 4 < p.Area() || (n - i - 1) + m + 4 > kMaxPieces) {
        next[m++] = p;
      } else {
        const PixelBox bands[4] = {{p.x0, p.y0, p.x1, overlap.y0},
                                   {p.x0, overlap.y1, p.x1, p.y1},
                                   {p.x0, overlap.y0, overlap.x0, overlap.y1},
                                   {overlap.x1, overlap.y0, p.x1, overlap.y1}};
        for (const PixelBox& band : bands)
          if (!band.Empty()) next[m++] = band;
      }
    }
    std::swap(work, next);
    n = m;
  }
  out.insert(out.end(), work, work + n);
}

// Keeps the largest occluders, largest first.
void AddOccluder(const PixelBox& o, PixelBox* occluders, int& count) {
  long long area = o.Area();
  if (area < kMinOccluderArea) return;
  int at = count;
  while (at > 0 && occluders[at - 1].Area() < area) --at;
  if (at >= kMaxOccluders) return;
  int last = std::min(count, kMaxOccluders - 1);
  for (int i = last; i > at; --i) occluders[i] = occluders[i - 1];
  occluders[at] = o;
  count = std::min(count + 1, kMaxOccluders);
}

// Merges boxes that touch or overlap, then the closest pairs, until at most `limit` are left.
void MergeBoxes(std::vector<PixelBox>& boxes, size_t limit) {
  auto touching = [](const PixelBox& a, const PixelBox& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
  };
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < boxes.size() && !merged; ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j)
        if (touching(boxes[i], boxes[j])) {
          boxes[i] = boxes[i].Union(boxes[j]);
          boxes.erase(boxes.begin() + static_cast<long>(j));
          merged = true;
          break;
        }
    if (!merged && boxes.size() > limit) {
      size_t bi = 0, bj = 1;
      long long best = -1;
      for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
          long long growth = boxes[i].Union(boxes[j]).Area() - boxes[i].Area() - boxes[j].Area();
          if (best < 0 || growth < best) best = growth, bi = i, bj = j;
        }
      boxes[bi] = boxes[bi].Union(boxes[bj]);
      boxes.erase(boxes.begin() + static_cast<long>(bj));
      merged = true;
    }
  }
}

}  // namespace

Renderer::Mapping Renderer::ReferenceMapping() { return {1, 1, kWidth, kHeight}; }

Renderer::Mapping Renderer::mapping_{1, 1, kWidth, kHeight};

// The mapping for the frame being drawn, restored after it.
class Renderer::UseMapping {
 public:
  UseMapping(const Mapping& m, bool aside) : before_(mapping_), asideBefore_(drawingAside_) {
    mapping_ = m;
    drawingAside_ = aside;
  }
  ~UseMapping() {
    mapping_ = before_;
    drawingAside_ = asideBefore_;
  }
  UseMapping(const UseMapping&) = delete;
  UseMapping& operator=(const UseMapping&) = delete;

 private:
  Mapping before_;
  bool asideBefore_;
};

Renderer::Renderer() = default;

Renderer::~Renderer() {
  Destroy(offscreen_);
  Destroy(aside_);
  DestroyWindow();
}

Renderer& Renderer::Get() { return Engine::Get().Get<Renderer>(); }

bool Renderer::windowed() const { return Engine::Exists() && !Engine::Get().def().headless; }

PixelBox Renderer::ScreenBox() { return {0, 0, mapping_.width, mapping_.height}; }

Vec2 Renderer::DrawScale() { return {mapping_.scaleX, mapping_.scaleY}; }

void Renderer::Destroy(Backend*& b) {
  if (!b) return;
  if (b->renderer) {
    Texture::ReleaseRenderer(b->renderer);
    SDL_DestroyRenderer(b->renderer);
  }
  if (b->surface) SDL_FreeSurface(b->surface);
  delete b;
  b = nullptr;
}

void Renderer::DestroyWindow() {
  if (!window_) return;
  Destroy(window_->kept);
  if (window_->screen) SDL_DestroyTexture(window_->screen);
  if (window_->scaled) SDL_FreeSurface(window_->scaled);
  if (window_->renderer) {
    Texture::ReleaseRenderer(window_->renderer);
    SDL_DestroyRenderer(window_->renderer);
  }
  if (window_->window) {
    SDL_DelEventWatch(&Renderer::WatchWindow, this);
    SDL_DestroyWindow(window_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  delete window_;
  window_ = nullptr;
  hasShown_ = false;
}

void Renderer::OnShutdown() {
  Destroy(offscreen_);
  Destroy(aside_);
  DestroyWindow();
  Sprites::ClearCache();  // the next engine may pack other resources
}

Renderer::Backend* Renderer::MakeSurfaceBackend(int width, int height) {
  return MakeBackendOn(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
}

Renderer::Backend* Renderer::MakeBackendOn(SDL_Surface* surface) {
  auto* b = new Backend;
  b->surface = surface;
  if (b->surface) {
    SDL_SetSurfaceBlendMode(b->surface, SDL_BLENDMODE_NONE);  // copied as it is when shown
    b->renderer = SDL_CreateSoftwareRenderer(b->surface);
  }
  if (!b->renderer) {
    Log::Error("off-screen renderer unavailable:", SDL_GetError());
    if (b->surface) SDL_FreeSurface(b->surface);
    delete b;
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(b->renderer, SDL_BLENDMODE_BLEND);
  return b;
}

Renderer::Backend* Renderer::EnsureOffscreen() {
  if (!offscreen_) offscreen_ = MakeSurfaceBackend(kWidth, kHeight);
  return offscreen_;
}

Renderer::Window* Renderer::EnsureWindow() {
  if (window_) return window_;
  if (!windowed()) return nullptr;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error("video unavailable:", SDL_GetError());
    return nullptr;
  }
  // Fit the portrait screen into most of the display's height.
  int h = kHeight;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) h = std::min(h, static_cast<int>(usable.h * 0.9f));
  int w = h * kWidth / kHeight;
  auto* win = new Window;
  window_ = win;
  win->window = SDL_CreateWindow(windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!win->window) {
    Log::Error("window unavailable:", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    delete win;
    window_ = nullptr;
    return nullptr;
  }
  SDL_AddEventWatch(&Renderer::WatchWindow, this);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // the picture is scaled smoothly to the window
  // A GPU renderer when there is one; otherwise no renderer at all (a window with one cannot also be
  // drawn through its surface): the scaled boxes go straight into the window's pixels.
  win->renderer = SDL_CreateRenderer(win->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  SDL_RendererInfo info;
  if (win->renderer &&
      (SDL_GetRendererInfo(win->renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE))) {
    SDL_DestroyRenderer(win->renderer);
    win->renderer = nullptr;
  }
  win->mapping = ReferenceMapping();
  if (win->renderer) {
    win->screen = SDL_CreateTexture(win->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    kWidth, kHeight);
    if (win->screen) {
      SDL_SetTextureBlendMode(win->screen, SDL_BLENDMODE_NONE);
      win->kept = MakeSurfaceBackend(kWidth, kHeight);
    }
  } else if (SDL_GetWindowSurface(win->window)) {
    win->mapping = WindowMapping(*win);
    win->kept = MakeKeptPicture(*win, win->mapping);
  }
  if (!win->kept) {
    Log::Error("window renderer unavailable:", SDL_GetError());
    DestroyWindow();
    return nullptr;
  }
  hasShown_ = false;
  return win;
}

Renderer::Backend* Renderer::MakeKeptPicture(Window& w, const Mapping& m) {
  w.drawnIn = nullptr;
  w.drawnInPixels = nullptr;
  SDL_Surface* out = w.software() ? SDL_GetWindowSurface(w.window) : nullptr;
  if (out && out->pixels && DirectLayout(out) && !SDL_MUSTLOCK(out)) {
    const SDL_Rect v = FitViewport(out->w, out->h);
    if (v.w == m.width && v.h == m.height) {
      SDL_Surface* view =
          SDL_CreateRGBSurfaceWithFormatFrom(static_cast<Uint8*>(out->pixels) + v.y * out->pitch + v.x * 4,
                                             v.w, v.h, 32, out->pitch, SDL_PIXELFORMAT_ARGB8888);
      if (Backend* b = view ? MakeBackendOn(view) : nullptr) {
        w.drawnIn = out;
        w.drawnInPixels = out->pixels;
        w.viewport = {};  // the bars beside it are drawn anew
        return b;
      }
    }
  }
  return MakeSurfaceBackend(m.width, m.height);
}

bool Renderer::KeptPictureStale(Window& w) {
  if (!w.drawnIn || !w.kept) return false;
  SDL_Surface* out = SDL_GetWindowSurface(w.window);
  if (out != w.drawnIn || !out || out->pixels != w.drawnInPixels) return true;
  const SDL_Rect v = FitViewport(out->w, out->h);
  const SDL_Surface* kept = w.kept->surface;
  return kept->pixels != static_cast<Uint8*>(out->pixels) + v.y * out->pitch + v.x * 4 || kept->w != v.w ||
         kept->h != v.h || kept->pitch != out->pitch;
}

int Renderer::WatchWindow(void* self, SDL_Event* e) {
  if (e->type == SDL_WINDOWEVENT) {
    auto* r = static_cast<Renderer*>(self);
    switch (e->window.event) {
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        r->windowResized_ = true;
        [[fallthrough]];
      case SDL_WINDOWEVENT_EXPOSED:
        r->windowExposed_ = true;
        break;
      default:
        break;
    }
  }
  return 1;
}

SDL_Window* Renderer::window() {
  Window* w = EnsureWindow();
  return w ? w->window : nullptr;
}

SDL_Renderer* Renderer::sdlRenderer() {
  if (windowed()) {
    Window* w = EnsureWindow();
    return !w ? nullptr : w->renderer ? w->renderer : w->kept->renderer;
  }
  Backend* b = EnsureOffscreen();
  return b ? b->renderer : nullptr;
}

SDL_Surface* Renderer::windowPicture() const {
  return window_ && window_->kept && hasShown_ ? window_->kept->surface : nullptr;
}

void Renderer::Describe(std::vector<Shown>& out) {
  out.clear();
  out.reserve(items_.size());
  SteadyRects steady;  // the hashes only read the tree
  for (const DrawItem& item : items_) {
    LookHash h;
    if (!item.graphic->HashPose(item.world, h)) h.Add(item.world);
    h.Add(item.alpha);
    h.Add(item.clipped);
    if (item.clipped) h.Add(item.clip);
    Shown s{item.graphic, 0, {}, item.graphic->HashLook(h), false};
    s.look = h.value;
    // Its box is found when it changed (or is new): what looks the same keeps the box it had.
    out.push_back(s);
  }
}

const PixelBox& Renderer::BoxOf(size_t index, Shown& s) {
  if (!s.hasBox) {
    const DrawItem& item = items_[index];
    if (!item.graphic->DrawnBox(item.world, s.box)) s.box = ScreenBox();
    s.box = s.box.Intersect(ClipBox(item));
    s.hasBox = true;
  }
  return s.box;
}

bool Renderer::ChangedBoxes(std::vector<Shown>& now) {
  constexpr size_t kGone = static_cast<size_t>(-1);
  changes_.clear();
  auto compare = [&](const Shown& before, Shown& after, size_t at) {
    if (after.known && before.known && before.look == after.look) {
      after.box = before.box;  // the same pixels as before
      after.hasBox = true;
      return;
    }
    changes_.push_back({before.box, at});
    changes_.push_back({BoxOf(at, after), at});
  };
  bool sameOrder = now.size() == shown_.size();
  for (size_t i = 0; sameOrder && i < now.size(); ++i) sameOrder = now[i].graphic == shown_[i].graphic;
  if (sameOrder) {
    for (size_t i = 0; i < now.size(); ++i) compare(shown_[i], now[i], i);
  } else {
    // Graphics shown before keep their order among themselves, or everything is drawn again.
    static auto* index = new std::unordered_map<const Graphic*, size_t>;
    index->clear();
    for (size_t i = 0; i < shown_.size(); ++i) (*index)[shown_[i].graphic] = i;
    std::vector<bool> kept(shown_.size(), false);
    size_t last = 0;
    bool any = false;
    for (size_t i = 0; i < now.size(); ++i) {
      auto it = index->find(now[i].graphic);
      if (it == index->end()) {
        changes_.push_back({BoxOf(i, now[i]), i});
        continue;
      }
      if (any && it->second <= last) return false;
      any = true;
      last = it->second;
      kept[it->second] = true;
      compare(shown_[it->second], now[i], i);
    }
    for (size_t i = 0; i < shown_.size(); ++i)
      if (!kept[i]) changes_.push_back({shown_[i].box, kGone});
  }
  // A change under an unchanged opaque element drawn later shows nothing (a menu animating under a
  // dialog): it is not drawn again.
  std::sort(changes_.begin(), changes_.end(), [](const Change& a, const Change& b) { return a.at > b.at; });
  std::vector<bool>& changedAt = changedAt_;
  changedAt.assign(now.size(), false);
  for (const Change& c : changes_)
    if (c.at != kGone) changedAt[c.at] = true;
  PixelBox occluders[kMaxOccluders];
  int occluderCount = 0;
  size_t next = 0;
  PixelBox reach;  // all that changed: only what lands there can hide a change
  for (const Change& c : changes_) reach = reach.Union(c.box);
  redrawn_.clear();
  for (; next < changes_.size() && changes_[next].at == kGone; ++next) redrawn_.push_back(changes_[next].box);
  for (size_t k = now.size(); k-- > 0 && next < changes_.size();) {
    for (; next < changes_.size() && changes_[next].at == k; ++next) {
      const PixelBox& box = changes_[next].box;
      if (box.Empty()) continue;
      bool covered = false;
      for (int o = 0; o < occluderCount && !covered; ++o) covered = occluders[o].Contains(box);
      if (!covered) redrawn_.push_back(box);
    }
    if (changedAt[k] || !BoxOf(k, now[k]).Overlaps(reach)) continue;
    const DrawItem& item = items_[k];
    PixelBox opaque;
    if (item.graphic->OpaqueBox(item.world, item.alpha, opaque))
      AddOccluder(opaque.Intersect(BoxOf(k, now[k])), occluders, occluderCount);
  }
  std::erase_if(redrawn_, [](const PixelBox& b) { return b.Empty(); });
  MergeBoxes(redrawn_, kMaxChangedBoxes);
  long long area = 0;
  for (const PixelBox& b : redrawn_) area += b.Area();
  return area <= static_cast<long long>(kFullRedrawShare * static_cast<double>(ScreenBox().Area()));
}

void Renderer::DrawInto(Backend& b, const std::vector<PixelBox>& boxes, const std::vector<Shown>* known) {
  current_ = &b;
  drawCalls_ = 0;
  prepared_.resize(items_.size());
  for (size_t i = 0; i < items_.size(); ++i) {
    const DrawItem& item = items_[i];
    Prepared& p = prepared_[i];
    if (known) {
      p.drawn = (*known)[i].box;
    } else {
      if (!item.graphic->DrawnBox(item.world, p.drawn)) p.drawn = ScreenBox();
      p.drawn = p.drawn.Intersect(ClipBox(item));
    }
    // Only what lands in a box drawn can hide anything there.
    bool reaches = false;
    for (const PixelBox& box : boxes) reaches = reaches || box.Overlaps(p.drawn);
    p.hasOpaque = reaches && item.graphic->OpaqueBox(item.world, item.alpha, p.opaque);
    if (p.hasOpaque) p.opaque = p.opaque.Intersect(p.drawn);
  }
  for (const PixelBox& box : boxes) DrawBox(b, box.Intersect(ScreenBox()));
  SDL_RenderSetClipRect(b.renderer, nullptr);
  SDL_RenderFlush(b.renderer);
  b.sdlPending = false;
  current_ = nullptr;
}

void Renderer::DrawBox(Backend& b, const PixelBox& area) {
  if (area.Empty()) return;
  const size_t n = items_.size();
  // Top to bottom: what each item shows past the opaque ones above it.
  pieces_.clear();
  pieceStart_.assign(n, 0);
  pieceEnd_.assign(n, 0);
  PixelBox occluders[kMaxOccluders];
  int occluderCount = 0;
  for (size_t k = n; k-- > 0;) {
    const Prepared& p = prepared_[k];
    pieceStart_[k] = static_cast<int>(pieces_.size());
    PixelBox box = p.drawn.Intersect(area);
    if (!box.Empty()) AddVisible(box, occluders, occluderCount, pieces_);
    pieceEnd_[k] = static_cast<int>(pieces_.size());
    if (p.hasOpaque) AddOccluder(p.opaque.Intersect(area), occluders, occluderCount);
  }
  const size_t clearStart = pieces_.size();
  AddVisible(area, occluders, occluderCount, pieces_);
  SDL_Surface* target = b.Direct();
  SDL_Color clear{ToByte(clearColor.r), ToByte(clearColor.g), ToByte(clearColor.b), 255};
  for (size_t i = clearStart; i < pieces_.size(); ++i)
    soft::FillRect(target, ToSdl(pieces_[i]), ToSdl(pieces_[i]), clear);
  // A whole frame asks every element to draw, covered ones with nothing to draw into: the pictures and
  // labels each would use are made and kept as if it were seen.
  const bool whole = area == ScreenBox();
  for (size_t k = 0; k < n; ++k) {
    if (pieceEnd_[k] == pieceStart_[k] && !whole) continue;
    b.clips = pieces_.data() + pieceStart_[k];
    b.clipCount = pieceEnd_[k] - pieceStart_[k];
    items_[k].graphic->Draw(*this, items_[k].world, items_[k].alpha);
  }
  b.clips = nullptr;
  b.clipCount = 0;
}

void Renderer::DrawFrame() {
  ++drawSerial_;
  if (!windowed()) {
    if (Backend* b = EnsureOffscreen()) {
      CollectDrawOrder(items_);
      DrawInto(*b, {ScreenBox()});
    }
    return;
  }
  Window* w = EnsureWindow();
  if (!w) return;
  const Mapping m = WindowMapping(*w);
  // Resized or restored, the picture is made anew at the window's resolution (and in its new surface).
  const bool resized = windowResized_.exchange(false);
  if (!(m == w->mapping) || ((resized || KeptPictureStale(*w)) && w->software())) {
    Backend* kept = MakeKeptPicture(*w, m);
    if (!kept) return;
    Destroy(w->kept);
    w->kept = kept;
    w->mapping = m;
    hasShown_ = false;
  }
  UseMapping use(w->mapping, false);
  // The window keeps its picture: only the boxes where something changed are drawn again, and a
  // frame where nothing did is not drawn at all, unless the window was uncovered or resized.
  CollectDrawOrder(items_);
  Describe(now_);
  int ow = 0, oh = 0;
  OutputSize(*w, ow, oh);
  bool exposed = windowExposed_.exchange(false) || ow != shownWidth_ || oh != shownHeight_;
  if (!hasShown_ || !(clearColor == shownClear_) || !ChangedBoxes(now_)) redrawn_.assign(1, ScreenBox());
  for (size_t i = 0; i < now_.size(); ++i) BoxOf(i, now_[i]);  // the next frame compares with them
  shown_.swap(now_);
  shownClear_ = clearColor;
  shownWidth_ = ow;
  shownHeight_ = oh;
  hasShown_ = true;
  if (redrawn_.empty() && !exposed) {
    ++framesSkipped_;
    return;
  }
  if (!redrawn_.empty()) {
    DrawInto(*w->kept, redrawn_, &shown_);  // each item's box was found for the next frame
    SDL_Surface* s = w->kept->surface;
    if (w->screen)
      for (const PixelBox& box : redrawn_) {
        SDL_Rect r = ToSdl(box);
        SDL_UpdateTexture(w->screen, &r, static_cast<Uint8*>(s->pixels) + box.y0 * s->pitch + box.x0 * 4,
                          s->pitch);
      }
  }
  PresentWindow(*w, exposed);
}

void Renderer::OutputSize(Window& w, int& width, int& height) {
  width = height = 0;
  if (w.renderer) {
    SDL_GetRendererOutputSize(w.renderer, &width, &height);
  } else if (SDL_Surface* out = SDL_GetWindowSurface(w.window)) {
    width = out->w, height = out->h;
  }
}

Renderer::Mapping Renderer::WindowMapping(Window& w) {
  const Mapping reference = ReferenceMapping();
  if (!w.software()) return reference;  // the GPU scales the whole picture
  int ow = 0, oh = 0;
  OutputSize(w, ow, oh);
  if (ow <= 0 || oh <= 0) return w.kept ? w.mapping : reference;  // minimised: kept as it is
  const SDL_Rect v = FitViewport(ow, oh);
  if (v.w >= kWidth || v.h >= kHeight) return reference;  // scaled up smoothly when shown
  return {v.w / kReferenceWidth, v.h / kReferenceHeight, v.w, v.h};
}

void Renderer::PresentWindow(Window& w, bool everything) {
  int ow = 0, oh = 0;
  OutputSize(w, ow, oh);
  const SDL_Rect viewport = FitViewport(ow, oh);
  const int vw = viewport.w, vh = viewport.h;
  everything = everything || viewport.x != w.viewport.x || viewport.y != w.viewport.y ||
               viewport.w != w.viewport.w || viewport.h != w.viewport.h;
  w.viewport = viewport;
  if (!w.software()) {
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);  // letterbox bars
    SDL_RenderClear(w.renderer);
    SDL_RenderCopy(w.renderer, w.screen, nullptr, &viewport);
    SDL_RenderPresent(w.renderer);
    return;
  }
  SDL_Surface* out = SDL_GetWindowSurface(w.window);  // made anew after a resize
  if (!out) {
    Log::Error("window surface unavailable:", SDL_GetError());
    return;
  }
  if (w.drawnIn) {  // drawn in place: only the bars are drawn here
    if (KeptPictureStale(w)) {
      hasShown_ = false;  // a new surface after all: drawn anew next frame
      return;
    }
    if (everything) {
      const int right = viewport.x + vw, bottom = viewport.y + vh;
      const SDL_Rect bars[4] = {{0, 0, ow, viewport.y},
                                {0, bottom, ow, oh - bottom},
                                {0, viewport.y, viewport.x, vh},
                                {right, viewport.y, ow - right, vh}};
      SDL_FillRects(out, bars, 4, SDL_MapRGB(out->format, 0, 0, 0));
      w.shownRects.assign(1, SDL_Rect{0, 0, ow, oh});
    } else {
      w.shownRects.clear();
      for (const PixelBox& box : redrawn_) {
        const PixelBox b = box.Intersect({0, 0, vw, vh});
        if (!b.Empty())
          w.shownRects.push_back({b.x0 + viewport.x, b.y0 + viewport.y, b.x1 - b.x0, b.y1 - b.y0});
      }
    }
    if (!w.shownRects.empty())
      SDL_UpdateWindowSurfaceRects(w.window, w.shownRects.data(), static_cast<int>(w.shownRects.size()));
    return;
  }
  // A picture drawn at the viewport's size is copied as it is; a smaller one is scaled up.
  SDL_Surface* picture = w.kept->surface;
  const bool plain = picture->w == vw && picture->h == vh;
  if (!plain && w.scaler.Resize(vw, vh, picture->w, picture->h)) everything = true;
  // The scaler and the copy write the pixel loops' layout; any other format is converted (scaled
  // aside first).
  const bool direct = DirectLayout(out);
  if (!plain && !direct && (!w.scaled || w.scaled->w != vw || w.scaled->h != vh)) {
    if (w.scaled) SDL_FreeSurface(w.scaled);
    w.scaled = SDL_CreateRGBSurfaceWithFormat(0, vw, vh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!w.scaled) {
      Log::Error("window picture unavailable:", SDL_GetError());
      return;
    }
    SDL_SetSurfaceBlendMode(w.scaled, SDL_BLENDMODE_NONE);
    everything = true;
  }
  if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return;
  if (everything) SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));  // letterbox bars
  w.shownRects.clear();
  auto show = [&](const PixelBox& box) {
    if (box.Empty()) return;
    SDL_Rect to{box.x0 + viewport.x, box.y0 + viewport.y, box.x1 - box.x0, box.y1 - box.y0};
    if (plain && direct) {
      const size_t bytes = static_cast<size_t>(box.x1 - box.x0) * 4;
      for (int y = box.y0; y < box.y1; ++y)
        std::memcpy(static_cast<Uint8*>(out->pixels) + (y + viewport.y) * out->pitch + to.x * 4,
                    static_cast<const Uint8*>(picture->pixels) + y * picture->pitch + box.x0 * 4, bytes);
    } else if (plain) {
      SDL_Rect from = ToSdl(box), into = to;
      SDL_BlitSurface(picture, &from, out, &into);
    } else if (direct) {
      w.scaler.Scale(picture, out, box, viewport.x, viewport.y);
    } else {
      w.scaler.Scale(picture, w.scaled, box);
      SDL_Rect from = ToSdl(box);
      SDL_BlitSurface(w.scaled, &from, out, &to);
    }
    w.shownRects.push_back(to);
  };
  if (everything) {
    show({0, 0, vw, vh});
    w.shownRects.assign(1, SDL_Rect{0, 0, ow, oh});
  } else {
    for (const PixelBox& box : redrawn_)
      show(plain ? box.Intersect({0, 0, vw, vh}) : w.scaler.OutputBox(box));
  }
  if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
  if (!w.shownRects.empty())
    SDL_UpdateWindowSurfaceRects(w.window, w.shownRects.data(), static_cast<int>(w.shownRects.size()));
}

SDL_Surface* Renderer::DrawOffscreen() {
  ++drawSerial_;
  Backend* b = EnsureOffscreen();
  if (!b) return nullptr;
  UseMapping use(ReferenceMapping(), windowed());
  CollectDrawOrder(items_);
  DrawInto(*b, {ScreenBox()});
  return b->surface;
}

SDL_Surface* Renderer::DrawOffscreenAsWindow() {
  const Mapping m = window_ && window_->kept ? window_->mapping : ReferenceMapping();
  if (aside_ && (aside_->surface->w != m.width || aside_->surface->h != m.height)) Destroy(aside_);
  if (!aside_) aside_ = MakeSurfaceBackend(m.width, m.height);
  if (!aside_) return nullptr;
  ++drawSerial_;
  UseMapping use(m, true);
  CollectDrawOrder(items_);
  DrawInto(*aside_, {ScreenBox()});
  return aside_->surface;
}

bool Renderer::SaveScreenshot(const std::string& path) {
  SDL_Surface* s = DrawOffscreen();
  if (!s) return false;
  std::string error;
  if (!WritePngFile(s, path, error)) {
    Log::Error("screenshot not written:", path + " (" + error + ")");
    return false;
  }
  Log::Debug("screenshot:", path);
  return true;
}

Color Renderer::ReadPixel(Vec2 screen) const {
  if (!offscreen_ || !offscreen_->surface) return {0, 0, 0, 0};
  int x = static_cast<int>(std::floor(screen.x));
  int y = kHeight - 1 - static_cast<int>(std::floor(screen.y));
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return {0, 0, 0, 0};
  SDL_Surface* s = offscreen_->surface;
  Uint32 px = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
  return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

Vec2 Renderer::PixelScale(const Mat4& world) {
  Vec3 ax = world.TransformVector({1, 0, 0}), ay = world.TransformVector({0, 1, 0});
  return {Vec2{ax.x, ax.y}.Length() * kPixelsPerUnit * mapping_.scaleX,
          Vec2{ay.x, ay.y}.Length() * kPixelsPerUnit * mapping_.scaleY};
}

bool Renderer::AlignedBox(const Mat4& world, const Rect& local, PixelBox& box, int* flip) {
  const float kx = mapping_.scaleX, ky = mapping_.scaleY;
  Vec3 origin = world.TransformPoint({local.x, local.y, 0});
  Vec3 across = world.TransformVector({local.width, 0, 0}) * kPixelsPerUnit;
  Vec3 up = world.TransformVector({0, local.height, 0}) * kPixelsPerUnit;
  if (!(std::fabs(across.y) < 1e-3f && std::fabs(up.x) < 1e-3f)) return false;
  float x0 = (origin.x * kPixelsPerUnit + kReferenceWidth / 2) * kx,
        y0 = (kReferenceHeight / 2 - origin.y * kPixelsPerUnit) * ky;
  float dx = across.x * kx, dy = -up.y * ky;
  // Edges rounded to whole pixels (sizes would truncate): neighbouring quads tile without seams.
  float left = std::round(std::min(x0, x0 + dx)), right = std::round(std::max(x0, x0 + dx));
  float top = std::round(std::min(y0, y0 + dy)), bottom = std::round(std::max(y0, y0 + dy));
  box = {};
  if (flip) *flip = (dx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (dy > 0 ? SDL_FLIP_VERTICAL : 0);
  // Edges too far off for whole pixels: drawn as a mesh, which takes them as they are.
  const float limit = 1 << 24;
  if (!(std::fabs(left) <= limit && std::fabs(right) <= limit && std::fabs(top) <= limit &&
        std::fabs(bottom) <= limit))
    return false;
  if (!(right - left >= 1 && bottom - top >= 1)) return true;
  box = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
  return true;
}

PixelBox Renderer::BoundingBox(const Mat4& world, const Rect& local) {
  float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
  const Vec2 corners[4] = {
      local.Min(), {local.x, local.y + local.height}, local.Max(), {local.x + local.width, local.y}};
  for (Vec2 c : corners) {
    Vec3 p = world.TransformPoint({c.x, c.y, 0});
    float sx = (p.x * kPixelsPerUnit + kReferenceWidth / 2) * mapping_.scaleX,
          sy = (kReferenceHeight / 2 - p.y * kPixelsPerUnit) * mapping_.scaleY;
    x0 = std::min(x0, sx), x1 = std::max(x1, sx), y0 = std::min(y0, sy), y1 = std::max(y1, sy);
  }
  if (!(x0 <= x1 && y0 <= y1)) return {};
  // A pixel of margin: rounding and the triangle rasteriser's edges.
  auto clamp = [](float v) { return static_cast<int>(std::clamp(v, -1e7f, 1e7f)); };
  return PixelBox{clamp(std::floor(x0)) - 1, clamp(std::floor(y0)) - 1, clamp(std::ceil(x1)) + 1,
                  clamp(std::ceil(y1)) + 1}
      .Intersect(ScreenBox());
}

void Renderer::DrawMesh(Texture* texture, const Mat4& world, const MeshVertex* v, int vertexCount,
                        const int* indices, int indexCount, Color color) {
  if (!current_ || vertexCount <= 0 || color.a <= 0) return;
  SDL_Texture* tex = nullptr;
  if (texture) {
    tex = texture->On(current_->renderer);
    if (!tex) return;
    SDL_SetTextureColorMod(tex, 255, 255, 255);  // vertex colours tint meshes
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  }
  SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  if (c.a == 0) return;
  Backend& b = *current_;
  auto& out = b.vertices;
  out.resize(static_cast<size_t>(vertexCount));
  for (int i = 0; i < vertexCount; ++i) {
    Vec3 w = world.TransformPoint({v[i].pos.x, v[i].pos.y, 0});
    out[i].position = {(w.x * kPixelsPerUnit + kReferenceWidth / 2) * mapping_.scaleX,
                       (kReferenceHeight / 2 - w.y * kPixelsPerUnit) * mapping_.scaleY};
    out[i].color = c;
    out[i].tex_coord = {v[i].uv.x, v[i].uv.y};
  }
  for (int i = 0; i < b.clipCount; ++i) {
    SDL_Rect clip = ToSdl(b.clips[i]);
    SDL_RenderSetClipRect(b.renderer, &clip);
    SDL_RenderGeometry(b.renderer, tex, out.data(), vertexCount, indices, indexCount);
  }
  b.sdlPending = true;
  if (current_->clipCount > 0) ++drawCalls_;
}

void Renderer::DrawQuad(Texture* texture, const Mat4& world, const Rect& local, const Rect& uv, Color color) {
  if (!current_ || color.a <= 0 || local.width == 0 || local.height == 0) return;
  PixelBox box;
  int flip = 0;
  if (AlignedBox(world, local, box, &flip)) {
    // Axis-aligned on screen (mirrors included): a rectangle copy, much faster than triangles, and
    // exact for text at its natural size.
    if (box.Empty()) return;
    SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    if (c.a == 0) return;
    SDL_Surface* target = current_->Direct();
    SDL_Surface* pixels = texture ? texture->surface() : nullptr;
    if (texture && !pixels) return;
    SDL_Rect texels = texture ? ToSdl(texture->Texels(uv)) : SDL_Rect{};
    const bool opaque = texture && texture->opaque() && c.a == 255;
    // Runs serve copies at the picture's own size (labels, rasters made at their drawn size).
    const bool unscaled = texels.w == box.x1 - box.x0 && texels.h == box.y1 - box.y0;
    const soft::PixelRuns* runs = texture && !opaque && unscaled ? texture->runs(drawSerial_) : nullptr;
    for (int i = 0; i < current_->clipCount; ++i) {
      SDL_Rect clip = ToSdl(current_->clips[i]);
      if (!texture)
        soft::FillRect(target, clip, ToSdl(box), c);
      else
        soft::CopyRect(target, clip, pixels, texels, ToSdl(box), flip, c, opaque, runs);
    }
    if (current_->clipCount > 0) ++drawCalls_;
    return;
  }
  const MeshVertex v[4] = {
      {{local.x, local.y}, {uv.x, uv.y + uv.height}},
      {{local.x, local.y + local.height}, {uv.x, uv.y}},
      {{local.x + local.width, local.y + local.height}, {uv.x + uv.width, uv.y}},
      {{local.x + local.width, local.y}, {uv.x + uv.width, uv.y + uv.height}},
  };
  // SDL's software renderer draws a two-triangle quad that lands axis-aligned as a plain copy and
  // loses a quarter turn; a fan around the centre takes the triangle path instead.
  const MeshVertex fan[5] = {
      v[0], v[1], v[2], v[3], {local.Center(), {uv.x + uv.width / 2, uv.y + uv.height / 2}}};
  static const int kFan[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
  DrawMesh(texture, world, fan, 5, kFan, 12, color);
}

void Renderer::DrawPicture(Texture* picture, const PixelBox& box, Color color) {
  if (!current_ || !picture || !picture->surface() || box.Empty()) return;
  SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  if (c.a == 0) return;
  SDL_Surface* target = current_->Direct();
  const bool opaque = picture->opaque() && c.a == 255;
  const soft::PixelRuns* runs = opaque ? nullptr : picture->runs(drawSerial_);
  for (int i = 0; i < current_->clipCount; ++i)
    soft::CopyRect(target, ToSdl(current_->clips[i]), picture->surface(),
                   {0, 0, picture->width(), picture->height()}, ToSdl(box), 0, c, opaque, runs);
  if (current_->clipCount > 0) ++drawCalls_;
}

REGISTER_SUBSYSTEM(Renderer, 50);

}  // namespace engine
