#include "core/scratch_file.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace vel {
namespace {

using testing::TempDir;

ScratchRecord Filled(uint8_t first) {
  ScratchRecord r;
  for (size_t i = 0; i < r.size(); ++i) r[i] = static_cast<uint8_t>(first + i);
  return r;
}

ino_t InodeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_ino;
}

int DiskFull(int, off_t, off_t) {
  return ENOSPC;
}

std::unique_ptr<ScratchFile> OpenOrFail(const TempDir& dir,
                                        ScratchFile::AllocateFn allocate = nullptr) {
  auto opened = ScratchFile::Open(dir.str(), allocate);
  EXPECT_TRUE(opened.ok()) << "code " << opened.code();
  return opened.ok() ? std::move(opened.value()) : nullptr;
}

TEST(ScratchFileTest, NamesRunFromTheMainNameThroughNine) {
  const std::vector<std::pair<int, std::string>> kCases = {
      {0, "VEL72KRT.TMP"}, {1, "VEL72K01.TMP"}, {9, "VEL72K09.TMP"}, {10, ""}, {-1, ""}};
  for (const auto& [n, name] : kCases) EXPECT_EQ(ScratchFile::FileName(n), name) << n;
}

TEST(ScratchFileTest, RecordsGoToTheirOffsetsAndTheFileGrowsByBlocks) {
  TempDir dir;
  auto file = OpenOrFail(dir);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->path(), dir.file("VEL72KRT.TMP"));
  ASSERT_TRUE(file->Write(3, Filled(30)).ok());
  ASSERT_TRUE(file->Write(1, Filled(10)).ok());
  EXPECT_EQ(file->recordCount(), ScratchFile::kGrowRecords);

  const std::string bytes = dir.read("VEL72KRT.TMP");
  ASSERT_EQ(bytes.size(), 18u * ScratchFile::kGrowRecords);
  for (int i = 0; i < 18; ++i) {
    EXPECT_EQ(static_cast<uint8_t>(bytes[i]), 10 + i);
    EXPECT_EQ(bytes[18 + i], 0) << "record 2 was never written";
    EXPECT_EQ(static_cast<uint8_t>(bytes[36 + i]), 30 + i);
  }

  ScratchRecord back;
  ASSERT_TRUE(file->Read(3, back).ok());
  EXPECT_EQ(back, Filled(30));
  ASSERT_TRUE(file->Read(2, back).ok());
  EXPECT_EQ(back, ScratchRecord{});
}

TEST(ScratchFileTest, RecordsPastTheEndReadAsZerosWithoutGrowingTheFile) {
  TempDir dir;
  auto file = OpenOrFail(dir);
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(file->Write(1, Filled(1)).ok());
  for (int record : {2, 500, ScratchFile::kMaxRecords}) {
    ScratchRecord back = Filled(99);
    ASSERT_TRUE(file->Read(record, back).ok()) << record;
    EXPECT_EQ(back, ScratchRecord{}) << record;
  }
  EXPECT_EQ(dir.read("VEL72KRT.TMP").size(), 18u * ScratchFile::kGrowRecords);
}

TEST(ScratchFileTest, TheLastRecordIsReachable) {
  TempDir dir;
  auto file = OpenOrFail(dir);
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(file->Write(ScratchFile::kMaxRecords, Filled(7)).ok());
  ScratchRecord back;
  ASSERT_TRUE(file->Read(ScratchFile::kMaxRecords, back).ok());
  EXPECT_EQ(back, Filled(7));
  EXPECT_EQ(dir.read("VEL72KRT.TMP").size(), 18u * ScratchFile::kMaxRecords);
}

TEST(ScratchFileTest, RecordNumbersOutOfRangeAreRefusedAndLeaveTheBytes) {
  TempDir dir;
  auto file = OpenOrFail(dir);
  ASSERT_NE(file, nullptr);
  for (int record : {0, -1, ScratchFile::kMaxRecords + 1, 1 << 30}) {
    EXPECT_EQ(file->Write(record, Filled(1)).code, err::kBadFileNameNumber) << record;
    ScratchRecord back = Filled(5);
    EXPECT_EQ(file->Read(record, back).code, err::kBadFileNameNumber) << record;
    EXPECT_EQ(back, Filled(5)) << record;
  }
  EXPECT_EQ(file->recordCount(), 0);
}

