/*
 * Exercises the POSIX file service against real files in a temporary directory, with its system
 * calls routed through a fixture object that can refuse, shorten or fail them. A test lays out
 * files on the disk, builds the service with MakeFiles, opens through Open, and then compares both
 * the returned codes and the bytes left on the disk. The service holds a pointer to the fixture's
 * call table, so a fault can be armed before an open or between an open and the next read. Written
 * data is buffered, which is why many checks come after a flush, a close or the end of a scope.
 * The last test needs no directory: it checks the table that turns errno values into the classic
 * codes.
 */
#include "platform/posix/posix_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/held_fifo.h"
#include "tests/support/os_faults.h"
#include "tests/support/temp_dir.h"

namespace vel {
namespace {

namespace fs = std::filesystem;

// A file service on a fresh directory, on OS calls that can be made to fail
// and that show which descriptors were closed.
class FilesTest : public ::testing::Test {
 protected:
  // The service gets the address of the fixture's call table, not a table of its own, so os_ has
  // to outlive it. That holds for services local to a test body, since the fixture is destroyed
  // after the body returns.
  PosixFiles MakeFiles(std::map<char, std::string> drives = {}) {
    return PosixFiles(FilesConfig{dir_.str(), std::move(drives), &os_.calls()});
  }

  // A failed open is recorded without stopping the test and comes back as null, so a test that
  // could go on to a crash checks the pointer with ASSERT_NE. The record length matters to the
  // random-mode tests, which pass their own.
  std::unique_ptr<File> Open(PosixFiles& files, const std::string& name, OpenMode mode,
                             int recordLength = 128) {
    auto opened = files.open(name, mode, recordLength);
    EXPECT_TRUE(opened.ok()) << name << " gave " << opened.code();
    return opened.ok() ? std::move(*opened) : nullptr;
  }

  // The directory iterator gives names in no particular order, so they are sorted before a
  // comparison. Comparing the whole listing catches stray files as well as missing ones, for
  // example a second file whose name differs only in case.
  std::vector<std::string> DirectoryNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  testing::TempDir dir_;
  testing::OsFaults os_;
};

TEST_F(FilesTest, ReadLineTakesEveryKindOfLineEnd) {
  // CR LF, a lone LF and a lone CR each end one line. The CR LF pair after "four" followed by
  // another gives exactly one empty line; if the pair counted as two ends, more empty lines would
  // appear. "last" has no line end and still counts as a line.
  dir_.write("LINES.TXT", "one\r\ntwo\nthree\rfour\r\n\r\nlast");
  auto files = MakeFiles();
  auto file = Open(files, "LINES.TXT", OpenMode::kInput);
  std::vector<std::string> lines;
  std::string line;
  while (file->readLine(line).ok()) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "four", "", "last"}));
  // The loop above has already used up one past-end result, so this call shows that the end is
  // reported again on a repeated read.
  EXPECT_EQ(file->readLine(line).code, err::kInputPastEnd);
  EXPECT_TRUE(file->atEnd());
}

TEST_F(FilesTest, TextInputEndsAtCtrlZ) {
  dir_.write("OLD.K72", "TR72K\r\nL1\r\n\x1a");
  auto files = MakeFiles();
  auto file = Open(files, "OLD.K72", OpenMode::kInput);
  std::string line;
  ASSERT_TRUE(file->readLine(line).ok());
  ASSERT_TRUE(file->readLine(line).ok());
  EXPECT_EQ(line, "L1");
  // The Ctrl-Z byte is still unread here, so atEnd has to look at the next byte and not just at
  // how much of the file is left.
  EXPECT_TRUE(file->atEnd());
  EXPECT_EQ(file->readLine(line).code, err::kInputPastEnd);
}

// Lines are taken from the read-ahead in runs; a line end or a line split
// between two reads of it must come out the same as anywhere else.
TEST_F(FilesTest, ReadLineAcrossReadAheadBoundaries) {
  constexpr size_t kReadAhead = 64 * 1024;
  // With a block of 65536 bytes, these lengths move the line end across the boundary: 65534 puts
  // CR LF in the last two bytes of the first block, 65535 splits CR from LF, 65536 starts the
  // second block with CR, and 65537 carries one byte of the line itself over.
  for (size_t firstLength : {kReadAhead - 2, kReadAhead - 1, kReadAhead, kReadAhead + 1}) {
    SCOPED_TRACE(firstLength);
    const std::string first(firstLength, 'a');
    // Longer than a whole block, so this line crosses a boundary wherever it starts.
    const std::string second(kReadAhead + 10, 'b');
    // The literal is broken after the Ctrl-Z because a hex escape takes as many hex digits as
    // follow it, and "after" begins with two. The text behind the Ctrl-Z must not turn up as a
    // line.
    dir_.write("BIG.K72", first + "\r\n" + second +
                              "\r\nend\x1a"
                              "after");
    auto files = MakeFiles();
    auto file = Open(files, "BIG.K72", OpenMode::kInput);
    std::string line;
    ASSERT_TRUE(file->readLine(line).ok());
    EXPECT_EQ(line, first);
    ASSERT_TRUE(file->readLine(line).ok());
    EXPECT_EQ(line, second);
    ASSERT_TRUE(file->readLine(line).ok());
    EXPECT_EQ(line, "end");
    EXPECT_EQ(file->readLine(line).code, err::kInputPastEnd);
  }
}

