#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

constexpr Rect kFullUv{0, 0, 1, 1};
// Frames a size must stay before its exact raster is made: an animated scale passes sizes faster.
constexpr uint64_t kSteadyFrames = 8;

uint64_t EngineFrame() { return Engine::Exists() ? Engine::Get().time().frameCount : 0; }

// A window redraws only what changes, so a size gets its exact raster once it has stayed (and the
// image counts as changed then); an off-screen frame is drawn whole and takes the exact raster from
// the second time a size is drawn.
RasterFit Fit(bool steady) {
  if (!Engine::Exists() || Engine::Get().def().headless) return RasterFit::ExactOnceAskedAgain;
  return steady ? RasterFit::Exact : RasterFit::Near;
}

float WrapAngle(float a) {
  a = std::fmod(a, 360.f);
  return a < 0 ? a + 360 : a;
}

// Where a ray from the square's centre at `degrees` leaves the unit square.
Vec2 SquareEdge(float degrees) {
  float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
  float k = 0.5f / std::max(std::fabs(c), std::fabs(s));
  return {0.5f + c * k, 0.5f + s * k};
}

}  // namespace

void Image::SteadySize::Note(Vec2 pixels) {
  // A screenshot in a window draws at another scale: the window's sizes hold through it.
  if (pixels == size || Renderer::drawingAside()) return;
  size = pixels;
  since = EngineFrame();
}

bool Image::SteadySize::Held() const { return size != Vec2{} && EngineFrame() >= since + kSteadyFrames; }

Texture* Image::Raster(Sprite* s, Vec2 pixels) {
  rasterSize_.Note(pixels);
  Texture* t = s->TextureFor(pixels, Fit(rasterSize_.Held()));
  if (!Renderer::drawingAside()) drawnSerial_ = t ? t->serial() : 0;  // what the window shows
  return t;
}

Texture* Image::PeekRaster(Sprite* s, Vec2 pixels) const {
  return s->Peek(pixels, Fit(rasterSize_.HeldAt(pixels)));
}

bool Image::ResolvedPath::Is(const std::string& path) const {
  return path.size() == size_ &&
         std::memcmp(size_ <= kInPlace ? inPlace_ : longer_.data(), path.data(), size_) == 0;
}

void Image::ResolvedPath::Set(const std::string& path) {
  size_ = path.size();
  if (size_ <= kInPlace) {
    std::memcpy(inPlace_, path.data(), size_);
    longer_.clear();
  } else {
    longer_ = path;
  }
}

Sprite* Image::LoadedSprite() {
  const std::string& path = activeSprite().path;
  uint64_t gen = Sprites::generation();
  if (gen != resolvedGeneration_ || !resolvedPath_.Is(path)) {
    resolvedPath_.Set(path);
    resolvedGeneration_ = gen;
    loaded_ = path.empty() ? nullptr : Sprites::Load(path);
  }
  return loaded_.get();
}

void Image::SetNativeSize() {
  if (Sprite* s = LoadedSprite()) node()->SetSize(s->size());
}

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.f, 1.f); }

SpriteBorder Image::SliceBorder() { return SliceBorderOf(LoadedSprite()); }

SpriteBorder Image::SliceBorderOf(const Sprite* s) const {
  if (border.size() == 4) return {border[0], border[1], border[2], border[3]};
  return s ? s->border : SpriteBorder{};
}

Rect Image::AspectRect(Sprite* s, Rect rect) const {
  if (!preserveAspect || !s || rect.width <= 0 || rect.height <= 0) return rect;
  Vec2 size = s->size();
  if (size.x <= 0 || size.y <= 0) return rect;
  float spriteRatio = size.x / size.y, rectRatio = rect.width / rect.height;
  Vec2 pivot = node()->rect().pivot;
  if (rectRatio > spriteRatio) {
    float w = rect.height * spriteRatio;
    rect.x += (rect.width - w) * pivot.x;
    rect.width = w;
  } else {
    float h = rect.width / spriteRatio;
    rect.y += (rect.height - h) * pivot.y;
    rect.height = h;
  }
  return rect;
}

