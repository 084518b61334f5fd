// The writers of the processing program against a disk that cannot take
// their file: a full disk and a read-only disk (real tmpfs mounts as drive
// A:, so the fault is the kernel's, also for root) and a missing folder.
// Writers: line save (F9), hardcopy to a file, the listing to a file, the
// contour file, the Polycorder conversion and the GPS merge. Each case asserts the message,
// that no file of the target's name is left to look complete, and that the
// store is intact: after the message the same writer writes to the working
// folder what a run without the fault writes.
//
// Cells covered elsewhere, not repeated here:
//   line save, injected faults: LineSaveFailureTest.FailuresShowTheirMessageAndTheSaveStartsAgain
//   contour file, injected faults: ContourFileErrorTest (full disk, missing folder, refused open)
//   listing to a file, injected full disk and a FIFO: ListingTest
//   GPS merge, an existing file kept on a full disk: GpsRunTest.FullDiskLeavesTheCreatedFileAsItWas
//   settings files: SettingsFileTest.WriteFailureIntoAMissingFolderIsReported,
//     PrinterSettingsFile.AFailedWriteLeavesTheOldFile
//   hardcopy to a file, injected full disk: PlotRunTest.FullDiskLeavesTheFileAsItWas
//   logger data file, full disk: LoggerFullDiskTest

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/run_program.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

namespace fs = std::filesystem;

enum class Disk { kFull, kReadOnly, kMissingFolder };

// Bytes free on the file system of `folder`.
size_t FreeBytes(const TempDir& folder) {
  struct statvfs info {};
  if (::statvfs(folder.str().c_str(), &info) != 0) return 0;
  return static_cast<size_t>(info.f_bavail) * info.f_frsize;
}

// Fills the file system of `folder` up, but for `leave` bytes.
void FillUp(const TempDir& folder, const std::string& name, size_t leave) {
  const size_t free = FreeBytes(folder);
  std::ofstream(folder.file(name), std::ios::binary)
      << std::string(free > leave ? free - leave : 0, 'x');
}