TEST_F(FilesTest, ReadItemSplitsAtCommasAndLineEnds) {
  struct Case {
    const char* text;
    std::vector<std::string> items;
  };
  // Blanks around an item are dropped but those inside it stay, as in "a b". Nothing between two
  // commas is an empty item, while empty lines before an item are skipped. Quotes protect a comma,
  // the blanks and comma after a closing quote count as one separator, and an unclosed quote runs
  // to the end of the file.
  const Case kCases[] = {
      {" 12 \r\n-3 \r\n 0 \r\n", {"12", "-3", "0"}},
      {"1, 2,3\r\n4", {"1", "2", "3", "4"}},
      {"\t a b ,c", {"a b", "c"}},
      {"a,,b", {"a", "", "b"}},
      {"\"x, y\" , z\r\n\"q\"\n", {"x, y", "z", "q"}},
      {"\r\n\r\n  7\r\n", {"7"}},
      {"lone\rcr", {"lone", "cr"}},
      {"\"open", {"open"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    dir_.write("ITEMS.INI", c.text);
    auto files = MakeFiles();
    auto file = Open(files, "ITEMS.INI", OpenMode::kInput);
    std::vector<std::string> items;
    std::string item;
    Status st;
    while ((st = file->readItem(item)).ok()) items.push_back(item);
    // The loop ends on any failure, so the code is checked to tell a normal end from a read error.
    EXPECT_EQ(st.code, err::kInputPastEnd);
    EXPECT_EQ(items, c.items);
  }
}

TEST_F(FilesTest, NamesResolveWithoutRegardToCase) {
  fs::create_directories(dir_.path() / "DATA" / "Sub");
  dir_.write("DATA/Sub/LINE1.K72", "TR72K\r\n");
  auto files = MakeFiles();
  auto file = Open(files, "data\\sub\\line1.k72", OpenMode::kInput);
  std::string line;
  ASSERT_TRUE(file->readLine(line).ok());
  EXPECT_EQ(line, "TR72K");
  // The result carries the spelling found on the disk, not the one asked for, and the caller may
  // use either kind of slash.
  EXPECT_EQ(files.hostPath("data/SUB/Line1.K72"), dir_.file("DATA/Sub/LINE1.K72"));
  EXPECT_TRUE(files.exists("DATA\\SUB\\LINE1.k72"));
  EXPECT_FALSE(files.exists("DATA\\SUB"));  // a directory is not a file
}

TEST_F(FilesTest, WritingAnExistingNameInOtherCaseReplacesThatFile) {
  // On a case-sensitive disk a plain open would make a second file beside this one. The old text
  // is longer than the new, so a missing truncation would leave its tail behind.
  dir_.write("SURVEY.K72", "old contents that are longer");
  auto files = MakeFiles();
  auto file = Open(files, "survey.k72", OpenMode::kOutput);
  ASSERT_TRUE(file->write("new").ok());
  ASSERT_TRUE(file->close().ok());
  EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"SURVEY.K72"});
  EXPECT_EQ(dir_.read("SURVEY.K72"), "new");
}

TEST_F(FilesTest, DriveLettersUseTheirDirectories) {
  testing::TempDir drive;
  fs::create_directories(drive.path() / "Dir");
  drive.write("Dir/NAME.K72", "x");
  drive.write("ROOT.K72", "r");
  // The drive is configured in lower case and used in both cases, so the letter must be matched
  // without regard to case.
  auto files = MakeFiles({{'a', drive.str()}});
  EXPECT_TRUE(files.exists("A:\\DIR\\NAME.K72"));
  // With no slash after the colon, the name is looked up from the drive's own directory.
  EXPECT_TRUE(files.exists("a:root.k72"));
  EXPECT_EQ(files.hostPath("A:ROOT.K72"), drive.file("ROOT.K72"));
  // A letter with no directory is an unavailable device, not a missing path, and open and find
  // agree on that.
  EXPECT_EQ(files.open("Q:ROOT.K72", OpenMode::kInput).code(), err::kDeviceUnavailable);
  EXPECT_EQ(files.find("Q:*.*").code(), err::kDeviceUnavailable);
}

TEST_F(FilesTest, DotDotAtADrivesRootStaysInTheDrive) {
  // The drive's directory sits inside the base directory, so a ".." that climbed out of the drive
  // would reach a real OUT.TXT, or leave X.TXT beside it.
  fs::create_directories(dir_.path() / "floppy");
  dir_.write("floppy/IN.TXT", "in");
  dir_.write("OUT.TXT", "out");
  auto files = MakeFiles({{'A', dir_.file("floppy")}});
  auto file = Open(files, "A:\\..\\X.TXT", OpenMode::kOutput);
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(file->write("x").ok());
  ASSERT_TRUE(file->close().ok());
  EXPECT_EQ(dir_.read("floppy/X.TXT"), "x");
  EXPECT_FALSE(dir_.exists("X.TXT"));
  EXPECT_FALSE(files.exists("A:..\\OUT.TXT"));
  // Two steps up are held at the root just as one is. An escape here would delete the outer file,
  // which the next line rules out.
  EXPECT_EQ(files.remove("A:\\..\\..\\OUT.TXT").code, err::kFileNotFound);
  EXPECT_EQ(dir_.read("OUT.TXT"), "out");
  auto found = files.find("A:\\..\\*.TXT");
  ASSERT_TRUE(found.ok()) << found.code();
  // The two entries are IN.TXT and the X.TXT written above. A search that left the drive would
  // list OUT.TXT instead.
  ASSERT_EQ(found->size(), 2u);
  EXPECT_EQ((*found)[0].name, "IN.TXT");
  EXPECT_EQ((*found)[1].name, "X.TXT");
}