TEST(ScratchFileTest, AFullDiskIsReportedAndTheFileStaysAsItWas) {
  TempDir dir;
  auto file = OpenOrFail(dir, &DiskFull);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->Write(1, Filled(1)).code, err::kDiskFull);
  EXPECT_EQ(file->recordCount(), 0);
  EXPECT_EQ(dir.read("VEL72KRT.TMP").size(), 0u);
  ScratchRecord back = Filled(5);
  ASSERT_TRUE(file->Read(1, back).ok());
  EXPECT_EQ(back, ScratchRecord{});
}

TEST(ScratchFileTest, ALeftoverWithContentsIsEmptiedInPlace) {
  TempDir dir;
  dir.write("VEL72KRT.TMP", std::string(180, 'x'));
  const ino_t before = InodeOf(dir.file("VEL72KRT.TMP"));
  auto file = OpenOrFail(dir);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->recordCount(), 0);
  EXPECT_EQ(dir.read("VEL72KRT.TMP"), "");
  EXPECT_EQ(InodeOf(dir.file("VEL72KRT.TMP")), before);
  ScratchRecord back = Filled(5);
  ASSERT_TRUE(file->Read(1, back).ok());
  EXPECT_EQ(back, ScratchRecord{}) << "old contents must not show through";
}

TEST(ScratchFileTest, AnEmptyLeftoverIsReused) {
  TempDir dir;
  dir.write("VEL72KRT.TMP", "");
  const ino_t before = InodeOf(dir.file("VEL72KRT.TMP"));
  auto file = OpenOrFail(dir);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(InodeOf(dir.file("VEL72KRT.TMP")), before);
}

TEST(ScratchFileTest, ACopyRunningOnANameKeepsIt) {
  TempDir dir;
  auto first = OpenOrFail(dir);
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->Write(1, Filled(40)).ok());

  auto second = OpenOrFail(dir);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->path(), dir.file("VEL72K01.TMP"));
  ASSERT_TRUE(second->Write(1, Filled(80)).ok());

  ScratchRecord back;
  ASSERT_TRUE(first->Read(1, back).ok());
  EXPECT_EQ(back, Filled(40));
  EXPECT_EQ(dir.read("VEL72KRT.TMP").size(), 18u * ScratchFile::kGrowRecords);
}

TEST(ScratchFileTest, WhenEveryNameIsHeldNoneIsTouched) {
  TempDir dir;
  std::vector<std::unique_ptr<ScratchFile>> copies;
  for (int n = 0; n < ScratchFile::kNameCount; ++n) {
    copies.push_back(OpenOrFail(dir));
    ASSERT_NE(copies.back(), nullptr);
    EXPECT_EQ(copies.back()->path(), dir.file(ScratchFile::FileName(n)));
    ASSERT_TRUE(copies.back()->Write(1, Filled(static_cast<uint8_t>(n))).ok());
  }
  auto refused = ScratchFile::Open(dir.str());
  EXPECT_EQ(refused.code(), err::kPathFileAccess);
  for (int n = 0; n < ScratchFile::kNameCount; ++n) {
    ScratchRecord back;
    ASSERT_TRUE(copies[n]->Read(1, back).ok());
    EXPECT_EQ(back, Filled(static_cast<uint8_t>(n)));
  }
}

TEST(ScratchFileTest, ANameIsFreeAgainOnceItsCopyHasEnded) {
  TempDir dir;
  {
    auto first = OpenOrFail(dir);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->Write(2, Filled(1)).ok());
  }
  // Closing keeps the file (the next start-up empties it).
  EXPECT_EQ(dir.read("VEL72KRT.TMP").size(), 18u * ScratchFile::kGrowRecords);
  auto next = OpenOrFail(dir);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->path(), dir.file("VEL72KRT.TMP"));
  EXPECT_EQ(dir.read("VEL72KRT.TMP").size(), 0u);
}

