#include "shell/data_entry_messages.h"

#include "core/file_error_text.h"
#include "platform/support/disk_names.h"

namespace vel {

// The host's folder names are UTF-8; the screen shows CP437.
std::string CurrentDirectoryShown(Vel72k& program) {
  return ShownName(program.platform.files.currentDirectory());
}

void ShowDataEntryError(ConsoleKit& kit, Status status) {
  kit.ShowMessageBox(1, FileErrorText(status.code, FileErrorUse::kDataEntry), "", 5, 10);
}

}  // namespace vel
