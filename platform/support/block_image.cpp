#include "platform/support/block_image.h"

#include <cstdint>
#include <utility>

namespace vel {
namespace {

constexpr size_t kHeaderBytes = 4;

size_t RowBytes(int width) {
  return (static_cast<size_t>(width) + 7) / 8;
}

void PutLe16(std::string& out, int value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

int GetLe16(std::string_view data, size_t at) {
  return static_cast<uint8_t>(data[at]) | (static_cast<uint8_t>(data[at + 1]) << 8);
}

}  // namespace

std::string EncodeBlock(const PixelBlock& block, int planes) {
  if ((planes != 1 && planes != 4) || block.width < 0 || block.height < 0 || block.width > 0xFFFF ||
      block.height > 0xFFFF ||
      block.pixels.size() < static_cast<size_t>(block.width) * block.height) {
    return {};
  }
  std::string out;
  const size_t rowBytes = RowBytes(block.width);
  out.reserve(kHeaderBytes + rowBytes * planes * block.height);
  PutLe16(out, block.width);
  PutLe16(out, block.height);
  for (int y = 0; y < block.height; ++y) {
    const uint8_t* row = &block.pixels[static_cast<size_t>(y) * block.width];
    for (int plane = 0; plane < planes; ++plane) {
      for (size_t byte = 0; byte < rowBytes; ++byte) {
        uint8_t bits = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const size_t x = byte * 8 + bit;
          if (x < static_cast<size_t>(block.width) && ((row[x] >> plane) & 1)) bits |= 0x80 >> bit;
        }
        out += static_cast<char>(bits);
      }
    }
  }
  return out;
}

bool DecodeBlock(std::string_view data, int planes, PixelBlock& block) {
  if ((planes != 1 && planes != 4) || data.size() < kHeaderBytes) return false;
  const int width = GetLe16(data, 0);
  const int height = GetLe16(data, 2);
  const size_t rowBytes = RowBytes(width);
  if (data.size() != kHeaderBytes + rowBytes * planes * height) return false;
  PixelBlock decoded;
  decoded.width = width;
  decoded.height = height;
  decoded.pixels.assign(static_cast<size_t>(width) * height, 0);
  size_t at = kHeaderBytes;
  for (int y = 0; y < height; ++y) {
    uint8_t* row = &decoded.pixels[static_cast<size_t>(y) * width];
    for (int plane = 0; plane < planes; ++plane) {
      for (size_t byte = 0; byte < rowBytes; ++byte, ++at) {
        const auto bits = static_cast<uint8_t>(data[at]);
        for (int bit = 0; bit < 8; ++bit) {
          const size_t x = byte * 8 + bit;
          if (x < static_cast<size_t>(width) && (bits & (0x80 >> bit))) {
            row[x] |= static_cast<uint8_t>(1 << plane);
          }
        }
      }
    }
  }
  block = std::move(decoded);
  return true;
}

}  // namespace vel