// Names reach the file service in code page 437, as the screens show and
// take them; the disk's names are UTF-8.
TEST_F(FilesTest, NamesAreCp437OnTheScreensAndUtf8OnTheDisk) {
  dir_.write("\xc3\xa9t\xc3\xa9.K72", "ete");  // été
  dir_.write(
      "a\xe2\x98\x83"
      "b.K72",
      "snow");  // a character CP437 lacks
  dir_.write(
      "\x82"
      "dos.K72",
      "dos");  // a name DOS wrote
  // A name with only ASCII letters is the control case: it reads the same in both encodings.
  dir_.write("plain.K72", "plain");
  auto files = MakeFiles();
  auto found = files.find("*.k72");
  ASSERT_TRUE(found.ok()) << found.code();
  std::vector<std::string> names;
  for (const auto& file : *found) names.push_back(file.name);
  // The character without a CP437 equivalent is listed as an underscore. Both the UTF-8 name and
  // the raw DOS name show their accented letter as byte 0x82, which sorts after the ASCII letters,
  // and "d" then comes before "t".
  EXPECT_EQ(names, (std::vector<std::string>{"a_b.K72", "plain.K72",
                                             "\x82"
                                             "dos.K72",
                                             "\x82t\x82.K72"}));
  // Each name as listed opens its own file.
  const char* kContents[] = {"snow", "plain", "dos", "ete"};
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    auto file = Open(files, names[i], OpenMode::kInput);
    ASSERT_NE(file, nullptr);
    std::string line;
    ASSERT_TRUE(file->readLine(line).ok());
    EXPECT_EQ(line, kContents[i]);
  }
  EXPECT_TRUE(files.exists("\x82T\x82.k72"));
  EXPECT_TRUE(files.exists("\xc3\xa9t\xc3\xa9.K72"));  // the disk's bytes still do
  // One match is stored on the disk as UTF-8 and the other as the raw byte 0x82, so the pattern
  // must be compared with the listed form of a name.
  EXPECT_EQ(files.find("\x82*.K72")->size(), 2u);

  // A new name is made in UTF-8, and found again by the name typed.
  auto made = Open(files, "ni\xa4o.K72", OpenMode::kOutput);
  ASSERT_NE(made, nullptr);
  ASSERT_TRUE(made->close().ok());
  // Byte 0xA4 is the letter ñ in CP437, which UTF-8 writes as C3 B1.
  EXPECT_TRUE(dir_.exists("ni\xc3\xb1o.K72"));
  EXPECT_EQ(files.hostPath("NI\xa4O.K72"), dir_.file("ni\xc3\xb1o.K72"));
  // The underscore name exists only in the listing. Removing it has to find its way back to the
  // file with the three-byte character.
  EXPECT_TRUE(files.remove("a_b.K72").ok());
  EXPECT_FALSE(
      dir_.exists("a\xe2\x98\x83"
                  "b.K72"));
}

TEST_F(FilesTest, AFolderNamedInCp437IsFollowedAndMadeInUtf8) {
  fs::create_directories(dir_.path() /
                         "donn\xc3\xa9"
                         "es");  // données
  dir_.write(
      "donn\xc3\xa9"
      "es/L1.K72",
      "x");
  auto files = MakeFiles();
  EXPECT_TRUE(
      files.exists("DONN\x82"
                   "ES\\l1.k72"));
  auto found = files.find(
      "donn\x82"
      "es\\*.K72");
  ASSERT_TRUE(found.ok()) << found.code();
  EXPECT_EQ((*found)[0].name, "L1.K72");
  // There is no such folder, so nothing on the disk can supply a spelling: the name is converted
  // to UTF-8 and the backslash becomes a slash.
  EXPECT_EQ(files.hostPath("caf\x82\\X.K72"), dir_.file("caf\xc3\xa9/X.K72"));
}

TEST_F(FilesTest, DrivesComeFromTheEnvironmentUnlessConfigured) {
  ::setenv("VEL72K_DRIVE_Q", "/from/env", 1);
  ::setenv("VEL72K_DRIVE_R", "/env/r", 1);
  FilesConfig config;
  config.drives['R'] = "/configured";
  // The merge runs while both variables are set, and they are unset before the checks because the
  // environment is shared by the whole process and would reach later tests. R is in both places,
  // which shows that the configured directory wins.
  const FilesConfig merged = WithDrivesFromEnvironment(config);
  ::unsetenv("VEL72K_DRIVE_Q");
  ::unsetenv("VEL72K_DRIVE_R");
  EXPECT_EQ(merged.drives.at('Q'), "/from/env");
  EXPECT_EQ(merged.drives.at('R'), "/configured");
}

