#include "textout/listing_writer.h"

#include <array>
#include <string>

#include "core/point_chunks.h"
#include "textout/listing_rows.h"
#include "textout/profile_choice.h"

namespace vel {
namespace {

bool WriteHeading(const ProfileStore& store, ListingOutput& output, const ProfileLine& line) {
  if (!output.BeginBlock(line)) return false;
  const std::array<std::string, 5> rows = LineHeadingRows(store, line);
  for (size_t r = 0; r < rows.size(); ++r) {
    if (!output.Row(rows[r], r < 4 ? RowStyle::kHeading : RowStyle::kBody)) return false;
  }
  return true;
}

}  // namespace

ListingWriteOutcome WriteListingLines(const ProfileStore& store, const std::string& profile,
                                      ListingOutput& output,
                                      const std::function<bool()>& stopRequested) {
  ListingWriteOutcome outcome;
  int sincePoll = output.pollEvery();
  std::string row;  // one text for every point row
  for (int i = 1; i <= store.profileCount && i <= kMaxLines; ++i) {
    const ProfileLine& line = store.lines[static_cast<size_t>(i)];
    if (!profile.empty() && !LineNameMatches(line, profile)) continue;
    outcome.lastName = line.lineName;
    if (!WriteHeading(store, output, line)) return outcome;
    PointChunks chunks(store, line);
    for (int p = line.firstPoint; p <= line.lastPoint; ++p) {
      if (stopRequested && ++sincePoll >= output.pollEvery()) {
        sincePoll = 0;
        if (stopRequested()) return outcome;
      }
      const DataPoint* point = chunks.At(p, outcome.fetchFailure);
      if (!point) return outcome;
      row.clear();
      AppendPointRow(row, store, line, *point);
      if (!output.Row(row, RowStyle::kBody)) return outcome;
    }
  }
  outcome.completed = true;
  return outcome;
}

}  // namespace vel
