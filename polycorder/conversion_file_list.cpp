/*
 * Builds and runs a pop-up list of the files in the current directory that could be conversion
 * sources. PossibleDataFiles filters what the search finds; ShowConversionFileList saves the
 * screen, lets DrawPage paint one page after another and puts the screen back on Delete. The
 * window is for looking only: no name is handed back, just whether there was anything to show.
 */
#include "polycorder/conversion_file_list.h"

#include <algorithm>
#include <cctype>

#include "platform/keyboard.h"

namespace vel {

namespace {

// Names shown a page: rows of five, as many as the paging note promises.
constexpr size_t kPageNames = 72;
constexpr size_t kPerRow = 5;
constexpr int kFirstRow = 3;
constexpr int kBottomRow = 19;
constexpr SpeakerTone kNoFiles{70, 1};

// The extension must be given in upper case, as only the name is folded: "run1.k72" becomes
// "RUN1.K72" and matches ".K72".
bool EndsWith(const std::string& name, const char* ext) {
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper.ends_with(ext);
}

void DrawPage(ConsoleKit& kit, const std::vector<std::string>& names, size_t first,
              const std::string& directory) {
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.DrawSingleBox(1, 2, kBottomRow + 1, 79);
  kit.PrintAt(1, 4, " Pssible Data Files in Directory " + directory + " ");
  for (size_t i = first; i < names.size() && i < first + kPageNames; ++i) {
    const size_t k = i - first;
    // Cells are 14 columns wide and names are cut to 13, so neighbours keep a gap. With first at
    // 72, index 79 has k 7 and goes to row 4, column 33.
    kit.PrintAt(kFirstRow + static_cast<int>(k / kPerRow), 5 + 14 * static_cast<int>(k % kPerRow),
                names[i].substr(0, 13));
  }
  kit.ClearRow(kBottomRow + 2, 1);
  kit.ShowCentred(names.size() > kPageNames
                      ? " <PgDn> and <PgUp> to see more files, <Delete> to erase this window "
                      : " <Delete> key to erase this window ",
                  kBottomRow + 2);
}

}  // namespace

std::vector<std::string> PossibleDataFiles(const std::vector<FoundFile>& found) {
  std::vector<std::string> names;
  for (const FoundFile& f : found) {
    if (f.isDirectory) continue;
    if (EndsWith(f.name, ".K72") || EndsWith(f.name, ".EXE") || EndsWith(f.name, ".INI") ||
        EndsWith(f.name, ".BAT")) {
      continue;
    }
    names.push_back(f.name);
  }
  return names;
}

bool ShowConversionFileList(ConsoleKit& kit, Files& files) {
  Result<std::vector<FoundFile>> found = files.find("*.*");
  // A failed search is treated like an empty directory.
  const std::vector<std::string> names =
      found.ok() ? PossibleDataFiles(*found) : std::vector<std::string>{};
  if (names.empty()) {
    kit.Beep(kNoFiles);
    kit.ClearRows(22, 22);
    kit.PrintAt(22, 6, "No data files in current directory");
    return false;
  }
  kit.SaveScreenBlock(1, kBottomRow + 2, 1, 80, false);
  const std::string directory = files.currentDirectory();
  size_t first = 0;
  DrawPage(kit, names, first, directory);
  for (;;) {
    const std::string key = kit.platform().keyboard.read();
    const int code = ScanCode(key);
    if (code == scan::kDel) break;
    // The next page must hold a name: with 72 names PgDn does nothing, with 73 it goes to a page
    // of one.
    if (code == scan::kPgDn && first + kPageNames < names.size()) {
      first += kPageNames;
    } else if (code == scan::kPgUp && first >= kPageNames) {
      first -= kPageNames;
    } else {
      continue;
    }
    DrawPage(kit, names, first, directory);
  }
  kit.SaveScreenBlock(1, kBottomRow + 2, 1, 80, true);
  return true;
}

}  // namespace vel