TEST(ScratchFileTest, CloseAndDeleteRemovesTheFileAndRefusesFurtherUse) {
  TempDir dir;
  auto file = OpenOrFail(dir);
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(file->Write(1, Filled(1)).ok());
  file->CloseAndDelete();
  EXPECT_FALSE(dir.exists("VEL72KRT.TMP"));
  EXPECT_EQ(file->Write(1, Filled(1)).code, err::kBadFileNameNumber);
  ScratchRecord back;
  EXPECT_EQ(file->Read(1, back).code, err::kBadFileNameNumber);
  file->CloseAndDelete();  // a second call is harmless
}

TEST(ScratchFileTest, ADirectoryThatCannotHoldTheFileGivesACode) {
  TempDir dir;
  dir.write("plain-file", "x");
  const std::vector<std::pair<std::string, int>> kCases = {
      {dir.file("missing"), err::kPathNotFound},
      {dir.file("missing/deeper"), err::kPathNotFound},
      {dir.file("plain-file"), err::kPathNotFound},
  };
  for (const auto& [directory, code] : kCases) {
    auto opened = ScratchFile::Open(directory);
    EXPECT_EQ(opened.code(), code) << directory;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
}

// Another program may cut the file short under the running copy (or empty
// it by writing its own file over it). Nothing past the new end may fault,
// and what was lost is never handed out as zeros.
TEST(ScratchFileTest, AFileCutShortOutsideIsDamagedInsteadOfReadAsZeros) {
  TempDir dir;
  auto file = OpenOrFail(dir);
  ASSERT_NE(file, nullptr);
  for (int record = 1; record <= 2 * ScratchFile::kGrowRecords; ++record) {
    ASSERT_TRUE(file->Write(record, Filled(static_cast<uint8_t>(record))).ok());
  }
  ASSERT_EQ(truncate(file->path().c_str(), 18 * 10 + 5), 0);  // a part record stays

  ScratchRecord back = Filled(77);
  ASSERT_TRUE(file->Read(10, back).ok()) << "records before the cut are whole";
  EXPECT_EQ(back, Filled(10));
  for (int record : {11, 1500, 2 * ScratchFile::kGrowRecords}) {
    back = Filled(77);
    EXPECT_EQ(file->Read(record, back).code, err::kInputPastEnd) << record;
    EXPECT_EQ(back, Filled(77)) << record;
  }
  EXPECT_TRUE(file->damaged());
  // Once damaged, nothing of the file is trusted, and a write would fill the
  // lost part with zeros that read back as data.
  EXPECT_EQ(file->Read(1, back).code, err::kInputPastEnd);
  EXPECT_EQ(file->Write(2000, Filled(1)).code, err::kInputPastEnd);
  EXPECT_EQ(dir.read("VEL72KRT.TMP").size(), 18u * 10 + 5);
  EXPECT_TRUE(file->TakeDamageNews());
  EXPECT_FALSE(file->TakeDamageNews()) << "told once";

  // Emptied, the file is in use again.
  ASSERT_TRUE(file->Empty().ok());
  EXPECT_FALSE(file->damaged());
  EXPECT_EQ(file->recordCount(), 0);
  ASSERT_TRUE(file->Write(3, Filled(3)).ok());
  ASSERT_TRUE(file->Read(3, back).ok());
  EXPECT_EQ(back, Filled(3));
  EXPECT_FALSE(file->TakeDamageNews());
}

TEST(ScratchFileTest, AWriteFindsAnEmptiedFileBeforeAnyRead) {
  TempDir dir;
  auto file = OpenOrFail(dir);
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(file->Write(1, Filled(1)).ok());
  ASSERT_EQ(truncate(file->path().c_str(), 0), 0);
  EXPECT_EQ(file->Write(500, Filled(5)).code, err::kInputPastEnd);
  EXPECT_EQ(dir.read("VEL72KRT.TMP").size(), 0u) << "no hole of zeros made";
  EXPECT_TRUE(file->damaged());
}

}  // namespace
}  // namespace vel
