/*
 * Writes pictures as PNG files through libpng and reads them back as 0xRRGGBB pixels. Both writers
 * fill a PackedPicture, which WriteRows hands to Encode: WritePngRgb first tries to find a palette
 * and falls back to RGB rows, while WritePngIndexed checks and packs the palette it is given. An
 * empty palette in the PackedPicture is what tells Encode to write RGB. Reading takes a separate
 * route through libpng's simplified interface.
 */
#include "platform/support/png_image.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace vel {
namespace {

// Screens hold at most 16 colours, so a snapshot is written as a palette
// image of 1, 2, 4 or 8 bits a pixel: far fewer bytes to filter and deflate
// than RGB, and the same pixels when read back. Pictures of more than 256
// colours keep the RGB form.
struct PackedPicture {
  std::vector<uint32_t> palette;  // 0xRRGGBB, at most 256
  int bitDepth = 8;
  size_t rowBytes = 0;
  std::vector<uint8_t> rows;  // height rows of rowBytes, or RGB rows
};

// The smallest depth PNG allows for the palette: 5 colours already need 4 bits, as there is no
// 3-bit form.
int BitDepthFor(size_t colours) {
  if (colours <= 2) return 1;
  if (colours <= 4) return 2;
  if (colours <= 16) return 4;
  return 8;
}

// Index of each pixel in the palette it builds; false past 256 colours.
bool IndexPixels(const std::vector<uint32_t>& rgb, size_t count, std::vector<uint32_t>& palette,
                 std::vector<uint8_t>& indices) {
  indices.resize(count);
  uint32_t lastColour = 0;
  uint8_t lastIndex = 0;
  bool haveLast = false;
  for (size_t i = 0; i < count; ++i) {
    // The top byte is masked off, so pixels that differ only there share one palette entry.
    const uint32_t colour = rgb[i] & 0xFFFFFF;
    // Runs of one colour skip the linear search. `haveLast` is needed because a black first pixel
    // would otherwise equal the initial lastColour and never enter the palette.
    if (!haveLast || colour != lastColour) {
      size_t at = 0;
      while (at < palette.size() && palette[at] != colour) ++at;
      if (at == palette.size()) {
        if (palette.size() == 256) return false;
        palette.push_back(colour);
      }
      lastColour = colour;
      lastIndex = static_cast<uint8_t>(at);
      haveLast = true;
    }
    indices[i] = lastIndex;
  }
  return true;
}

void PackRows(const uint8_t* indices, int width, int height, PackedPicture& out) {
  const int depth = out.bitDepth;
  const int perByte = 8 / depth;
  // Rounds up to whole bytes, since each PNG row starts on a byte: 5 pixels of 2 bits take (5 + 3)
  // / 4 = 2 bytes.
  out.rowBytes = (static_cast<size_t>(width) + perByte - 1) / perByte;
  out.rows.assign(out.rowBytes * height, 0);
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = indices + static_cast<size_t>(y) * width;
    uint8_t* dst = &out.rows[out.rowBytes * y];
    if (depth == 8) {
      std::memcpy(dst, src, static_cast<size_t>(width));
    } else if (depth == 4) {  // the screens' case, kept simple for speed
      int x = 0;
      // The left pixel goes into the high half: indices 3 and 10 give 0x3A. With an odd width the
      // last pixel has a byte of its own, its low half zero.
      for (; x + 1 < width; x += 2) dst[x / 2] = static_cast<uint8_t>(src[x] << 4 | src[x + 1]);
      if (x < width) dst[x / 2] = static_cast<uint8_t>(src[x] << 4);
    } else {
      for (int x = 0; x < width; ++x) {
        // The leftmost pixel takes the highest bits: at depth 2, pixels 0 to 3 shift by 6, 4, 2
        // and 0. The OR below relies on the rows having been zeroed.
        const int shift = 8 - depth * (x % perByte + 1);
        dst[x / perByte] |= static_cast<uint8_t>(src[x] << shift);
      }
    }
  }
}

void RgbRows(const std::vector<uint32_t>& rgb, int width, int height, PackedPicture& out) {
  // IndexPixels leaves 256 colours behind when it gives up; they must go, or Encode would treat
  // the RGB rows as palette indices.
  out.palette.clear();
  out.bitDepth = 8;
  out.rowBytes = static_cast<size_t>(width) * 3;
  out.rows.resize(out.rowBytes * height);
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    out.rows[i * 3] = static_cast<uint8_t>(rgb[i] >> 16);
    out.rows[i * 3 + 1] = static_cast<uint8_t>(rgb[i] >> 8);
    out.rows[i * 3 + 2] = static_cast<uint8_t>(rgb[i]);
  }
}

