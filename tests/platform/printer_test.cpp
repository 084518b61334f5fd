/*
 * Checks how print text is broken into lines and handed on as jobs. BreakLines inserts CR LF at
 * the width and keeps the column in the caller's variable, so a line can grow over several calls.
 * FilePrinter breaks lines with a width for each port and passes the result to that port's target,
 * by default a file in the base directory that jobs append to. Ports count from 1 in the order of
 * the constructor's list. A failing write and a recording target show what reaches a target and
 * when a job ends.
 */
#include "platform/posix/file_printer.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "tests/support/os_faults.h"
#include "tests/support/temp_dir.h"

namespace vel {
namespace {

TEST(BreakLines, InsertsCrLfWhereALineWouldPassTheWidth) {
  struct Case {
    const char* in;
    int width;
    const char* out;
  };
  // The break goes in front of the character that would not fit, not behind the last one that
  // does. At width 10 the K gets a break before it, while ten letters followed by their own CR LF
  // get none.
  const Case kCases[] = {
      {"ABCDEFGHIJKLMNO", 10, "ABCDEFGHIJ\r\nKLMNO"},
      {"ABCDEFGHIJ\r\nKLM", 10, "ABCDEFGHIJ\r\nKLM"},  // exactly full: no blank line
      {"ABCDE\rFGHIJKL", 5, "ABCDE\rFGHIJ\r\nKL"},     // CR starts a line
      {"ABC\nDEFGH", 3, "ABC\nDEF\r\nGH"},             // so does LF
      {"ABCDEFG", 1, "A\r\nB\r\nC\r\nD\r\nE\r\nF\r\nG"},
      {"", 10, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.in);
    int column = 0;
    EXPECT_EQ(BreakLines(c.in, c.width, column), c.out);
  }
}

TEST(BreakLines, Width255NeverBreaks) {
  int column = 0;
  const std::string longLine(1000, '#');
  EXPECT_EQ(BreakLines(longLine, 255, column), longLine);
}

TEST(BreakLines, ColumnCarriesFromCallToCall) {
  int column = 0;
  EXPECT_EQ(BreakLines("ABCD", 6, column), "ABCD");
  // Four columns are taken, so E and F fill the six, the break follows, and G and H leave the
  // column at 2.
  EXPECT_EQ(BreakLines("EFGH", 6, column), "EF\r\nGH");
  EXPECT_EQ(column, 2);
}

class FilePrinterTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
};

TEST_F(FilePrinterTest, UnmappedPortsPrintIntoFilesOfTheBaseDirectory) {
  FilePrinter printer({"", ""}, dir_.str());
  ASSERT_TRUE(printer.write(1, "job one\r\n").ok());
  ASSERT_TRUE(printer.write(2, "second port").ok());
  ASSERT_TRUE(printer.finish(1).ok());
  ASSERT_TRUE(printer.write(1, "job two\r\n").ok());  // a new job appends
  ASSERT_TRUE(printer.finish(1).ok());
  ASSERT_TRUE(printer.finish(2).ok());
  EXPECT_EQ(dir_.read("LPT1.PRN"), "job one\r\njob two\r\n");
  EXPECT_EQ(dir_.read("LPT2.PRN"), "second port");
}

TEST_F(FilePrinterTest, MappedTargetIsAppendedToAndWidthApplies) {
  dir_.write("out.prn", "before|");
  FilePrinter printer({dir_.file("out.prn"), ""}, dir_.str());
  printer.setWidth(1, 4);
  // Width 4 breaks after 1234 and leaves 56 on the open line. The new width takes effect within
  // the same job, so the 300 characters that follow stay in one piece.
  ASSERT_TRUE(printer.write(1, "123456").ok());
  printer.setWidth(1, 255);
  ASSERT_TRUE(printer.write(1, "\r\n" + std::string(300, 'x')).ok());
  ASSERT_TRUE(printer.finish(1).ok());
  EXPECT_EQ(dir_.read("out.prn"), "before|1234\r\n56\r\n" + std::string(300, 'x'));
}

TEST_F(FilePrinterTest, DefaultWidthIsEightyColumns) {
  FilePrinter printer({"", ""}, dir_.str());
  ASSERT_TRUE(printer.write(1, std::string(85, 'a')).ok());
  ASSERT_TRUE(printer.finish(1).ok());
  EXPECT_EQ(dir_.read("LPT1.PRN"), std::string(80, 'a') + "\r\n" + std::string(5, 'a'));
}

TEST_F(FilePrinterTest, FailuresGiveDeviceCodes) {
  std::filesystem::create_directories(dir_.path() / "adir");
  FilePrinter printer({dir_.file("missing/dir/out.prn"), dir_.file("adir")}, dir_.str());
  // A missing parent directory means the port is unavailable, while a directory in place of the
  // file is a device fault. Ports 3 and 0 lie just outside the two that exist.
  EXPECT_EQ(printer.write(1, "x").code, err::kDeviceUnavailable);
  EXPECT_EQ(printer.write(2, "x").code, err::kDeviceFault);
  EXPECT_EQ(printer.write(3, "x").code, err::kDeviceUnavailable);
  EXPECT_EQ(printer.finish(0).code, err::kDeviceUnavailable);
}

TEST_F(FilePrinterTest, FullDiskIs61AndTheNextJobStartsAfresh) {
  testing::OsFaults os;
  // The second write to the system fails. The text two is lost, the file is closed at once, and
  // the third write opens it again and appends, which gives onethree.
  os.failWrite(2);
  FilePrinter printer({"", ""}, dir_.str(), &os.calls());
  ASSERT_TRUE(printer.write(1, "one").ok());
  EXPECT_EQ(printer.write(1, "two").code, err::kDiskFull);
  EXPECT_EQ(os.closes(), 1) << "the target stays open after the failure";
  ASSERT_TRUE(printer.write(1, "three").ok());
  ASSERT_TRUE(printer.finish(1).ok());
  EXPECT_EQ(dir_.read("LPT1.PRN"), "onethree");
}

// A target that keeps what it is sent, to show the printer hands other kinds
// of targets the same stream.
class RecordingTarget final : public PrinterTarget {
 public:
  // Holds just a reference, so the string has to outlive the printer that owns this target; the
  // test declares it first.
  explicit RecordingTarget(std::string& sink) : sink_(sink) {}
  Status write(std::string_view bytes) override {
    sink_.append(bytes);
    return Status::Ok();
  }
  Status finish() override {
    // The mark makes the end of a job visible in the recorded stream.
    sink_ += "<end>";
    return Status::Ok();
  }

 private:
  std::string& sink_;
};

TEST(FilePrinterTargets, OtherTargetsGetTheBrokenLinesAndJobEnds) {
  std::string sink;
  FilePrinter printer({std::make_unique<RecordingTarget>(sink), nullptr});
  printer.setWidth(1, 3);
  ASSERT_TRUE(printer.write(1, "abcd").ok());
  ASSERT_TRUE(printer.finish(1).ok());
  ASSERT_TRUE(printer.write(1, "ef").ok());  // a new job starts at column 0
  EXPECT_EQ(sink, "abc\r\nd<end>ef");
  // A null target leaves the port without a destination, and writing to it is refused.
  EXPECT_EQ(printer.write(2, "x").code, err::kDeviceUnavailable);
}

}  // namespace
}  // namespace vel