TEST_F(FilesTest, OpenFailuresGiveClassicCodes) {
  fs::create_directories(dir_.path() / "SUBDIR");
  auto files = MakeFiles();
  struct Case {
    const char* name;
    OpenMode mode;
    int code;
  };
  // The system reports a missing file and a missing folder with the same errno, so the service
  // must tell them apart itself. SUBDIR needs care too: POSIX lets a directory be opened for
  // reading, so that open would not fail by itself.
  const Case kCases[] = {
      {"MISSING.K72", OpenMode::kInput, err::kFileNotFound},
      {"NODIR\\X.K72", OpenMode::kInput, err::kPathNotFound},
      {"NODIR\\X.K72", OpenMode::kOutput, err::kPathNotFound},
      {"SUBDIR", OpenMode::kInput, err::kPathFileAccess},
      {"SUBDIR", OpenMode::kOutput, err::kPathFileAccess},
      {"", OpenMode::kInput, err::kBadFileName},
      {"BAD\x01NAME", OpenMode::kOutput, err::kBadFileName},
      {"*.K72", OpenMode::kOutput, err::kBadFileName},
      {"X.DAT", OpenMode::kRandom, err::kBadFileMode},  // record length 0 below
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Only the random case gets the zero length, so the other rows fail for their names alone.
    const int recordLength = c.mode == OpenMode::kRandom ? 0 : 128;
    EXPECT_EQ(files.open(c.name, c.mode, recordLength).code(), c.code);
  }
}

// A FIFO blocks an open or a read for ever and a device is one endless
// record: neither is a file, whatever mode or link leads to it.
TEST_F(FilesTest, OnlyRegularFilesOpenInAnyMode) {
  testing::HeldFifo fifo(dir_.file("FIFO.K72"), "TR72K V1.00\r\n");
  ASSERT_TRUE(fifo.ok());
  fs::create_symlink("/dev/zero", dir_.path() / "ZERO.K72");
  fs::create_symlink("/dev/null", dir_.path() / "NULL.K72");
  dir_.write("REAL.K72", "TR72K V1.00\r\n");
  // The target is relative and is resolved from the directory that holds the link, so it points at
  // the file written just above.
  fs::create_symlink("REAL.K72", dir_.path() / "LINKED.K72");
  auto files = MakeFiles();
  for (const char* name : {"FIFO.K72", "ZERO.K72", "NULL.K72"}) {
    for (OpenMode mode : {OpenMode::kInput, OpenMode::kOutput, OpenMode::kAppend, OpenMode::kRandom,
                          OpenMode::kBinary}) {
      SCOPED_TRACE(std::string(name) + " mode " + std::to_string(static_cast<int>(mode)));
      EXPECT_EQ(files.open(name, mode).code(), err::kPathFileAccess);
    }
  }
  // A link to a regular file is that file, and reads block as files do.
  auto linked = Open(files, "linked.k72", OpenMode::kInput);
  ASSERT_NE(linked, nullptr);
  // The flags are read from the descriptor of the latest open, and the non-blocking flag must not
  // be left on it.
  EXPECT_EQ(::fcntl(os_.lastFd(), F_GETFL) & O_NONBLOCK, 0);
  std::string line;
  ASSERT_TRUE(linked->readLine(line).ok());
  EXPECT_EQ(line, "TR72K V1.00");
}

// A FIFO put in place between the look at the name and the open: a writer
// without a reader is refused by the open, and that too reads as 75.
TEST_F(FilesTest, AFifoMadeJustBeforeTheOpenIsRefusedToo) {
  // The replacement makes the FIFO after the service has looked at the name and just before the
  // real open. An ordinary blocking open for writing would wait here for a reader, so the test
  // would hang if the service did not open without blocking.
  os_.calls().open = [](const char* path, int flags, mode_t mode) {
    ::mkfifo(path, 0600);
    return ::open(path, flags, mode);
  };
  auto files = MakeFiles();
  EXPECT_EQ(files.open("LATE.LST", OpenMode::kOutput).code(), err::kPathFileAccess);
  EXPECT_EQ(files.open("LATE.K72", OpenMode::kInput).code(), err::kPathFileAccess)
      << "a reader gets the FIFO, then the check refuses it";
  // One and not two: the open for output failed without giving a descriptor, so only the one from
  // the open for input needs closing.
  EXPECT_EQ(os_.closedFds().size(), 1u) << "the refused descriptor is closed";
}

