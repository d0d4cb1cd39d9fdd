/*
 * Joins several aligned parts of one texture into a single picture and keeps it until the layout
 * changes or the raster budget takes it back. Each request is first reduced to a key of the
 * texture's serial, the sizes and the texel boxes; an equal key returns the kept picture, and
 * another one replaces it if the caller allows that. The key, picture and budget entry belong
 * together and are cleared together.
 */
#include "engine/render/composed_picture.h"

#include <SDL.h>

#include "engine/render/renderer.h"
#include "engine/render/soft_blit.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

uint64_t composedCount = 0;

}  // namespace

ComposedPicture::~ComposedPicture() { Drop(); }

uint64_t ComposedPicture::compositions() { return composedCount; }

void ComposedPicture::Drop() {
  RasterBudget::Remove(budget_);
  budget_ = 0;
  picture_.reset();
  key_.clear();
}

bool ComposedPicture::KeyFor(Texture* texture, const Mat4& world, const Rect* parts, const Rect* uvs,
                             int count, std::vector<int>& key, PixelBox& box) const {
  key.clear();
  box = {};
  if (!texture || !texture->surface() || count <= 0) return false;
  PixelBox boxes[16];
  if (count > 16) return false;
  for (int i = 0; i < count; ++i) {
    int flip = 0;
    // Parts that do not land on an aligned box, or that are mirrored, cannot be joined.
    if (!Renderer::AlignedBox(world, parts[i], boxes[i], &flip) || flip != 0) return false;
    box = box.Union(boxes[i]);
  }
  if (box.Empty()) return false;
  // The 64-bit serial is split over two ints so that no bits are lost in the key.
  const uint64_t serial = texture->serial();
  key.insert(key.end(), {static_cast<int>(serial), static_cast<int>(serial >> 32), box.x1 - box.x0,
                         box.y1 - box.y0, count});
  for (int i = 0; i < count; ++i) {
    PixelBox t = texture->Texels(uvs[i]);
    // Part positions are stored relative to the joined box, so moving the whole by whole pixels
    // keeps the key. A part at x 110 in a box starting at 100 is stored as 10, and still is after
    // both move by 7.
    key.insert(key.end(), {boxes[i].x0 - box.x0, boxes[i].y0 - box.y0, boxes[i].x1 - box.x0,
                           boxes[i].y1 - box.y0, t.x0, t.y0, t.x1, t.y1});
  }
  return true;
}

bool ComposedPicture::OpaqueBox(Texture* texture, const Mat4& world, const Rect* parts, const Rect* uvs,
                                int count, PixelBox& box) const {
  if (!picture_ || picture_->opaqueBox().Empty()) return false;
  thread_local std::vector<int> key;
  PixelBox at;
  // A picture made for another layout says nothing about this one, so it is not used.
  if (!KeyFor(texture, world, parts, uvs, count, key, at) || key != key_) return false;
  box = picture_->OpaqueIn(at);
  return !box.Empty();
}

Texture* ComposedPicture::Compose(Texture* texture, const Mat4& world, const Rect* parts, const Rect* uvs,
                                  int count, PixelBox& box, bool makeNew) {
  thread_local std::vector<int> key;
  if (!KeyFor(texture, world, parts, uvs, count, key, box)) return nullptr;
  if (picture_ && key == key_) {
    RasterBudget::Touch(budget_);
    return picture_.get();
  }
  // The caller gets null but the older picture stays, along with its key.
  if (!makeNew) return nullptr;
  Drop();
  ++composedCount;
  const int w = box.x1 - box.x0, h = box.y1 - box.y0;
  if (w > kMaxPictureSide || h > kMaxPictureSide) return nullptr;
  // Four bytes a pixel: a 200 by 50 picture asks for 40000.
  RasterBudget::MakeRoom(static_cast<size_t>(w) * h * 4);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, 0);
  const SDL_Rect all{0, 0, w, h};
  for (int i = 0; i < count; ++i) {
    PixelBox part;
    Renderer::AlignedBox(world, parts[i], part);
    PixelBox t = texture->Texels(uvs[i]);
    // The texels as they are (no blending): drawing the picture blends them as the parts would.
    soft::CopyRect(s, all, texture->surface(), {t.x0, t.y0, t.x1 - t.x0, t.y1 - t.y0},
                   {part.x0 - box.x0, part.y0 - box.y0, part.x1 - part.x0, part.y1 - part.y0}, 0,
                   {255, 255, 255, 255}, true);
  }
  picture_ = std::make_unique<Texture>(s);
  if (!picture_->surface()) {
    picture_.reset();
    return nullptr;
  }
  key_ = key;
  // Runs when the budget evicts the picture, so it only resets the fields and does not call
  // Remove. It holds this object's address, which is why the destructor has to remove the entry.
  budget_ = RasterBudget::Add(static_cast<size_t>(w) * h * 4, [this] {
    picture_.reset();
    key_.clear();
    budget_ = 0;
  });
  return picture_.get();
}

}  // namespace engine
