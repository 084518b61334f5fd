#include "textout/listing_rows.h"

#include "core/number_text.h"

namespace vel {
namespace {

constexpr const char* kValuePicture = "#######.###";

const char* DirectionLetter(int16_t code) {
  switch (code) {
    case 0:
      return "N";
    case 1:
      return "S";
    case 2:
      return "W";
    default:
      return "E";
  }
}

const char* ComponentName(char component) {
  if (component == 'Q') return "Conductivity";
  if (component == 'I') return "Inphase";
  return "Both";
}

const char* ValueHeader(char component) {
  if (component == 'Q') return "Conductivity [mS/m]";
  if (component == 'I') return "Inphase [ppt]";
  return "Cond.[mS/m]  Inphase [ppt]";
}

float Station(const ProfileStore& store, int index) {
  float station = 0;
  store.FetchPointField(index, 1, station);
  return station;
}

// The line's main value decides whether a reading is there at all.
float MainValue(const DataPoint& point, char component) {
  return component == 'I' ? point.inphase : point.conductivity;
}

void AppendValueField(std::string& row, float value) {
  // A missing second value of a "B" line is left blank rather than listed
  // as if it had been read.
  if (value > kMissingAbove) {
    row.append(11, ' ');
  } else {
    AppendPicture(row, value, kValuePicture);
  }
}

std::string CommentRow(const ProfileStore& store, const ProfileLine& line, const DataPoint& point) {
  const int number = ProfileStore::CommentNumber(point, line.component);
  const bool known = number >= 1 && number <= kMaxComments;
  return "  --->  Comment : " + (known ? store.comments[static_cast<size_t>(number)] : "");
}

}  // namespace

std::string LastTwoDigits(int value) {
  const std::string text = NumberText(static_cast<float>(value));
  return text.size() <= 2 ? text : text.substr(text.size() - 2);
}

std::array<std::string, 5> LineHeadingRows(const ProfileStore& store, const ProfileLine& line) {
  std::array<std::string, 5> rows;
  rows[0] = "LINE: " + line.lineName + "       Direction: " + DirectionLetter(line.directionCode) +
            "   Operator: " + store.operatorText;
  // The start time is kept as hours * 100 + minutes; both are shown so the
  // hours are not lost.
  const int hours = line.surveyTime[0] / 100;
  const int minutes = line.surveyTime[0] % 100;
  rows[1] = "Date: " + LastTwoDigits(line.surveyDate[0]) + "-" + LastTwoDigits(line.surveyDate[1]) +
            "-" + LastTwoDigits(line.surveyDate[2]) + "    Time: " + LastTwoDigits(hours) + ":" +
            LastTwoDigits(minutes) + ":" + LastTwoDigits(line.surveyTime[1]);
  rows[2] = std::string("Component: ") + ComponentName(line.component) +
            "   Dipole mode: " + (line.mode == 'V' ? "Vertical" : "Horizontal") +
            "   Instrument Orientation: " + (line.orientation == '2' ? "2" : "1");
  rows[3] = "Start station:" + NumberOutput(Station(store, line.firstPoint)) + "    " +
            "Final station:" + NumberOutput(Station(store, line.lastPoint));
  rows[4] = std::string("   Station   ") + ValueHeader(line.component) +
            (store.gpsData == 1 ? "    Time" : "");
  return rows;
}

std::string PointRow(const ProfileStore& store, const ProfileLine& line, const DataPoint& point) {
  std::string row;
  AppendPointRow(row, store, line, point);
  return row;
}

void AppendPointRow(std::string& row, const ProfileStore& store, const ProfileLine& line,
                    const DataPoint& point) {
  if (point.flags == point_flag::kComment) {
    row += CommentRow(store, line, point);
    return;
  }
  if (MainValue(point, line.component) > kMissingAbove) {
    row += "     skipped reading";
    return;
  }
  AppendPicture(row, point.station, kValuePicture);
  if (line.component == 'Q') {
    AppendValueField(row, point.conductivity);
  } else if (line.component == 'I') {
    AppendValueField(row, point.inphase);
  } else {
    AppendValueField(row, point.conductivity);
    AppendValueField(row, point.inphase);
  }
  if (store.gpsData == 1) {
    row += "     ";
    row += FormatTimeOfDay(point.timeOfDay);
  }
  if (point.flags == point_flag::kMarker || point.flags == point_flag::kMarkerNewSegment)
    row += "  Marker";
  if (point.flags == point_flag::kNewSegment || point.flags == point_flag::kMarkerNewSegment)
    row += "  New segment";
}

}  // namespace vel