// Records are a few hundred bytes at most; a longer line or item is a broken
// file, never a read that takes all memory.
TEST_F(FilesTest, ARecordPastTheBoundIsAFileErrorAndClosesTheFile) {
  // The bound is inclusive: 262144 bytes are accepted and 262145 are refused. Line ends,
  // separators and quotes are not part of the count.
  constexpr size_t kBound = 256 * 1024;
  dir_.write("LONGEST.K72", std::string(kBound, 'a') + "\r\nnext\r\n");
  dir_.write("ENDLESS.K72", std::string(kBound + 1, 'a') + "\r\nnext\r\n");
  dir_.write("ITEM.INI", " 1 ," + std::string(kBound + 1, '7') + "\r\n");
  dir_.write("QUOTED.INI", "\"" + std::string(kBound + 1, 'q') + "\"\r\n");
  auto files = MakeFiles();
  std::string text;
  auto longest = Open(files, "LONGEST.K72", OpenMode::kInput);
  ASSERT_TRUE(longest->readLine(text).ok());
  EXPECT_EQ(text.size(), kBound);

  auto endless = Open(files, "ENDLESS.K72", OpenMode::kInput);
  EXPECT_EQ(endless->readLine(text).code, err::kPathFileAccess);
  // The caller's string is left empty on failure, so a partly read record cannot be mistaken for a
  // whole one.
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(endless->readLine(text).code, err::kPathFileAccess) << "the file stays closed";

  auto item = Open(files, "ITEM.INI", OpenMode::kInput);
  // The short first item is still delivered from a line that is too long as a whole, since the
  // bound applies to the item and not to the line.
  ASSERT_TRUE(item->readItem(text).ok());
  EXPECT_EQ(text, "1");
  EXPECT_EQ(item->readItem(text).code, err::kPathFileAccess);
  auto quoted = Open(files, "QUOTED.INI", OpenMode::kInput);
  EXPECT_EQ(quoted->readItem(text).code, err::kPathFileAccess);
}

TEST_F(FilesTest, RefusedPermissionIs70ForWritingAnd75ForReading) {
  dir_.write("SECRET.K72", "x");
  // The refusal is injected because file permission bits would not stop a test that runs as root.
  os_.refuseOpens(testing::OsFaults::Opens::kAll);
  auto files = MakeFiles();
  EXPECT_EQ(files.open("SECRET.K72", OpenMode::kInput).code(), err::kPathFileAccess);
  EXPECT_EQ(files.open("SECRET.K72", OpenMode::kAppend).code(), err::kPermissionDenied);
}

TEST_F(FilesTest, ReadOnlyRandomFileCanBeReadButNotWritten) {
  dir_.write("STORE.TMP", "abcd");
  os_.refuseOpens(testing::OsFaults::Opens::kReadWrite);  // as for a read-only file
  auto files = MakeFiles();
  // Opening for reading and writing is refused, yet the open succeeds with reading only. The
  // refusal comes out at the first write, as the last check shows.
  auto file = Open(files, "STORE.TMP", OpenMode::kRandom, 4);
  std::string record;
  ASSERT_TRUE(file->readRecord(1, record).ok());
  EXPECT_EQ(record, "abcd");
  EXPECT_EQ(file->writeRecord(1, "wxyz").code, err::kPermissionDenied);
}

TEST_F(FilesTest, AppendWritesAtTheEndAndLengthCountsUnflushedBytes) {
  dir_.write("LOG.K72", "head\r\n");
  auto files = MakeFiles();
  auto file = Open(files, "LOG.K72", OpenMode::kAppend);
  ASSERT_TRUE(file->write("reading 1\r\n").ok());
  // The 6 bytes already in the file plus the 11 just written, which may still be in the buffer.
  EXPECT_EQ(file->length().value(), 17);
  ASSERT_TRUE(file->close().ok());
  EXPECT_EQ(dir_.read("LOG.K72"), "head\r\nreading 1\r\n");
}

TEST_F(FilesTest, OutputEmptiesTheFileAndReadingItIsABadMode) {
  dir_.write("OUT.TXT", "old");
  auto files = MakeFiles();
  auto file = Open(files, "OUT.TXT", OpenMode::kOutput);
  std::string line;
  EXPECT_EQ(file->readLine(line).code, err::kBadFileMode);
  // The file is emptied by the open itself, before anything is written. The refused read above
  // also leaves it usable, so length and close still succeed.
  EXPECT_EQ(file->length().value(), 0);
  ASSERT_TRUE(file->close().ok());
  EXPECT_EQ(dir_.read("OUT.TXT"), "");
  auto input = Open(files, "OUT.TXT", OpenMode::kInput);
  EXPECT_EQ(input->write("x").code, err::kBadFileMode);
}

TEST_F(FilesTest, RandomRecordsPadAndReadZerosPastTheEnd) {
  auto files = MakeFiles();
  auto file = Open(files, "VEL72KRT.TMP", OpenMode::kRandom, 8);
  // Records are numbered from 1, so with 8 bytes each, record 3 starts at (3 - 1) * 8 = 16 and
  // ends the file at 24. The five letters are filled up with three zero bytes.
  ASSERT_TRUE(file->writeRecord(3, "third").ok());
  ASSERT_TRUE(file->writeRecord(2, "SECOND!!").ok());
  EXPECT_EQ(file->length().value(), 24);
  std::string record;
  // Record 1 was never written; it is the gap left by writing record 3 first, and it reads as
  // zeros.
  ASSERT_TRUE(file->readRecord(1, record).ok());
  EXPECT_EQ(record, std::string(8, '\0'));
  ASSERT_TRUE(file->readRecord(3, record).ok());
  // The length is given because the string would otherwise stop at the first zero byte.
  EXPECT_EQ(record, std::string("third\0\0\0", 8));
  // Record 9 would start at byte 64, far past the end. Reading it succeeds and does not lengthen
  // the file, as the final contents show.
  ASSERT_TRUE(file->readRecord(9, record).ok());
  EXPECT_EQ(record, std::string(8, '\0'));
  EXPECT_EQ(file->readRecord(0, record).code, 63);        // bad record number
  EXPECT_EQ(file->writeRecord(1, "nine byte").code, 50);  // field overflow
  ASSERT_TRUE(file->close().ok());
  EXPECT_EQ(dir_.read("VEL72KRT.TMP"),
            std::string(8, '\0') + "SECOND!!" + std::string("third\0\0\0", 8));
}

