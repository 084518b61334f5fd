#pragma once
// The text of a file cut into its records, as the file service reads lines:
// a record ends at CR LF, LF or a lone CR; a last record without a line end
// counts when it is not empty. Loading a survey reads tens of thousands of
// records; one text with views into it costs no allocation per record.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

class RecordText {
 public:
  RecordText() = default;
  /// Cuts `text` (the whole file, up to any end-of-text mark) into records.
  explicit RecordText(std::string text);

  /// The records without their line ends, in file order; they stay valid as
  /// long as this object (moved or not) lives.
  std::span<const std::string_view> records() const { return records_; }
  size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  std::string_view operator[](size_t i) const { return records_[i]; }
  /// The length of the longest record (0 without records).
  size_t longest() const { return longest_; }

 private:
  // On the heap, so the views survive a move of the object.
  std::unique_ptr<const std::string> text_;
  std::vector<std::string_view> records_;
  size_t longest_ = 0;
};

}  // namespace vel
