/*
 * Checks EncodeBlock against hand-written bytes, then against DecodeBlock, which must give back
 * the same pixels. The image is a four-byte header, width then height with the low byte first,
 * followed by the planes of each row. It does not hold the plane count, so both calls must be
 * given the same one.
 */
#include "platform/support/block_image.h"

#include <gtest/gtest.h>

#include <string>

namespace vel {
namespace {

TEST(BlockImage, EncodesHeaderThenPlanesPerRowMsbFirst) {
  // 10 x 2: row 0 has colour 5 at x=0 and colour 8 at x=9; row 1 colour 1 at x=1.
  PixelBlock block{10, 2, std::vector<uint8_t>(20, 0)};
  block.pixels[0] = 5;
  block.pixels[9] = 8;
  block.pixels[11] = 1;
  // A row of 10 pixels takes 2 bytes per plane. Colour 5 sets planes 0 and 2, colour 8 sets plane
  // 3, and x=9 is bit 0x40 of the second byte. The explicit length keeps the zero bytes, which
  // would otherwise end the string.
  const std::string expected(
      "\x0A\x00\x02\x00"
      "\x80\x00"
      "\x00\x00"
      "\x80\x00"
      "\x00\x40"  // row 0, planes 0..3
      "\x40\x00"
      "\x00\x00"
      "\x00\x00"
      "\x00\x00",  // row 1
      4 + 16);
  EXPECT_EQ(EncodeBlock(block, 4), expected);
  // One plane keeps only bit 0 of a colour: 5 still shows, 8 disappears.
  const std::string mono("\x0A\x00\x02\x00\x80\x00\x40\x00", 8);
  EXPECT_EQ(EncodeBlock(block, 1), mono);
}

TEST(BlockImage, RoundTripsThroughTheFileImage) {
  PixelBlock block{13, 7, {}};
  for (int i = 0; i < 13 * 7; ++i) block.pixels.push_back(static_cast<uint8_t>((i * 7) % 16));
  PixelBlock back;
  ASSERT_TRUE(DecodeBlock(EncodeBlock(block, 4), 4, back));
  EXPECT_EQ(back.width, 13);
  EXPECT_EQ(back.height, 7);
  EXPECT_EQ(back.pixels, block.pixels);

  PixelBlock mono{9, 3, std::vector<uint8_t>(27, 0)};
  mono.pixels[8] = mono.pixels[13] = 1;
  ASSERT_TRUE(DecodeBlock(EncodeBlock(mono, 1), 1, back));
  EXPECT_EQ(back.pixels, mono.pixels);
}

TEST(BlockImage, DecodeRejectsTruncatedOrInconsistentData) {
  const PixelBlock block{8, 2, std::vector<uint8_t>(16, 3)};
  const std::string image = EncodeBlock(block, 4);
  // A known block, to show that a refused decode leaves its output alone.
  PixelBlock out{1, 1, {9}};
  const struct {
    std::string data;
    int planes;
  } cases[] = {{image.substr(0, image.size() - 1), 4},
               {image + "x", 4},
               {image.substr(0, 3), 4},
               {image, 1},
               {image, 3}};
  // The full image is 4 + 2 rows * 4 planes * 1 byte = 12 bytes, so 1 plane (6 bytes) and 3 planes
  // (10 bytes) contradict its size.
  for (const auto& c : cases) {
    EXPECT_FALSE(DecodeBlock(c.data, c.planes, out)) << c.data.size() << " " << c.planes;
    EXPECT_EQ(out.width, 1);  // untouched
  }
  EXPECT_TRUE(DecodeBlock(std::string("\0\0\0\0", 4), 4, out));  // an empty block is valid
  EXPECT_EQ(out.width, 0);
  EXPECT_TRUE(EncodeBlock(PixelBlock{3, 3, {1}}, 4).empty());  // pixels missing
}

}  // namespace
}  // namespace vel