void Image::Draw(Renderer& renderer, const Mat4& world, float alpha) {
  Color c = color;
  c.a *= alpha;
  if (c.a <= 0) return;
  Rect rect = node()->LocalRect();
  Sprite* s = LoadedSprite();
  if (!s && !activeSprite().empty()) return;  // a missing picture draws nothing (it was logged)
  switch (type) {
    case ImageType::Simple:
      return DrawSimple(renderer, s, world, AspectRect(s, rect), c);
    case ImageType::Sliced:
      return DrawSliced(renderer, s, world, rect, c);
    case ImageType::Filled:
      return DrawFilled(renderer, s, world, AspectRect(s, rect), c);
  }
}

bool Image::HashLook(LookHash& h) {
  // The pose just hashed has resolved the picture and the rectangle: nothing changed since.
  const Sprite* s = poseFresh_ ? poseInputs_.sprite : LoadedSprite();
  const Rect rect = poseFresh_ ? poseInputs_.rect : node()->LocalRect();
  poseFresh_ = false;
  // The resolved picture stands for the paths; its rasters are told apart by their serials.
  h.Add(s);
  h.Add(activeSprite().empty());
  h.Add(color);
  h.Add(rect);
  h.Add(node()->rect().pivot);
  h.Add(type);
  h.Add(preserveAspect);
  h.Add(fillCenter);
  h.Add(fillMethod);
  h.Add(fillAmount);
  h.Add(fillOrigin);
  h.Add(fillClockwise);
  h.Add(border.size());
  h.AddBytes(border.data(), border.size() * sizeof(float));
  h.Add(drawnSerial_);
  h.Add(rasterSize_.Held());  // a steady size is drawn again with its exact raster
  h.Add(slicedSize_.Held());  // and a steady panel as one composed picture
  return true;
}

void Image::DrawSimple(Renderer& r, Sprite* s, const Mat4& world, Rect rect, Color c) {
  Vec2 px = Renderer::PixelScale(world);
  Texture* t = s ? Raster(s, {rect.width * px.x, rect.height * px.y}) : nullptr;
  if (s && !t) return;
  r.DrawQuad(t, world, rect, kFullUv, c);
}

