// The Debian package built by CPack from this build tree: lintian accepts
// it, its files are where a user looks for them, it depends on the packages
// of every library the programs link, and the programs it installs run.
// It is unpacked with dpkg -x into a temporary root: nothing is installed
// on the machine.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/process_tools.h"
#include "tests/e2e/run_program.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

namespace fs = std::filesystem;

bool Sanitized() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#else
  return false;
#endif
}

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

// Built once for the whole suite: packaging and lintian take seconds.
struct BuiltPackage {
  TempDir work;
  fs::path deb;
  fs::path root;  // the package unpacked with dpkg -x
  std::string error;
};

class DebianPackageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (Sanitized()) return;
    for (const char* tool : {"cpack", "dpkg-deb", "lintian"})
      if (!ToolAvailable(tool)) return;
    package_ = std::make_unique<BuiltPackage>();
    Build(*package_);
  }
  static void TearDownTestSuite() { package_.reset(); }

  static void Build(BuiltPackage& package) {
    const fs::path out = package.work.path() / "out";
    ToolRun packed =
        RunTool({"sh", "-c",
                 "cpack --config " + Quoted(fs::path(VEL_BINARY_DIR) / "CPackConfig.cmake") +
                     " -B " + Quoted(out) + " 2>&1"});
    for (const auto& entry : fs::directory_iterator(out))
      if (entry.path().extension() == ".deb") package.deb = entry.path();
    if (packed.exitCode != 0 || package.deb.empty()) {
      package.error = "cpack failed:\n" + packed.output;
      return;
    }
    package.root = package.work.path() / "root";
    ToolRun unpacked = RunTool({"dpkg-deb", "-x", package.deb.string(), package.root.string()});
    if (unpacked.exitCode != 0) package.error = "dpkg -x failed";
  }

  void SetUp() override {
    if (Sanitized()) GTEST_SKIP() << "the package is checked by the ordinary build's tests";
    for (const char* tool : {"cpack", "dpkg-deb", "lintian"})
      if (!ToolAvailable(tool))
        GTEST_SKIP() << tool << " is not installed (scripts/setup-deps installs it)";
    ASSERT_TRUE(package_->error.empty()) << package_->error;
  }

  static fs::path Installed(const std::string& relative) { return package_->root / relative; }

  static std::string ControlField(const std::string& field) {
    return RunTool({"dpkg-deb", "-f", package_->deb.string(), field}).output;
  }

  static std::unique_ptr<BuiltPackage> package_;
};

std::unique_ptr<BuiltPackage> DebianPackageTest::package_;

const char* const kPrograms[] = {"vel72krt", "rec72krt", "tr72k-sim", "polycorder-sim"};

TEST_F(DebianPackageTest, LintianFindsNoErrors) {
  ToolRun checked = RunTool({"sh", "-c", "lintian " + Quoted(package_->deb) + " 2>&1"});
  EXPECT_EQ(checked.exitCode, 0) << checked.output;
  EXPECT_EQ(checked.output.find("\nE: "), std::string::npos) << checked.output;
  EXPECT_NE(checked.output.rfind("E: ", 0), 0u) << checked.output;
}

TEST_F(DebianPackageTest, EveryInstalledProgramRunsAndGivesTheVersionOfThisBuild) {
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    const fs::path installed = Installed(std::string("usr/bin/") + program);
    ASSERT_TRUE(fs::exists(installed));
    ProgramRun fromPackage = RunProgram(installed.string(), {"--version"}, package_->work.str());
    ProgramRun fromBuild = RunProgram(BuiltProgram(program), {"--version"}, package_->work.str());
    EXPECT_EQ(fromPackage.exitCode, 0) << fromPackage.output;
    EXPECT_EQ(fromPackage.output, fromBuild.output);
    EXPECT_EQ(fromPackage.output.rfind(std::string(program) + " ", 0), 0u) << fromPackage.output;
  }
}

// The installed program on the installed sample data, the way the manual
// page's example starts it: a copy of the samples in a folder of one's own.
TEST_F(DebianPackageTest, InstalledProgramPlotsTheInstalledSampleSurvey) {
  TempDir folder;
  fs::copy_file(Installed("usr/share/vel72k/SURVEY.K72"), folder.path() / "SURVEY.K72");
  ProgramRun run = RunProgram(Installed("usr/bin/vel72krt").string(),
                              HeadlessArgs(folder.file("out")), folder.str(),
                              "Enter \"SURVEY\" Enter Enter Enter Enter Esc Esc Down Enter Enter "
                              "wait:1 snap:plot\n");
  EXPECT_EQ(run.exitCode, 3) << run.output;  // the script is used up on the plot
  const std::string plot = folder.read("out/plot.txt");
  EXPECT_NE(plot.find("Modify"), std::string::npos) << plot;
  EXPECT_NE(plot.find("Save"), std::string::npos) << plot;
}

TEST_F(DebianPackageTest, SampleDataIsInstalledWholeUnderShare) {
  const fs::path data = fs::path(VEL_SOURCE_DIR) / "data";
  int compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), data);
    SCOPED_TRACE(relative.string());
    const fs::path installed = Installed("usr/share/vel72k") / relative;
    ASSERT_TRUE(fs::exists(installed));
    EXPECT_EQ(ReadWhole(installed), ReadWhole(entry.path()));
    ++compared;
  }
  EXPECT_GT(compared, 0) << "no sample data under " << data;
}