TEST_F(FilesTest, BinaryReadsAndWritesShareOnePosition) {
  dir_.write("BYTES.BIN", "0123456789");
  auto files = MakeFiles();
  auto file = Open(files, "BYTES.BIN", OpenMode::kBinary);
  std::string bytes;
  ASSERT_TRUE(file->read(4, bytes).ok());
  EXPECT_EQ(bytes, "0123");
  // The read above may have buffered the whole file, but the write must go to position 4, where
  // the caller's reading stopped, and not where the system's own offset stands. It replaces "45",
  // and reading goes on at 6.
  ASSERT_TRUE(file->write("XY").ok());
  ASSERT_TRUE(file->read(2, bytes).ok());
  EXPECT_EQ(bytes, "67");
  // A read that gets some bytes succeeds even if it gets fewer than asked; only one that gets none
  // reports the end.
  ASSERT_TRUE(file->read(100, bytes).ok());
  EXPECT_EQ(bytes, "89");
  EXPECT_EQ(file->read(1, bytes).code, err::kInputPastEnd);
  // Reaching the end does not block writing: the byte lands at position 10 and the length becomes
  // 11.
  ASSERT_TRUE(file->write("!").ok());
  EXPECT_EQ(file->length().value(), 11);
  ASSERT_TRUE(file->close().ok());
  EXPECT_EQ(dir_.read("BYTES.BIN"), "0123XY6789!");
}

TEST_F(FilesTest, FullDiskIsReportedAndClosesTheFile) {
  // Where the first write reaches the disk: at flush, at close, or inside a
  // write whose data no longer fits the buffer.
  enum class Where { kFlush, kClose, kLargeWrite };
  for (Where where : {Where::kFlush, Where::kClose, Where::kLargeWrite}) {
    SCOPED_TRACE(static_cast<int>(where));
    os_.resetCounts();
    os_.failWrite(1);
    auto files = MakeFiles();
    auto file = Open(files, "FULL.K72", OpenMode::kOutput);
    // Taken right after the open, because the file closes itself on the failure and its descriptor
    // must still be known for the check below.
    const int fd = os_.lastFd();
    Status st;
    if (where == Where::kLargeWrite) {
      st = file->write(std::string(200000, 'x'));
    } else {
      // This succeeds although the disk is full, since nine bytes only go into the buffer.
      ASSERT_TRUE(file->write("reading\r\n").ok());
      st = where == Where::kFlush ? file->flush() : file->close();
    }
    EXPECT_EQ(st.code, err::kDiskFull);
    EXPECT_EQ(os_.closedFds().count(fd), 1u) << "the descriptor stays open after a full disk";
    // The first failure is remembered: later calls give the same code, so a caller that checks
    // only the close still learns that data was lost.
    EXPECT_EQ(file->write("more").code, err::kDiskFull);
    EXPECT_EQ(file->close().code, err::kDiskFull);
  }
}

// Records appended whole or not at all: what the system took of a record
// that then met a full disk is cut off again; records written before it,
// still buffered, stay.
TEST_F(FilesTest, AppendWholeLeavesNoPartOfARecord) {
  dir_.write("LOG.K72", "AB\r\n");
  os_.shortenWrite(2, 3);  // the record: 3 bytes, then the disk is full
  os_.failWrite(3);
  auto files = MakeFiles();
  auto file = Open(files, "LOG.K72", OpenMode::kAppend);
  const int fd = os_.lastFd();
  ASSERT_TRUE(file->write("CD\r\n").ok());
  // The first system write carries the buffered "CD" line. The second takes only "EFG" of the
  // 8-byte record and the third fails, so the file is cut from 11 bytes back to 8.
  EXPECT_EQ(file->appendWhole("EFGHIJ\r\n").code, err::kDiskFull);
  EXPECT_EQ(dir_.read("LOG.K72"), "AB\r\nCD\r\n");
  EXPECT_EQ(os_.closedFds().count(fd), 1u);
  EXPECT_EQ(file->appendWhole("KL\r\n").code, err::kDiskFull);

  // With room, a short write is followed by the rest.
  os_.resetCounts();
  // Zero turns the failing write off, leaving only the shortened one.
  os_.failWrite(0);
  // The first write takes 3 of the 8 bytes, and a second must follow for the other 5.
  os_.shortenWrite(1, 3);
  auto again = Open(files, "LOG.K72", OpenMode::kAppend);
  EXPECT_TRUE(again->appendWhole("EFGHIJ\r\n").ok());
  EXPECT_EQ(dir_.read("LOG.K72"), "AB\r\nCD\r\nEFGHIJ\r\n");
  // Whole records are accepted only in append mode. This open also empties the log, so it has to
  // come after the checks on its contents.
  EXPECT_EQ(Open(files, "LOG.K72", OpenMode::kOutput)->appendWhole("X").code, err::kBadFileMode);
}

