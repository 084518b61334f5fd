#include "shell/settings_file.h"

#include <optional>

#include "core/number_text.h"
#include "core/settings_item.h"

namespace vel {
namespace {

struct ReadValues {
  std::array<int16_t, 9> colours{};
  int16_t gapMode = 0;
  std::string tag;
};

std::optional<ReadValues> ReadAll(File& file) {
  ReadValues values;
  for (int i = 1; i <= 8; ++i) {
    std::optional<int> colour = ReadSettingsNumber(file, 0, 15);
    if (!colour) return std::nullopt;
    values.colours[i] = static_cast<int16_t>(*colour);
  }
  std::optional<int> gap = ReadSettingsNumber(file, 0, 2);
  if (!gap) return std::nullopt;
  values.gapMode = static_cast<int16_t>(*gap);
  std::string item;
  if (!file.readItem(item).ok()) return std::nullopt;
  values.tag = item;
  return values;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Whether the tag, written bare, would read back as something else: an
// empty one would not be read at all (and the whole file would give the
// defaults), a comma or a line end would cut it, blanks at its ends would
// be lost and a leading quote would start a quoted item.
bool NeedsQuotes(std::string_view tag) {
  return tag.empty() || IsBlank(tag.front()) || IsBlank(tag.back()) || tag.front() == '"' ||
         tag.find_first_of(",\r\n") != std::string_view::npos;
}

// The tag as an item that reads back the same. Every tag read from a file
// has one: a quoted item holds no quote, and a bare one needs no quotes.
std::string TagItem(const std::string& tag) {
  return NeedsQuotes(tag) ? "\"" + tag + "\"" : tag;
}

}  // namespace

void ReadSettingsFile(Files& files, std::string_view name, ProgramSettings& settings) {
  settings.profileColours = ProgramSettings::kDefaultColours;
  settings.gapMode = 2;
  settings.settingsTag = "7";
  Result<std::unique_ptr<File>> file = files.open(name, OpenMode::kInput);
  if (!file.ok()) return;
  std::optional<ReadValues> values = ReadAll(**file);
  (*file)->close();
  if (!values) return;
  settings.profileColours = values->colours;
  settings.gapMode = values->gapMode;
  settings.settingsTag = values->tag;
}

std::string SettingsFileText(const ProgramSettings& settings) {
  std::string text;
  for (int i = 1; i <= 8; ++i) text += NumberOutput(settings.profileColours[i]) + "\r\n";
  text += NumberOutput(settings.gapMode) + "\r\n";
  text += TagItem(settings.settingsTag) + "\r\n";
  return text;
}

Status WriteSettingsFile(Files& files, std::string_view name, const ProgramSettings& settings) {
  return files.replaceWhole(name, SettingsFileText(settings));
}

}  // namespace vel
