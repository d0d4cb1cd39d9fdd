// The memory budget of rasters that can be made again (vector sprites at a drawn size, rendered
// labels): each registers its bytes, and when the total passes the limit the least recently drawn
// ones are dropped through their owner's callback, so a long session holds a bounded amount.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

class RasterBudget {
 public:
  /// Names one registered raster; 0 is none.
  using Id = uint64_t;

  /// Registers a raster of `bytes`; `drop` releases it when the budget needs the room (it must not
  /// call back into the budget). Older rasters may be dropped before this returns.
  static Id Add(size_t bytes, std::function<void()> drop);
  /// Marks a raster as drawn now (the last to be dropped).
  static void Touch(Id id);
  /// Forgets a raster its owner released itself (unknown or 0 ids are ignored).
  static void Remove(Id id);
  /// Bytes registered now.
  static size_t bytes();
  /// Number of rasters registered now.
  static size_t count();
  /// The limit in bytes (16 MiB unless set: several screens of pictures).
  static size_t limit();
  /// Sets the limit; rasters over it are dropped at once.
  static void SetLimit(size_t bytes);
};

}  // namespace engine