TEST_F(FilesTest, WriteFailuresMapToCodes) {
  struct Case {
    int errnoValue;
    int code;
  };
  const Case kCases[] = {{EDQUOT, err::kDiskFull},
                         {EIO, err::kDeviceIo},
                         {EROFS, err::kPermissionDenied},
                         {EACCES, err::kPermissionDenied}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.errnoValue);
    os_.resetCounts();
    os_.failWrite(1, c.errnoValue);
    auto files = MakeFiles();
    auto file = Open(files, "W.K72", OpenMode::kOutput);
    // The byte is only buffered here, so the failure belongs to the flush.
    ASSERT_TRUE(file->write("x").ok());
    EXPECT_EQ(file->flush().code, c.code);
  }
}

// Reads of more than the read-ahead: what is buffered comes first, then
// the rest straight from the file, a pending write lands before it, and the
// end and a failing read give their codes.
TEST_F(FilesTest, LargeReadsTakeTheBufferedBytesThenTheFile) {
  std::string text(300000, ' ');
  // Since 7 and 26 share no factor, the pattern repeats only every 26 bytes. Being off by one
  // 65536-byte block shifts it by 16 places, so misplaced data shows up.
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i * 7 % 26);
  dir_.write("BIG.BIN", text);
  auto files = MakeFiles();
  auto file = Open(files, "BIG.BIN", OpenMode::kBinary);
  std::string bytes;
  ASSERT_TRUE(file->read(10, bytes).ok());  // the rest of the first block stays buffered
  ASSERT_TRUE(file->read(100000, bytes).ok());
  EXPECT_EQ(bytes, text.substr(10, 100000));
  ASSERT_TRUE(file->write("XYZ").ok());
  // The position is now 10 + 100000 + 3 = 100013, so 199987 bytes remain and the read comes back
  // short but successful.
  ASSERT_TRUE(file->read(1000000, bytes).ok());
  EXPECT_EQ(bytes, text.substr(100013));
  EXPECT_EQ(file->read(100000, bytes).code, err::kInputPastEnd);
  EXPECT_TRUE(bytes.empty());
  ASSERT_TRUE(file->close().ok());
  EXPECT_EQ(dir_.read("BIG.BIN"), text.substr(0, 100010) + "XYZ" + text.substr(100013));

  auto again = Open(files, "BIG.BIN", OpenMode::kBinary);
  // Armed after the open, so the open succeeds and the read is the first call to fail.
  os_.failReads();
  EXPECT_EQ(again->read(200000, bytes).code, err::kDeviceIo);
  EXPECT_TRUE(bytes.empty());
}

TEST_F(FilesTest, ReadErrorIsDeviceIo) {
  dir_.write("BAD.K72", "TR72K\r\n");
  auto files = MakeFiles();
  auto file = Open(files, "BAD.K72", OpenMode::kInput);
  // The open must come first, as the failure is meant for the reads.
  os_.failReads();
  std::string line;
  EXPECT_EQ(file->readLine(line).code, err::kDeviceIo);
  EXPECT_EQ(file->readItem(line).code, err::kDeviceIo);
}

TEST_F(FilesTest, FindListsMatchesSortedWithoutCase) {
  fs::create_directories(dir_.path() / "Data" / "old.k72");
  dir_.write("Data/line2.K72", "");
  dir_.write("Data/LINE10.k72", "");
  dir_.write("Data/Alpha.K72", "");
  dir_.write("Data/notes.txt", "");
  dir_.write("Data/.hidden.k72", "");
  auto files = MakeFiles();
  auto found = files.find("DATA\\*.K72");
  ASSERT_TRUE(found.ok()) << found.code();
  std::vector<std::string> names;
  for (const auto& f : *found) names.push_back(f.name + (f.isDirectory ? "/" : ""));
  // The order goes character by character, not by number, so LINE10 comes before line2. A
  // directory that fits the pattern is listed too, marked as one.
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha.K72", "LINE10.k72", "line2.K72", "old.k72/"}));
  // The four matches above and notes.txt; the name that starts with a dot is left out.
  EXPECT_EQ(files.find("DATA\\").value().size(), 5u);  // a directory alone lists everything
}

TEST_F(FilesTest, FindFailures) {
  dir_.write("ONLY.TXT", "");
  auto files = MakeFiles();
  // A search without matches is an error, not an empty list.
  EXPECT_EQ(files.find("*.K72").code(), err::kFileNotFound);
  EXPECT_EQ(files.find("NOWHERE\\*.K72").code(), err::kPathNotFound);
  // A regular file used as a folder counts as a missing path.
  EXPECT_EQ(files.find("ONLY.TXT\\*.*").code(), err::kPathNotFound);
  EXPECT_EQ(files.find("").code(), err::kBadFileName);
}