// The libpng calls, kept apart: its errors longjmp back here, so nothing in
// this frame may need a destructor.
bool Encode(std::FILE* file, const PackedPicture& picture, int width, int height,
            png_bytep* rowPointers) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // An error in any libpng call below returns here a second time with a nonzero value, and both
  // structures are then released. The jump point must be set before the first of those calls.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  // Palette pictures compress best unfiltered; deflate's fastest level is
  // many times faster than the default and nearly as small on screens.
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
  const bool indexed = !picture.palette.empty();
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
               picture.bitDepth, indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // A plain array, as a jump out of this function would skip a vector's destructor. The writers
  // keep palettes to 256 entries at most.
  png_color colours[256];
  if (indexed) {
    for (size_t i = 0; i < picture.palette.size(); ++i) {
      colours[i].red = static_cast<png_byte>(picture.palette[i] >> 16);
      colours[i].green = static_cast<png_byte>(picture.palette[i] >> 8);
      colours[i].blue = static_cast<png_byte>(picture.palette[i]);
    }
    png_set_PLTE(png, info, colours, static_cast<int>(picture.palette.size()));
  }
  // Only the pointers are handed over, so the rows must stay alive until png_write_png returns.
  png_set_rows(png, info, rowPointers);
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool WriteRows(const std::string& path, PackedPicture& picture, int width, int height) {
  // Owned here and not in Encode, so that a libpng error cannot jump past its destructor.
  std::vector<png_bytep> rowPointers(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) rowPointers[y] = &picture.rows[picture.rowBytes * y];
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = Encode(file, picture, width, height, rowPointers.data());
  // fclose stands first so that the file is closed even after a failed encode; its result also
  // counts, because buffered bytes may fail to reach the disk only now.
  ok = std::fclose(file) == 0 && ok;
  if (!ok) std::remove(path.c_str());
  return ok;
}

}  // namespace

bool WritePngRgb(const std::string& path, const std::vector<uint32_t>& rgb, int width, int height) {
  // The cast makes the multiplication run in size_t, where a large picture does not overflow int.
  // Extra pixels in `rgb` are ignored.
  if (width <= 0 || height <= 0 || rgb.size() < static_cast<size_t>(width) * height) return false;
  PackedPicture picture;
  std::vector<uint8_t> indices;
  if (IndexPixels(rgb, static_cast<size_t>(width) * height, picture.palette, indices)) {
    picture.bitDepth = BitDepthFor(picture.palette.size());
    PackRows(indices.data(), width, height, picture);
  } else {
    RgbRows(rgb, width, height, picture);
  }
  return WriteRows(path, picture, width, height);
}

bool WritePngIndexed(const std::string& path, const std::vector<uint8_t>& indices,
                     const std::vector<uint32_t>& palette, int width, int height) {
  if (width <= 0 || height <= 0 || indices.size() < static_cast<size_t>(width) * height ||
      palette.empty() || palette.size() > 256)
    return false;
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    // An index past the palette could also need more bits than the depth has and spill into the
    // pixel on its left: with 3 colours the depth is 2, and index 5 needs three bits.
    if (indices[i] >= palette.size()) return false;
  }
  PackedPicture picture;
  picture.palette = palette;
  picture.bitDepth = BitDepthFor(palette.size());
  PackRows(indices.data(), width, height, picture);
  return WriteRows(path, picture, width, height);
}

bool ReadPngRgb(const std::string& path, std::vector<uint32_t>& rgb, int& width, int& height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  // The format must be set before PNG_IMAGE_SIZE, which works out the buffer from it. libpng
  // converts palette, grey and other files to these three bytes a pixel.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return false;
  }
  // The outputs are touched only after the whole read has succeeded, so a failure leaves the
  // caller's values as they were.
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  rgb.resize(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < rgb.size(); ++i) {
    rgb[i] = (uint32_t{bytes[i * 3]} << 16) | (uint32_t{bytes[i * 3 + 1]} << 8) | bytes[i * 3 + 2];
  }
  return true;
}

}  // namespace vel
