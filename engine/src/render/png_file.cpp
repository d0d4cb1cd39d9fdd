/*
 * Encodes a 32-bit ARGB surface as a PNG held in memory, then writes it to disk in one go.
 * WritePngFile checks the surface, has Deflate filter and compress the rows, and wraps each part
 * with PutChunk. The file is opened only after encoding has succeeded, so a failed encode leaves
 * an existing file as it was.
 */
#include "engine/render/png_file.h"

#include <SDL.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace engine {
namespace {

void PutBigEndian(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

void PutChunk(std::string& out, const char type[4], const std::string& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  // Taken after the length is written, because the checksum covers the type and data only.
  size_t start = out.size();
  out.append(type, 4);
  out += data;
  uLong crc =
      crc32(0, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(out.size() - start));
  PutBigEndian(out, static_cast<uint32_t>(crc));
}

// The rows as PNG scanlines (each with the "Sub" filter: neighbours in an interface picture are
// mostly equal, so the differences deflate well even at the fastest level), deflated.
bool Deflate(SDL_Surface* s, std::string& out) {
  z_stream z{};
  if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) return false;
  std::vector<unsigned char> row(1 + static_cast<size_t>(s->w) * 4);
  std::vector<unsigned char> buffer(1 << 16);
  auto drain = [&](int flush) {
    int rc;
    // A full buffer means more output may be waiting, so deflate runs again; when finishing, it
    // runs until the stream's end is out.
    do {
      z.next_out = buffer.data();
      z.avail_out = static_cast<uInt>(buffer.size());
      rc = deflate(&z, flush);
      if (rc == Z_STREAM_ERROR) return false;
      out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - z.avail_out);
    } while (flush == Z_FINISH ? rc != Z_STREAM_END : z.avail_out == 0);
    return true;
  };
  bool ok = true;
  for (int y = 0; y < s->h && ok; ++y) {
    const Uint32* px = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    row[0] = 1;  // Sub
    // The first pixel has no left neighbour and is stored as it is. Differences wrap modulo 256:
    // reds 200, 203, 201 become 200, 3, 254.
    unsigned char prev[4] = {0, 0, 0, 0};
    for (int x = 0; x < s->w; ++x) {
      Uint32 p = px[x];
      // Shifts reorder the ARGB value into PNG's R, G, B, A whatever the machine's byte order.
      const unsigned char rgba[4] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                     static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 24)};
      for (int c = 0; c < 4; ++c) {
        row[1 + x * 4 + c] = static_cast<unsigned char>(rgba[c] - prev[c]);
        prev[c] = rgba[c];
      }
    }
    // The row buffer is reused, so drain must take in all of it before the next row overwrites it.
    z.next_in = row.data();
    z.avail_in = static_cast<uInt>(row.size());
    ok = drain(Z_NO_FLUSH);
  }
  ok = ok && drain(Z_FINISH);
  deflateEnd(&z);
  return ok;
}

}  // namespace

bool WritePngFile(SDL_Surface* surface, const std::string& path, std::string& error) {
  if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888 || surface->w <= 0 || surface->h <= 0) {
    error = "not a 32-bit picture";
    return false;
  }
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  PutBigEndian(header, static_cast<uint32_t>(surface->w));
  PutBigEndian(header, static_cast<uint32_t>(surface->h));
  // The explicit length keeps the zero bytes, where a plain literal would end.
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, filtered, not interlaced
  PutChunk(png, "IHDR", header);
  std::string pixels;
  if (!Deflate(surface, pixels)) {
    error = "encoding failed";
    return false;
  }
  PutChunk(png, "IDAT", pixels);
  PutChunk(png, "IEND", {});

  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = std::strerror(errno);
    return false;
  }
  bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // Saved before the flush and close can overwrite it.
  int writeErrno = errno;
  written = std::fflush(f) == 0 && written;
  if (!written && writeErrno == 0) writeErrno = errno;
  // Closes even after a failure, but the first error is the one reported.
  if (std::fclose(f) != 0 && written) {
    written = false;
    writeErrno = errno;
  }
  if (written) return true;
  error = std::strerror(writeErrno ? writeErrno : EIO);
  std::error_code ec;
  // Removes a partial file, but leaves a device or pipe in place.
  if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
  return false;
}

}  // namespace engine