TEST_F(FilesTest, RemoveDeletesTheFileInAnyCase) {
  dir_.write("SCRATCH.TMP", "x");
  fs::create_directories(dir_.path() / "ADIR");
  auto files = MakeFiles();
  EXPECT_TRUE(files.remove("scratch.tmp").ok());
  EXPECT_FALSE(dir_.exists("SCRATCH.TMP"));
  EXPECT_EQ(files.remove("scratch.tmp").code, err::kFileNotFound);
  EXPECT_EQ(files.remove("NODIR\\X").code, err::kPathNotFound);
  EXPECT_EQ(files.remove("ADIR").code, err::kPathFileAccess);
}

TEST_F(FilesTest, ReplaceWholeSwapsContentsOfTheExistingName) {
  dir_.write("VEL72KRT.INI", "old\r\n");
  auto files = MakeFiles();
  ASSERT_TRUE(files.replaceWhole("vel72krt.ini", "new\r\n").ok());
  // The file keeps its old spelling, and no second name is left over from the replacement.
  EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"VEL72KRT.INI"});
  EXPECT_EQ(dir_.read("VEL72KRT.INI"), "new\r\n");
  ASSERT_TRUE(files.replaceWhole("FRESH.INI", "made").ok());
  EXPECT_EQ(dir_.read("FRESH.INI"), "made");
}

TEST_F(FilesTest, FailedReplaceKeepsTheOldFileAndLeavesNoTemporary) {
  // The two passes break the replacement at different steps: the first while the new contents are
  // written, the second when they are to be renamed over the old file. In both the old file must
  // be untouched.
  for (bool atRename : {false, true}) {
    SCOPED_TRACE(atRename ? "rename fails" : "disk full");
    dir_.write("PLOT72K.INI", "old");
    os_.resetCounts();
    // Zero means no failure in both calls, so exactly one of the two faults is armed in each pass.
    os_.failWrite(atRename ? 0 : 1);
    os_.failRename(atRename ? EXDEV : 0);
    auto files = MakeFiles();
    const Status st = files.replaceWhole("PLOT72K.INI", "new contents");
    EXPECT_EQ(st.code, atRename ? err::kDeviceIo : err::kDiskFull);
    EXPECT_EQ(dir_.read("PLOT72K.INI"), "old");
    EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"PLOT72K.INI"});
  }
}

TEST_F(FilesTest, CurrentDirectoryIsTheBaseAndRelativeNamesStartThere) {
  auto files = MakeFiles();
  // The expected path is normalised as well, because the base directory may be spelled with
  // redundant parts.
  EXPECT_EQ(files.currentDirectory(), fs::path(dir_.str()).lexically_normal().string());
  EXPECT_EQ(files.hostPath("X.K72"), dir_.file("X.K72"));
  EXPECT_EQ(files.hostPath("/abs/Y.K72"), "/abs/Y.K72");
  // An empty name stays empty and does not turn into the base directory.
  EXPECT_EQ(files.hostPath(""), "");
}

TEST_F(FilesTest, DestructionClosesAndKeepsWrittenData) {
  {
    // The inner scope destroys the file and then the service, without a close, before the contents
    // are read back.
    auto files = MakeFiles();
    auto file = Open(files, "QUIET.TXT", OpenMode::kOutput);
    ASSERT_TRUE(file->write("kept").ok());
  }
  EXPECT_EQ(dir_.read("QUIET.TXT"), "kept");
}

}  // namespace
}  // namespace vel

namespace vel {
namespace {

TEST(ClassicCodeFromErrno, OneTableForEveryFailure) {
  struct Case {
    int errnoValue;
    Access access;
    // Says whether the folder of the name is missing, which ENOENT alone cannot tell.
    bool directoryMissing;
    int code;
  };
  // The kind of access decides some rows: EACCES is a refused permission for writing but a path or
  // file access error for reading. ENOTDIR gives the missing-path code even when the folder flag
  // is false.
  const Case kCases[] = {
      {ENOENT, Access::kRead, false, err::kFileNotFound},
      {ENOENT, Access::kWrite, true, err::kPathNotFound},
      {ENOTDIR, Access::kRead, false, err::kPathNotFound},
      {EACCES, Access::kWrite, false, err::kPermissionDenied},
      {EPERM, Access::kWrite, false, err::kPermissionDenied},
      {EACCES, Access::kRead, false, err::kPathFileAccess},
      {EROFS, Access::kWrite, false, err::kPermissionDenied},
      {ENOSPC, Access::kWrite, false, err::kDiskFull},
      {EDQUOT, Access::kWrite, false, err::kDiskFull},
      {EIO, Access::kRead, false, err::kDeviceIo},
      {EISDIR, Access::kRead, false, err::kPathFileAccess},
      {ENAMETOOLONG, Access::kRead, false, err::kBadFileName},
      {EMFILE, Access::kRead, false, 67},
      {ENFILE, Access::kWrite, false, 67},
      {ENXIO, Access::kWrite, false, err::kDeviceUnavailable},
      {ENODEV, Access::kRead, false, err::kDeviceUnavailable},
      {EXDEV, Access::kWrite, false, err::kDeviceIo},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.errnoValue);
    EXPECT_EQ(ClassicCodeFromErrno(c.errnoValue, c.access, c.directoryMissing), c.code);
  }
}

}  // namespace
}  // namespace vel