int Image::SliceParts(Sprite* s, Texture* t, Rect rect, Rect* parts, Rect* uvs) {
  SpriteBorder b = SliceBorder();
  Vec2 nat = s->size();
  if (!t || nat.x <= 0 || nat.y <= 0) return 0;
  // Borders shrink together when the rectangle is smaller than they are.
  float l = b.left, rr = b.right, bt = b.bottom, tp = b.top;
  if (l + rr > rect.width && l + rr > 0) {
    float k = rect.width / (l + rr);
    l *= k, rr *= k;
  }
  if (bt + tp > rect.height && bt + tp > 0) {
    float k = rect.height / (bt + tp);
    bt *= k, tp *= k;
  }
  const float xs[4] = {rect.x, rect.x + l, rect.x + rect.width - rr, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + bt, rect.y + rect.height - tp, rect.y + rect.height};
  const float us[4] = {0, b.left / nat.x, 1 - b.right / nat.x, 1};
  const float vs[4] = {1, 1 - b.bottom / nat.y, b.top / nat.y, 0};  // texture rows run downwards
  int n = 0;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      Rect part{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      if (part.width <= 0 || part.height <= 0) continue;
      parts[n] = part;
      uvs[n++] = {us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
    }
  return n;
}

void Image::DrawSliced(Renderer& r, Sprite* s, const Mat4& world, Rect rect, Color c) {
  if (!s || SliceBorder().IsZero()) return DrawSimple(r, s, world, rect, c);
  Vec2 nat = s->size();
  Vec2 px = Renderer::PixelScale(world);
  Texture* t = Raster(s, {nat.x * px.x, nat.y * px.y});
  Rect parts[9], uvs[9];
  int n = SliceParts(s, t, rect, parts, uvs);
  if (n == 0) return;
  // One picture of the nine parts at the size they are drawn, copied in one go; a turned or
  // mirrored panel, or one whose size is still changing in a window, draws its parts one by one.
  slicedSize_.Note({rect.width * px.x, rect.height * px.y});
  const bool compose = !Engine::Exists() || Engine::Get().def().headless || slicedSize_.Held();
  PixelBox box;
  if (Texture* picture = sliced_.Compose(t, world, parts, uvs, n, box, compose))
    return r.DrawPicture(picture, box, c);
  for (int i = 0; i < n; ++i) r.DrawQuad(t, world, parts[i], uvs[i], c);
}

bool Image::HashPose(const Mat4& world, LookHash& hash) {
  poseFresh_ = false;
  if (type == ImageType::Filled && fillAmount < 1) return false;  // parts and fans: the matrix decides
  static_assert(sizeof(PoseInputs) == 136, "compared as bytes: no padding");
  PoseInputs in{};  // no padding: every byte is set
  in.world = world;
  in.rect = node()->LocalRect();
  in.pivot = node()->rect().pivot;
  Sprite* s = LoadedSprite();
  in.sprite = s;
  in.rasterEpoch = s ? s->rasterEpoch() : 0;
  in.border = s && type == ImageType::Sliced ? SliceBorderOf(s) : SpriteBorder{};
  in.steadySize = rasterSize_.size;
  in.steady = rasterSize_.Held();
  in.type = static_cast<uint8_t>(type);
  in.preserveAspect = preserveAspect;
  in.fillCenter = fillCenter;
  in.missing = !s && !activeSprite().empty();
  const bool stale = std::memcmp(&in, &poseInputs_, sizeof in) != 0;
  if (stale) poseInputs_ = in;
  poseFresh_ = true;
  return pose_.MixInto(hash, stale, [&](LookHash& pose) { return HashPoseNow(world, in.rect, s, pose); });
}

bool Image::HashPoseNow(const Mat4& world, Rect rect, Sprite* s, LookHash& hash) {
  if (!s && !activeSprite().empty()) {
    hash.Add(0);  // draws nothing
    return true;
  }
  auto addBox = [&](const Rect& local) {
    PixelBox box;
    int flip = 0;
    if (!Renderer::AlignedBox(world, local, box, &flip)) return false;
    hash.Add(box);
    hash.Add(flip);
    return true;
  };
  Vec2 px = Renderer::PixelScale(world);
  if (s && type == ImageType::Sliced && !SliceBorderOf(s).IsZero()) {
    Vec2 nat = s->size();
    Texture* t = PeekRaster(s, {nat.x * px.x, nat.y * px.y});
    if (!t) return false;
    hash.Add(t->serial());
    Rect parts[9], uvs[9];
    int n = SliceParts(s, t, rect, parts, uvs);
    for (int i = 0; i < n; ++i)
      if (!addBox(parts[i])) return false;
    return true;
  }
  if (s && type != ImageType::Sliced) rect = AspectRect(s, rect);
  if (s) {
    Texture* t = PeekRaster(s, {rect.width * px.x, rect.height * px.y});
    if (!t) return false;
    hash.Add(t->serial());
  }
  return addBox(rect);
}

bool Image::DrawnBox(const Mat4& world, PixelBox& box) {
  box = Renderer::BoundingBox(world, node()->LocalRect());
  return true;
}

bool Image::OpaqueBox(const Mat4& world, float alpha, PixelBox& box) {
  if (std::lround(std::clamp(color.a * alpha, 0.f, 1.f) * 255) != 255) return false;
  if (type == ImageType::Filled && fillAmount < 1) return false;
  Rect rect = node()->LocalRect();
  if (activeSprite().empty()) return type != ImageType::Filled && Renderer::AlignedBox(world, rect, box);
  Sprite* s = LoadedSprite();
  if (!s) return false;
  Vec2 px = Renderer::PixelScale(world);
  if (type == ImageType::Sliced && !SliceBorder().IsZero()) {
    Vec2 nat = s->size();
    Texture* t = PeekRaster(s, {nat.x * px.x, nat.y * px.y});
    Rect parts[9], uvs[9];
    int n = SliceParts(s, t, rect, parts, uvs);
    return n > 0 && sliced_.OpaqueBox(t, world, parts, uvs, n, box);
  }
  if (type != ImageType::Sliced) rect = AspectRect(s, rect);
  Texture* t = PeekRaster(s, {rect.width * px.x, rect.height * px.y});
  int flip = 0;
  if (!t || !Renderer::AlignedBox(world, rect, box, &flip)) return false;
  if (t->opaque()) return true;
  // A picture opaque but for an anti-aliased edge still hides what is under its inside. (A full
  // fill's parts are drawn differently: only a wholly opaque one counts.)
  if (type == ImageType::Filled) return false;
  box = t->OpaqueIn(box, flip);
  return !box.Empty();
}

void Image::DrawFilled(Renderer& r, Sprite* s, const Mat4& world, Rect rect, Color c) {
  float amount = std::clamp(fillAmount, 0.f, 1.f);
  if (amount <= 0) return;
  Vec2 px = Renderer::PixelScale(world);
  Texture* t = s ? Raster(s, {rect.width * px.x, rect.height * px.y}) : nullptr;
  if (s && !t) return;
  if (fillMethod == FillMethod::Horizontal) {
    Rect part = rect, uv = kFullUv;
    part.width = rect.width * amount;
    uv.width = amount;
    if (fillOrigin == fill_origin::kRight) {
      part.x = rect.x + rect.width - part.width;
      uv.x = 1 - amount;
    }
    return r.DrawQuad(t, world, part, uv, c);
  }
  if (fillMethod == FillMethod::Vertical) {
    Rect part = rect, uv = kFullUv;
    part.height = rect.height * amount;
    uv.height = amount;
    if (fillOrigin == fill_origin::kTop)
      part.y = rect.y + rect.height - part.height;
    else
      uv.y = 1 - amount;
    return r.DrawQuad(t, world, part, uv, c);
  }
  if (amount >= 1) return r.DrawQuad(t, world, rect, kFullUv, c);
  // Radial: a fan from the centre over the swept part of the unit square.
  static const float kStart[4] = {270, 0, 90, 180};  // bottom, right, top, left
  float start = kStart[std::clamp(fillOrigin, 0, 3)];
  float dir = fillClockwise ? -1.f : 1.f;
  float sweep = amount * 360;
  struct Stop {
    float delta;
    Vec2 p;
  };
  std::vector<Stop> stops{{0, SquareEdge(start)}};
  for (float corner : {45.f, 135.f, 225.f, 315.f}) {
    float delta = WrapAngle((corner - start) * dir);
    if (delta > 0 && delta < sweep) stops.push_back({delta, SquareEdge(corner)});
  }
  stops.push_back({sweep, SquareEdge(start + dir * sweep)});
  std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.delta < b.delta; });
  std::vector<MeshVertex> v;
  auto add = [&](Vec2 p) {
    v.push_back({{rect.x + p.x * rect.width, rect.y + p.y * rect.height}, {p.x, 1 - p.y}});
  };
  add({0.5f, 0.5f});
  for (const Stop& st : stops) add(st.p);
  std::vector<int> idx;
  for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
  r.DrawMesh(t, world, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()), c);
}

REGISTER_COMPONENT(Image) {
  r.Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("overrideSprite", &Image::overrideSprite)
      .Field("imageType", &Image::type)  // "type" names the component in templates
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("fillCenter", &Image::fillCenter)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("border", &Image::border)
      .Method("SetNativeSize", &Image::SetNativeSize);
}

}  // namespace engine
