// The memory budget of every raster the drawing keeps and can make again (vector sprites at a drawn
// size, rendered labels, composed 9-slice pictures): each registers its bytes, and when the total
// passes the limit the least recently drawn ones are dropped through their owner's callback, so a
// long session holds a bounded amount. What the frame being drawn uses is dropped last: the total
// may pass the limit by at most `overshoot()` while one screen needs more than the limit (so
// nothing it shows is made again every frame); past that even those go, oldest first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

class RasterBudget {
 public:
  /// Names one registered raster; 0 is none.
  using Id = uint64_t;

  /// Registers a raster of `bytes` in use by the frame being drawn; `drop` releases it when the
  /// budget needs the room (it must not call back into the budget). Older rasters may be dropped
  /// before this returns, never this one.
  static Id Add(size_t bytes, std::function<void()> drop);
  /// Drops least recently drawn rasters until `bytes` more fit (the current frame's only past the
  /// overshoot): called before a raster is made, so the old ones and the new are not held together.
  static void MakeRoom(size_t bytes);
  /// Marks a raster as drawn now (in use by this frame, the last to be dropped).
  static void Touch(Id id);
  /// Forgets a raster its owner released itself (unknown or 0 ids are ignored).
  static void Remove(Id id);
  /// Bytes registered now.
  static size_t bytes();
  /// Number of rasters registered now.
  static size_t count();
  /// Bytes of the rasters the frame being drawn (or the last one drawn) has used.
  static size_t frameBytes();
  /// The most bytes one frame has used so far in this process.
  static size_t peakFrameBytes();
  /// The most bytes registered at once so far in this process.
  static size_t peakBytes();
  /// The limit in bytes (16 MiB unless set: a level with its win panel over the main menu needs 15).
  static size_t limit();
  /// How far past the limit the rasters of one frame may take the total (a quarter of the limit:
  /// the fullest screen, four panels stacked, needs 20 MiB).
  static size_t overshoot();
  /// Sets the limit; rasters over it are dropped at once (in-use ones within the overshoot kept).
  static void SetLimit(size_t bytes);
};

}  // namespace engine