TEST_F(DebianPackageTest, ManualPagesAreInstalledAndRenderWithoutWarnings) {
  if (!ToolAvailable("man")) GTEST_SKIP() << "man is not installed";
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    const fs::path page = Installed(std::string("usr/share/man/man1/") + program + ".1.gz");
    ASSERT_TRUE(fs::exists(page));
    // man reads the compressed page; its warnings go to stderr, the page
    // to stdout (dropped).
    ToolRun warnings =
        RunTool({"sh", "-c", "MANWIDTH=80 man --warnings -l " + Quoted(page) + " 2>&1 >/dev/null"});
    EXPECT_EQ(warnings.exitCode, 0);
    EXPECT_EQ(warnings.output, "");
    ToolRun shown = RunTool({"sh", "-c", "MANWIDTH=80 man -l " + Quoted(page) + " 2>/dev/null"});
    EXPECT_NE(shown.output.find("NAME"), std::string::npos) << shown.output;
    EXPECT_NE(shown.output.find(std::string(program) + " -"), std::string::npos) << shown.output;
  }
}

// The desktop entry starts an installed program and names an installed icon
// whose picture has the size of its folder.
TEST_F(DebianPackageTest, DesktopEntryNamesTheInstalledProgramAndIcon) {
  const std::string entry = ReadWhole(Installed("usr/share/applications/vel72krt.desktop"));
  std::smatch exec, icon;
  ASSERT_TRUE(std::regex_search(entry, exec, std::regex("\nExec=([^ \n]+)"))) << entry;
  ASSERT_TRUE(std::regex_search(entry, icon, std::regex("\nIcon=([^\n]+)"))) << entry;
  EXPECT_TRUE(fs::exists(Installed("usr/bin/" + exec[1].str()))) << exec[1];
  int icons = 0;
  for (int size : {48, 128}) {
    SCOPED_TRACE(size);
    const std::string dir = std::to_string(size) + "x" + std::to_string(size);
    const fs::path png =
        Installed("usr/share/icons/hicolor/" + dir + "/apps/" + icon[1].str() + ".png");
    if (!fs::exists(png)) continue;
    ++icons;
    const std::string bytes = ReadWhole(png);
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    auto be32 = [&](size_t at) {
      return (static_cast<unsigned char>(bytes[at]) << 24) |
             (static_cast<unsigned char>(bytes[at + 1]) << 16) |
             (static_cast<unsigned char>(bytes[at + 2]) << 8) |
             static_cast<unsigned char>(bytes[at + 3]);
    };
    EXPECT_EQ(be32(16), static_cast<unsigned>(size));  // IHDR width
    EXPECT_EQ(be32(20), static_cast<unsigned>(size));  // IHDR height
  }
  EXPECT_GT(icons, 0) << "no icon " << icon[1] << " under usr/share/icons/hicolor";
}

// Every shared library an installed program or the window front end it
// loads needs comes from a package the package depends on, and the console
// fonts' package is among them.
TEST_F(DebianPackageTest, DependsNamesThePackageOfEveryLinkedLibraryAndTheConsoleFonts) {
  if (!ToolAvailable("readelf")) GTEST_SKIP() << "readelf is not installed";
  const std::string depends = ControlField("Depends");
  std::set<std::string> named;
  std::regex name("(^|, )([a-z0-9][a-z0-9+.-]*)");
  for (std::sregex_iterator it(depends.begin(), depends.end(), name), end; it != end; ++it)
    named.insert((*it)[2]);
  EXPECT_TRUE(named.count("console-setup-linux")) << depends;
  std::vector<std::string> binaries{"usr/lib/vel72k/libvel72k_window.so"};
  for (const char* program : kPrograms) binaries.push_back(std::string("usr/bin/") + program);
  for (const std::string& program : binaries) {
    const fs::path binary = Installed(program);
    ASSERT_TRUE(fs::exists(binary)) << program << " is not in the package";
    std::istringstream needed(
        RunTool({"sh", "-c",
                 "readelf -d " + Quoted(binary) + " | sed -n 's/.*NEEDED.*\\[\\(.*\\)\\]/\\1/p'"})
            .output);
    std::string library;
    while (std::getline(needed, library)) {
      if (library.rfind("ld-linux", 0) == 0) continue;
      // dpkg -S names the package that holds the library on this machine.
      ToolRun owner = RunTool({"sh", "-c",
                               "dpkg -S '*/" + library +
                                   "' 2>/dev/null | grep -v -- '-dev\\|i386\\|lib32\\|gdb' | "
                                   "head -1 | cut -d: -f1"});
      std::string package = owner.output.substr(0, owner.output.find('\n'));
      SCOPED_TRACE(program + " needs " + library);
      ASSERT_FALSE(package.empty()) << "no package holds " << library;
      EXPECT_TRUE(named.count(package)) << package << " is not in Depends: " << depends;
    }
  }
}

}  // namespace
}  // namespace vel::testing
