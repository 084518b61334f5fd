/*
 * Checks the places plotter text can be sent: a serial or printer port, an HPGL file and a vector
 * drawing. In the port tests the test itself plays the plotter, through the far end of an
 * in-memory line, so the host must be started before that line can be attached. Failures come back
 * as codes in the result.
 */
#include "hardcopy/hpgl_targets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "platform/memory/memory_serial.h"
#include "platform/posix/posix_files.h"
#include "tests/support/program_fixture.h"

namespace vel::testing {
namespace {

TEST(HpglTargetsTest, PlotterPortSettingsAreTheClassicOnes) {
  const std::optional<SerialSettings> s =
      ParseSerialSettings(std::string("COM2:") + kPlotterSerialSettings);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->port, 2);
  EXPECT_EQ(s->baud, 9600);
  EXPECT_EQ(s->parity, 'S');
  EXPECT_EQ(s->dataBits, 7);
  EXPECT_EQ(s->stopBits, 1);
  EXPECT_TRUE(s->suppressRts);
  EXPECT_EQ(s->ctsTimeoutMs, 65535);
  EXPECT_EQ(s->dsrTimeoutMs, 0);
  EXPECT_EQ(s->cdTimeoutMs, 0);
}

// Only port 1 gets a line, so COM1 opens while COM2 reports kDeviceUnavailable. The line is built
// by its member initialiser, before SetUp runs and hands it to the host.
class SerialTargetTest : public HostFixture {
 protected:
  void SetUp() override {
    StartHost();
    host->serial().attach(1, line);
  }
  std::shared_ptr<MemorySerialLine> line = std::make_shared<MemorySerialLine>();
};

TEST_F(SerialTargetTest, BufferQueryAndItsAnswers) {
  auto out = OpenPlotterPort(host->platform(), "COM1:", 200);
  ASSERT_TRUE(out.ok());
  // The answer is queued first because askFreeBuffer waits for it on this same thread; nothing
  // could send it later.
  line->peerWrite(" 1024\r");
  Result<int> free = (*out)->askFreeBuffer();
  ASSERT_TRUE(free.ok());
  EXPECT_EQ(*free, 1024);
  EXPECT_EQ(line->peerRead(), "\x1b.B;");
  ASSERT_TRUE((*out)->writeLine("IN;").ok());
  EXPECT_EQ(line->peerRead(), "IN;\r\n");
}

TEST_F(SerialTargetTest, PlotterThatStopsAnsweringTimesOut) {
  auto out = OpenPlotterPort(host->platform(), "COM1:", 100);
  ASSERT_TRUE(out.ok());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ((*out)->askFreeBuffer().code(), err::kDeviceTimeout);
  // The bound is deliberately loose: it catches a wait that ignores the limit of 100 without
  // depending on exact timing.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(SerialTargetTest, PortsAndFiles) {
  EXPECT_EQ(OpenPlotterPort(host->platform(), "COM2:").code(), err::kDeviceUnavailable);
  auto printer = OpenPlotterPort(host->platform(), "LPT2:");
  ASSERT_TRUE(printer.ok());
  EXPECT_FALSE((*printer)->askFreeBuffer().ok()) << "a printer port never answers";
  // An HPGL file gets the stream at its close, after what it held.
  dir.write("A.HPG", "old\r\n");
  auto file = OpenHpglFile(host->files(), "A.HPG");
  ASSERT_TRUE(file.ok());
  ASSERT_TRUE((*file)->writeLine("IN;").ok());
  EXPECT_EQ(dir.read("A.HPG"), "old\r\n");
  ASSERT_TRUE((*file)->close().ok());
  EXPECT_EQ(dir.read("A.HPG"), "old\r\nIN;\r\n");
  // A missing folder is reported at opening, before any line is written.
  EXPECT_FALSE(OpenHpglFile(host->files(), "NONE/A.HPG").ok());
  EXPECT_FALSE(OpenVectorFile(host->files(), "NONE/A.PDF", VectorFormat::kPdf).ok());
  auto svg = OpenVectorFile(host->files(), "A.SVG", VectorFormat::kSvg);
  ASSERT_TRUE(svg.ok());
  ASSERT_TRUE((*svg)->writeLine("IN;SP1;PA 0,0,PD,1000,1000,PU;").ok());
  ASSERT_TRUE((*svg)->close().ok());
  EXPECT_NE(dir.read("A.SVG").find("<svg"), std::string::npos);
}

}  // namespace
}  // namespace vel::testing
