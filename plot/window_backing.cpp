/*
 * Saves a rectangle of the screen and puts it back when the window closes. The constructor takes
 * the pixels in two halves, and the text cells, into memory and then writes each half to its file.
 * Restore prefers the file and falls back on the memory copy if the file is not exactly what this
 * object wrote. The `written` mark of each half decides whether its file is read and deleted.
 */
#include "plot/window_backing.h"

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <exception>
#include <memory>

namespace vel {
namespace {

constexpr char kMagic[8] = {'V', 'E', 'L', 'S', 'C', 'R', '1', '\0'};

// Written and compared as raw bytes. Byte order does not matter, as a header is accepted only by
// the object that wrote it.
struct FileHeader {
  char magic[8];
  uint64_t runTag;
  int32_t x, y, width, height;
};

std::string HeaderBytes(uint64_t runTag, const GraphicsBlock& block) {
  FileHeader h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.runTag = runTag;
  h.x = block.x, h.y = block.y;
  h.width = block.pixels.width, h.height = block.pixels.height;
  return std::string(reinterpret_cast<const char*>(&h), sizeof h);
}

// This process and the moment the window opened: another run's files never
// carry the same tag.
uint64_t NewRunTag() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return (static_cast<uint64_t>(::getpid()) << 40) ^ static_cast<uint64_t>(now);
}

}  // namespace

WindowBacking::WindowBacking(Screen& screen, Files& files, int x1, int y1, int x2, int y2,
                             CellRect cells)
    : screen_(screen), files_(files), runTag_(NewRunTag()) {
  // The left half includes the middle column, the right starts one further: 0..639 splits into
  // 0..320 and 321..639, with no column lost or doubled.
  const int middle = (x1 + x2 + 1) / 2;
  left_ = {kLeftScreenFile, SaveGraphicsBlock(screen, x1, y1, middle, y2)};
  right_ = {kRightScreenFile, SaveGraphicsBlock(screen, middle + 1, y1, x2, y2)};
  cells_ = SaveTextBlock(screen, cells);
  Keep(left_);
  Keep(right_);
}

void WindowBacking::Keep(Half& half) {
  Result<std::unique_ptr<File>> file = files_.open(half.fileName, OpenMode::kOutput);
  if (!file.ok()) return;  // the copy in memory serves
  const std::vector<uint8_t>& pixels = half.block.pixels.pixels;
  Status st = (*file)->write(HeaderBytes(runTag_, half.block));
  if (st.ok()) st = (*file)->write({reinterpret_cast<const char*>(pixels.data()), pixels.size()});
  // The close counts as well, since buffered data may fail to reach the disk only then.
  const Status closed = (*file)->close();
  half.written = st.ok() && closed.ok();
  if (!half.written) (void)files_.remove(half.fileName);
}

GraphicsBlock WindowBacking::LoadBack(const Half& half) {
  if (!half.written) return half.block;
  Result<std::unique_ptr<File>> file = files_.open(half.fileName, OpenMode::kInput);
  if (!file.ok()) return half.block;
  const std::string expected = HeaderBytes(runTag_, half.block);
  const size_t size = half.block.pixels.pixels.size();
  std::string bytes;
  const Status read = (*file)->read(expected.size() + size, bytes);
  (void)(*file)->close();
  // Length and header must both match, so a short file or another window's block is not drawn.
  if (!read.ok() || bytes.size() != expected.size() + size ||
      bytes.compare(0, expected.size(), expected) != 0) {
    return half.block;
  }
  GraphicsBlock loaded{
      half.block.x, half.block.y, {half.block.pixels.width, half.block.pixels.height, {}}};
  loaded.pixels.pixels.assign(bytes.begin() + static_cast<std::ptrdiff_t>(expected.size()),
                              bytes.end());
  return loaded;
}

WindowBacking::~WindowBacking() {
  // Restoring also runs here after an explicit Restore, where `restored_` turns it into nothing.
  if (std::uncaught_exceptions() > 0) {
    RemoveFiles();
  } else {
    Restore();
  }
}

void WindowBacking::RemoveFiles() {
  for (Half* half : {&left_, &right_}) {
    // Only files this object wrote completely are deleted; clearing the mark makes a second call
    // harmless.
    if (half->written) (void)files_.remove(half->fileName);
    half->written = false;
  }
}

void WindowBacking::Restore() {
  if (restored_) return;
  // Set before the work, so a restore broken off half way is not started again by the destructor.
  restored_ = true;
  // The characters first: printing them draws their cells, which the
  // pixels then put back exactly.
  RestoreTextBlock(screen_, cells_, BlockColours::kSaved);
  RestoreGraphicsBlock(screen_, LoadBack(left_));
  RestoreGraphicsBlock(screen_, LoadBack(right_));
  // Last, because LoadBack still reads the files above.
  RemoveFiles();
}

}  // namespace vel