// A tmpfs mounted on a fresh folder for drive A:, unmounted at the end,
// with what `setup` puts there. A full one holds a filler file that leaves
// one page free, so a writer fails in the middle of its file; a read-only
// one is remounted so.
class DriveA {
 public:
  explicit DriveA(Disk disk, const std::function<void(const TempDir&)>& setup = {}) {
    const std::string path = dir_.str();
    const char* dir = path.c_str();
    mounted_ = ::mount("tmpfs", dir, "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0;
    if (!mounted_) {
      error_ = std::strerror(errno);
      return;
    }
    if (setup) setup(dir_);
    if (disk == Disk::kFull) {
      FillUp(dir_, "FILLER", 4096);
    } else if (disk == Disk::kReadOnly &&
               ::mount("tmpfs", dir, "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") != 0) {
      error_ = std::strerror(errno);
    }
    ::setenv("VEL72K_DRIVE_A", dir, 1);
  }
  ~DriveA() {
    ::unsetenv("VEL72K_DRIVE_A");
    if (mounted_) ::umount2(dir_.str().c_str(), MNT_DETACH);
  }
  DriveA(const DriveA&) = delete;
  DriveA& operator=(const DriveA&) = delete;

  bool usable() const { return mounted_ && error_.empty(); }
  const std::string& error() const { return error_; }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  bool mounted_ = false;
  std::string error_;
};

constexpr const char* kLoad = "Enter \"SURVEY\" Enter Enter Enter Enter Esc Esc ";

struct Writer {
  const char* label;
  // Keys from the main menu that write to "%" (the name typed), and the
  // keys that, after the message and its key, write to GOOD instead.
  std::string write, again;
  const char* extension;  // of the file written
  const char* shown;      // the writer's one message for every fault ("": the fault's own)
  // Keys up to the name for a writer that tries the name when it is typed,
  // so that a folder it cannot write to is refused there ("": none).
  std::string nameOnly = "";
  // The keys that write to GOOD after a name refused so, when they are not
  // `again` ("": they are).
  std::string againAtTheName = "";
};

// Item 3 to an XYZ file named "%", lines along X named by their Y; the
// name is tried when typed.
constexpr const char* kContourName =
    "Down Down Enter Enter A Down Down Down Down Down Enter 1 Enter Y Up Up Up Up Enter "
    "\"%.XYZ\" Enter";
constexpr const char* kContourCreate = " Down Down Down Down Down Enter wait:1";

const Writer kWriters[] = {
    {"LineSave", std::string(kLoad) + "Down Enter Enter F9 \"%\" Enter A", "\"GOOD\" Enter A",
     ".K72", ""},
    // The plotter's table has no file messages: every failure of a file
    // target is the unexpected one.
    {"HardcopyToAFile", std::string(kLoad) + "Down Enter Enter F8 P Enter \"%.HPG\" Enter wait:2",
     "\"GOOD.HPG\" Enter wait:2", ".HPG", "An unexpected error has occurred"},
    // Item 6 to a file, every profile; after the message the main menu.
    {"ListingToAFile",
     std::string(kLoad) + "Down Down Down Down Down Enter C \"%.LST\" Enter Enter wait:1",
     // The start screen comes back with item 1 highlighted.
     "Down Down Down Down Down Enter C \"GOOD.LST\" Enter Enter wait:1", ".LST", ""},
    // Item 4, the conversion of a slow copy; after the message its first question.
    {"PolycorderConversion", "Down Down Down Enter \"SLOW.TXT\" Enter \"%.K72\" Enter wait:1",
     "\"SLOW.TXT\" Enter \"GOOD.K72\" Enter wait:1", ".K72", ""},
    // After creating, the menu comes back on item 1 with the options kept
    // but the name; a refused name is asked again.
    {"ContourFile", std::string(kLoad) + kContourName + kContourCreate,
     std::string("Down Enter \"GOOD.XYZ\" Enter") + kContourCreate, ".XYZ", "",
     std::string(kLoad) + kContourName, std::string("\"GOOD.XYZ\" Enter") + kContourCreate},
    // Item 13 with the shipped GPS line, NMEA: it reads files only, so no
    // second write (its own tests cover the way back).
    {"GpsMerge",
     "Right Down Down Down Down Enter Enter \"%\" Enter Down Enter \"gpsline\" Enter Down Enter "
     "\"GPSLINE.GPS\" Enter Down Down Enter N Space Down Down Down Down Down Down Enter wait:1",
     "", ".XYZ", "", "Right Down Down Down Down Enter Enter \"%\" Enter"},
};

// A slow copy from the Polycorder of 200 readings, 7 kB once converted.
std::string SlowCopy() {
  std::string copy =
      "DAT:1994\r\nLINE1\r\n@RT72\r\nB\r\nV\r\n1\r\nJ.SMITH\r\nA\r\n0.5\r\nLLINE1\r\n"
      "122194\r\n10:15:00\r\nN\r\n0\r\nI25\r\n";
  for (int i = 0; i < 200; ++i) copy += "Tc  " + std::to_string(100 + i) + " -412\r\n";
  return copy + "E\r\n&\r\n";
}

// A working folder with the survey and the slow copy.
void FillWorkFolder(const TempDir& work) {
  work.write("SURVEY.K72", SampleFile("SURVEY.K72"));
  work.write("SLOW.TXT", SlowCopy());
  for (const char* name : {"GPSLINE.K72", "GPSLINE.GPS"}) work.write(name, SampleFile(name));
}

struct Fault {
  const char* label;
  Disk disk;
  const char* target;  // the name typed
  const char* shown;   // the message
};

const Fault kFaults[] = {
    {"FullDisk", Disk::kFull, "A:\\\\OUT", "Disk full. Save the file to another disk"},
    {"ReadOnlyDisk", Disk::kReadOnly, "A:\\\\OUT", "Probably disk is write-protected"},
    {"MissingFolder", Disk::kMissingFolder, "NO\\\\OUT", "Path not found"},
};

std::string WithName(std::string keys, const std::string& name) {
  for (size_t at; (at = keys.find('%')) != std::string::npos;) keys.replace(at, 1, name);
  return keys;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// What the writer writes to GOOD without any fault.
std::string CleanOutput(const Writer& writer) {
  TempDir work, dumps;
  FillWorkFolder(work);
  RunProgram(BuiltProgram("vel72krt"), HeadlessArgs(dumps.str()), work.str(),
             WithName(writer.write, "GOOD") + "\n");
  return work.exists(std::string("GOOD") + writer.extension)
             ? work.read(std::string("GOOD") + writer.extension)
             : "";
}

TEST(WriterFaultMatrix, EachWriterReportsTheDiskAndKeepsTheStore) {
  for (const Writer& writer : kWriters) {
    const std::string clean = CleanOutput(writer);
    ASSERT_FALSE(clean.empty()) << writer.label << ": no output without a fault";
    for (const Fault& fault : kFaults) {
      SCOPED_TRACE(std::string(writer.label) + " on " + fault.label);
      DriveA drive(fault.disk);
      if (!drive.usable()) GTEST_SKIP() << "cannot mount a tmpfs here: " << drive.error();
      TempDir work, dumps;
      FillWorkFolder(work);
      const bool atTheName = !writer.nameOnly.empty() && fault.disk != Disk::kFull;
      const std::string& again =
          atTheName && !writer.againAtTheName.empty() ? writer.againAtTheName : writer.again;
      const std::string keys = WithName(atTheName ? writer.nameOnly : writer.write, fault.target) +
                               " snap:failed Space " + again + " snap:done\n";
      const std::string good = std::string("GOOD") + writer.extension;
      const ProgramRun run =
          RunProgram(BuiltProgram("vel72krt"), HeadlessArgs(dumps.str()), work.str(), keys);
      EXPECT_EQ(run.exitCode, 3) << run.output;
      const std::string failed = dumps.read("failed.txt");
      EXPECT_TRUE(Contains(failed, *writer.shown ? writer.shown : fault.shown)) << failed;
      // Nothing of the target's name holds anything, on the disk or in the
      // working folder (an emptied printer file may stay, as on a printer).
      for (const TempDir* folder : {&drive.dir(), static_cast<const TempDir*>(&work)}) {
        for (const auto& entry : fs::recursive_directory_iterator(folder->path())) {
          if (Contains(entry.path().filename().string(), "OUT")) {
            EXPECT_EQ(fs::file_size(entry.path()), 0u) << entry.path();
          }
        }
      }
      if (writer.again.empty()) continue;
      EXPECT_TRUE(work.exists(good)) << dumps.read("done.txt");
      if (work.exists(good)) {
        EXPECT_EQ(work.read(good), clean) << "the store changed";
      }
    }
  }
}

// ---- the settings files, in the program's own folder ----
//
// The programs keep their settings in the current folder, so here the
// program runs on the faulty disk itself. A missing folder is no case of
// these (the program runs in its folder; a settings name in a missing
// folder: SettingsFileTest.WriteFailureIntoAMissingFolderIsReported).

// The processing program cannot start where it cannot make its scratch file.
constexpr const char* kNoScratch = "cannot make the scratch file VEL72KRT.TMP";

struct SettingsWriter {
  const char* label;
  const char* program;
  const char* file;           // the settings file written
  std::string keys;           // from the start up to the write, and on
  const char* fullShown;      // the program's words on a full disk ("": none, it goes on)
  const char* readOnlyShown;  // and on a read-only one
};

// From the screen plot's hardcopy key, leaving the menu for the screen
// plot through its own item: the plotter's 13, the printer's 10.
const std::string kToPlot = std::string(kLoad) + "Down Enter Enter F8 ";
const SettingsWriter kSettingsWriters[] = {
    {"ProgramSettingsAtTheEnd", "vel72krt", "VEL72KRT.INI",
     "Down Down Down Down Down Down Down Enter",
     "the settings could not be written to VEL72KRT.INI (error 61)", kNoScratch},
    // A settings file that cannot be written costs only the next entry's
    // settings: the menu goes on without a word.
    {"PlotterSettings", "vel72krt", "PLOT72K.INI",
     kToPlot + "P Down Down Down Down Down Down Down Down Down Down Down Down Enter snap:done", "",
     kNoScratch},
    {"PrinterPlotSettings", "vel72krt", "PRNT72K.INI",
     kToPlot + "D Down Down Down Down Down Down Down Down Down Enter snap:done", "", kNoScratch},
    {"LoggerSettingsAtTheEnd", "rec72krt", "VEL72KRT.INI", "Down Down Down Down Down Enter",
     "VEL72KRT.INI (error 61)", "VEL72KRT.INI (error 70)"},
};

constexpr const char* kOldSettings = "old settings\r\n";

// The names in a folder.
std::vector<std::string> Names(const TempDir& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void PutSettingsFolder(const TempDir& folder, const SettingsWriter& writer) {
  folder.write("SURVEY.K72", SampleFile("SURVEY.K72"));
  folder.write(writer.file, kOldSettings);
}

TEST(WriterFaultMatrix, EachSettingsFileIsKeptWholeOnADiskThatCannotTakeIt) {
  for (const SettingsWriter& writer : kSettingsWriters) {
    {
      // Without a fault the keys do write the file.
      TempDir work, dumps;
      PutSettingsFolder(work, writer);
      RunProgram(BuiltProgram(writer.program), HeadlessArgs(dumps.str()), work.str(),
                 writer.keys + "\n");
      ASSERT_NE(work.read(writer.file), kOldSettings) << writer.label << ": no write";
    }
    for (const Disk disk : {Disk::kFull, Disk::kReadOnly}) {
      const bool full = disk == Disk::kFull;
      SCOPED_TRACE(std::string(writer.label) + (full ? " on a full disk" : " on a read-only disk"));
      DriveA drive(disk, [&](const TempDir& folder) { PutSettingsFolder(folder, writer); });
      if (!drive.usable()) GTEST_SKIP() << "cannot mount a tmpfs here: " << drive.error();
      // Not a byte left: a settings file is smaller than a page.
      if (full) FillUp(drive.dir(), "FILLER2", 0);
      const std::vector<std::string> before = Names(drive.dir());
      TempDir dumps;
      const ProgramRun run = RunProgram(BuiltProgram(writer.program), HeadlessArgs(dumps.str()),
                                        drive.dir().str(), writer.keys + "\n");
      const char* shown = full ? writer.fullShown : writer.readOnlyShown;
      if (*shown) {
        EXPECT_TRUE(Contains(run.output, shown)) << run.output;
        EXPECT_NE(run.exitCode, 0);
      } else {
        EXPECT_EQ(run.exitCode, 3) << run.output;
        EXPECT_TRUE(dumps.exists("done.txt")) << run.output;
      }
      EXPECT_EQ(drive.dir().read(writer.file), kOldSettings);
      // No new file (a half-written settings file under another name): at
      // most the scratch file the program holds while it runs, empty.
      std::vector<std::string> after = Names(drive.dir());
      std::erase_if(after, [&](const std::string& name) {
        return name == "VEL72KRT.TMP" && fs::file_size(drive.dir().path() / name) == 0;
      });
      EXPECT_EQ(after, before);
    }
  }
}

}  // namespace
}  // namespace vel::testing
