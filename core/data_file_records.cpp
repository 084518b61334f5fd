#include "core/data_file_records.h"

#include <algorithm>

#include "core/number_text.h"

namespace vel {
namespace {

constexpr int kValueWidth = 10;
constexpr int kValueDecimals = 3;
constexpr std::string_view kLoggerPicture = "######.###";
// The reader takes a comment from columns 3-18.
constexpr size_t kCommentColumns = 16;

std::string HeaderStart(bool timeStamped) {
  return std::string(timeStamped ? "GP72K" : "TR72K") + " V1.00 ";
}

// Left-justified in exactly `width` columns: cut or blank-padded.
std::string Fit(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string Fixed(float value) {
  return FormatFixed(value, kValueWidth, kValueDecimals);
}

// The last `width` characters of `text`, right-aligned in zeros, with every
// blank turned into a zero (" 5" gives "05").
std::string ZeroFilled(std::string_view text, size_t width) {
  std::string out(text.size() > width ? text.substr(text.size() - width) : text);
  out.insert(0, width - out.size(), '0');
  std::replace(out.begin(), out.end(), ' ', '0');
  return out;
}

std::string Ended(std::string record) {
  record += kRecordEnd;
  return record;
}

std::string LoggerValue(float value) {
  std::string text = FormatPicture(value, kLoggerPicture);
  if (text.size() != kLoggerPicture.size()) text = Fixed(value);
  return text;
}

}  // namespace

std::string BareFileName(std::string_view name) {
  if (size_t colon = name.find(':'); colon != std::string_view::npos) {
    name.remove_prefix(colon + 1);
  }
  if (size_t slash = name.find_last_of("\\/"); slash != std::string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  return std::string(name);
}

char DirectionLetter(int directionCode) {
  switch (directionCode) {
    case 0:
      return 'N';
    case 1:
      return 'S';
    case 2:
      return 'W';
    default:
      return 'E';
  }
}

namespace save_records {

std::string HeaderRecord(bool timeStamped, std::string_view fileName) {
  return Ended(HeaderStart(timeStamped) + Fit(BareFileName(fileName), 12) + " PC");
}

std::string LineRecord(const ProfileLine& line) {
  std::string record = "L   " + Fit(line.lineName, 8) + " ";
  record += line.component;
  record += line.mode;
  record += '1';
  record += "  ";
  record += DirectionLetter(line.directionCode);
  record += "  N 0.0";
  return Ended(std::move(record));
}

std::string TimeRecord(const std::array<int16_t, 3>& surveyDate,
                       const std::array<int16_t, 2>& surveyTime) {
  std::string date;
  for (size_t i = 0; i < surveyDate.size(); ++i) {
    if (i > 0) date += '/';
    date += ZeroFilled(NumberText(surveyDate[i]), 2);
  }
  std::string hoursMinutes = ZeroFilled(TrimmedNumberText(surveyTime[0]), 4);
  std::string time = hoursMinutes.substr(0, 2) + ":" + hoursMinutes.substr(2, 2) + ":" +
                     ZeroFilled(TrimmedNumberText(surveyTime[1]), 2);
  return Ended("T   " + date + " " + time);
}

std::string ReadingRecord(const DataPoint& point, char mode, char orientation, bool timeStamped) {
  const bool newSegment =
      point.flags == point_flag::kNewSegment || point.flags == point_flag::kMarkerNewSegment;
  const bool marker =
      point.flags == point_flag::kMarker || point.flags == point_flag::kMarkerNewSegment;
  std::string record;
  record += newSegment ? 'N' : 'S';
  record += mode;
  record += orientation;
  record += marker ? '1' : '0';
  record += Fixed(point.station) + Fixed(point.conductivity) + Fixed(point.inphase);
  if (timeStamped) record += FormatTimeOfDay(point.timeOfDay);
  return Ended(std::move(record));
}

std::string CommentRecord(std::string_view text) {
  return Ended("C " + std::string(text.substr(0, kCommentColumns)));
}

}  // namespace save_records

namespace logger_records {

std::string HeaderRecord(bool timeStamped, std::string_view fileName) {
  return Ended(HeaderStart(timeStamped) + "R72K " + BareFileName(fileName));
}

std::string LineRecord(std::string_view lineName, char componentLetter, char dipoleMode,
                       int orientationCount, char direction, bool manual,
                       float readingIntervalSeconds) {
  std::string record = "L   " + Fit(lineName, 8) + " ";
  record += componentLetter;
  record += dipoleMode;
  record += orientationCount == 2 ? '2' : '1';
  record += "  ";
  record += direction;
  record += ' ';
  record += manual ? std::string("N0.0") : "Y" + TrimmedNumberText(readingIntervalSeconds);
  return Ended(std::move(record));
}

std::string TimeRecord(std::string_view date, std::string_view time) {
  return Ended("T   " + std::string(date) + " " + std::string(time));
}

std::string ReadingRecord(char tag, char reportedMode, char orientationDigit, char markerDigit,
                          float station, float conductivity, float inphase,
                          std::optional<float> arrivalTime) {
  std::string record{tag, reportedMode, orientationDigit, markerDigit};
  record += LoggerValue(station) + LoggerValue(conductivity) + LoggerValue(inphase);
  if (arrivalTime) record += FormatTimeOfDay(*arrivalTime);
  return Ended(std::move(record));
}

bool FitsReadingPicture(double value) {
  return FormatPicture(value, kLoggerPicture).size() == kLoggerPicture.size();
}

}  // namespace logger_records

namespace conversion_records {

std::string HeaderRecord(bool timeStamped, std::string_view name, std::string_view operatorText) {
  return Ended(HeaderStart(timeStamped) + Fit(name, 10) + " " + Fit(operatorText, 10));
}

std::string LineRecord(std::string_view lineName, char component, char mode, char orientations,
                       char direction, bool manual, std::string_view timing) {
  std::string record = "L   " + Fit(lineName, 8) + " ";
  record += component;
  record += mode;
  record += orientations;
  record += "  ";
  record += direction;
  record += ' ';
  record += manual ? 'M' : 'A';
  record += Fit(timing, 5);
  return Ended(std::move(record));
}

std::string TimeRecord(std::string_view date, std::string_view time) {
  return Ended("T   " + std::string(date) + " " + std::string(time));
}

std::string ReadingRecord(char tag, char mode, char orientationDigit, char triggerDigit,
                          float station, float conductivity, float inphase,
                          std::optional<std::string_view> stamp) {
  std::string record{tag, mode, orientationDigit, triggerDigit};
  record += Fixed(station) + Fixed(conductivity) + Fixed(inphase);
  if (stamp) record += " " + std::string(*stamp);
  return Ended(std::move(record));
}

std::string CommentRecord(std::string_view text) {
  return Ended("C " + std::string(text.substr(0, 12)));
}

}  // namespace conversion_records

}  // namespace vel
