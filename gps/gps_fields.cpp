/*
 * Cuts single values out of a text record without copying it. extractNumericField builds on
 * extractTextField, whose result points into the record, so the record must outlive it.
 * parseClockTime accepts incomplete times silently; HasClockColons is the separate test for both
 * colons.
 */
#include "gps/gps_fields.h"

#include "core/number_text.h"

namespace vel {
namespace {

std::string_view TrimLeading(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  // Text of blanks only must be caught here, since substr throws when started at npos.
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  text = TrimLeading(text);
  const size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

GpsText extractTextField(std::string_view record, int n, char separator) {
  std::string_view rest = TrimBlanks(record);
  for (int field = 1; field <= n; ++field) {
    // Nothing left means no such field: "a," has no field 2, whereas "a,,b" has an empty one with
    // ok true.
    if (rest.empty()) return {};
    const size_t cut = rest.find(separator);
    if (field == n) return {TrimBlanks(rest.substr(0, cut)), true};
    rest = cut == std::string_view::npos ? std::string_view() : TrimLeading(rest.substr(cut + 1));
  }
  return {};  // n below 1 names no field
}

GpsNumber extractNumericField(std::string_view record, int n, char separator) {
  const GpsText field = extractTextField(record, n, separator);
  if (!field.ok) return {};
  return {LeadingNumber(field.text), true};
}

float parseClockTime(std::string_view text) {
  text = TrimBlanks(text);
  const size_t c1 = text.find(':');
  const size_t c2 = c1 == std::string_view::npos ? c1 : text.find(':', c1 + 1);
  const auto part = [](std::string_view piece) { return static_cast<float>(LeadingNumber(piece)); };
  float hours = part(text.substr(0, c1));
  float minutes = 0, seconds = 0;
  if (c1 != std::string_view::npos) {
    // In "12:30:15" the colons are at 2 and 5, so the length is 5 - 2 - 1 = 2, giving "30".
    minutes = part(text.substr(c1 + 1, c2 == std::string_view::npos ? c2 : c2 - c1 - 1));
  }
  if (c2 != std::string_view::npos) seconds = part(text.substr(c2 + 1));
  // The sum in single precision, as the times of the merge are kept.
  return hours * 3600.0f + minutes * 60.0f + seconds;
}

bool HasClockColons(std::string_view text) {
  const size_t c1 = text.find(':');
  return c1 != std::string_view::npos && text.find(':', c1 + 1) != std::string_view::npos;
}

}  // namespace vel
