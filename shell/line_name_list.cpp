#include "shell/line_name_list.h"

#include <algorithm>
#include <vector>

#include "shell/data_entry_messages.h"
#include "shell/data_entry_reader.h"

namespace vel {

namespace {

constexpr int kLineListColumns[] = {6, 15, 24, 33, 42, 51, 60, 69};

}  // namespace

void ShowLineNameList(Vel72k& program, const std::string& fileName) {
  ConsoleKit& kit = program.kit;
  kit.SetTextColour(31, 0);
  kit.ShowCentred(" <Please Wait>", 22);
  std::vector<std::string> names;
  bool unnamed = false;
  Status status = ListLineNames(program, fileName, names, unnamed);
  kit.SetTextColour(7, 0);
  kit.ClearRows(22, 22);
  if (!status.ok()) {
    ShowDataEntryError(kit, status);
    return;
  }
  if (names.empty()) {
    kit.ShowMessageBox(1, "No profile lines in the opened file", "", 15, 15);
    return;
  }
  int count = static_cast<int>(names.size());
  int rows = std::min(17, (count + 7) / 8);
  int top = 18 - rows;
  kit.SetTextColour(1, 7);
  kit.DrawSingleBox(top, 2, 19, 79);
  kit.ShowCentred(" List of lines in file " + fileName + " ", top);
  kit.ShowCentred(std::string(count > 116 ? "  There more than 116 lines," : "") +
                      "  press <Del> to erase this window  ",
                  19);
  kit.SetTextColour(0, 7);
  kit.ClearRows(top + 1, 18);
  int index = 0;
  for (int row = top + 1; row <= 18 && index < count; ++row)
    for (int col : kLineListColumns) {
      if (index >= count) break;
      kit.PrintAt(row, col, names[index++]);
    }
  kit.SetTextColour(7, 0);
  if (unnamed)
    kit.ShowMessageBox(2, "One or more lines are not named, see ? mark",
                       "(string of spaces as a name)", 11, 15);
}

}  // namespace vel
