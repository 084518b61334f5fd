// The conversion of Polycorder data files, byte for byte: the header and
// line records, the station groups of one and of two orientations, the
// status byte's modes, triggers and ranges, placeholders, comments, new
// stations, time stamps and files that end early.

#include "polycorder/polycorder_conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vel::testing {
namespace {

// A disk copy as the fast copy writes it: the year line, the name, the
// header word, then the Polycorder file's lines after its first.
std::vector<std::string> DiskCopy(const std::string& word, std::vector<std::string> body) {
  std::vector<std::string> lines{"DAT:1994", "LINE1", word};
  lines.insert(lines.end(), body.begin(), body.end());
  return lines;
}

std::string Records(const std::vector<std::string>& records) {
  std::string text;
  for (const std::string& r : records) text += r + "\r\n";
  return text;
}

TEST(PolycorderConversion, OneOrientationGivesOneRecordPerStation) {
  const auto lines = DiskCopy("RT72K", {"B", "V", "1", "J.SMITH", "A", " 0.5", "LLINE1", "122194",
                                        "10:15:00", "N", "0", "I25", "Tc  125 -412", "Tc  130 -420",
                                        "S", "C FENCE", "Tc  128 -415", "E", "Tc  999  999"});
  EXPECT_EQ(ConvertPolycorderLines(lines), Records({
                                               "TR72K V1.00 LINE1      J.SMITH   ",
                                               "L   LINE1    BV1  N A 0.5 ",
                                               "T   1221941994 10:15:00",
                                               "SV11     0.000   412.000    -3.600",
                                               "SV11    25.000   420.000    -3.744",
                                               "SV11    50.000  8000.000  8000.000",
                                               "C  FENCE",
                                               "SV11    75.000   415.000    -3.686",
                                           }));
}

// Characters lost on the line or noise in a record leave values that are
// no whole numbers in their columns: the station stays, without a reading,
// instead of what is left read as a value ("-42" of "-420" would read as
// 42, a lost end as 0). A time stamp may lose its characters: they read as
// zeros.
TEST(PolycorderConversion, RecordsCutShortBeforeTheirValuesHaveNoReading) {
  const auto both = DiskCopy("RT72K", {"B", "V", "1", "J.SMITH", "A", " 0.5", "LLINE1", "122194",
                                       "10:15:00", "N", "0", "I25", "Tc  125 -412", "Tc  130 -42",
                                       "Tc  1", "Tc  1\x07 -415", "Tc  128 -415", "E"});
  EXPECT_EQ(ConvertPolycorderLines(both), Records({
                                              "TR72K V1.00 LINE1      J.SMITH   ",
                                              "L   LINE1    BV1  N A 0.5 ",
                                              "T   1221941994 10:15:00",
                                              "SV11     0.000   412.000    -3.600",
                                              "SV11    25.000  8000.000  8000.000",
                                              "SV11    50.000  8000.000  8000.000",
                                              "SV11    75.000  8000.000  8000.000",
                                              "SV11   100.000   415.000    -3.686",
                                          }));
  const auto one = DiskCopy("GP72K", {"Q", "V", "1", "J.SMITH", "A", " 0.5", "LLINE1", "122194",
                                      "10:15:00", "N", "0", "I25", "Tc  125 0930 15", "Tc  12"});
  EXPECT_EQ(ConvertPolycorderLines(one), Records({
                                             "GP72K V1.00 LINE1      J.SMITH   ",
                                             "L   LINE1    QV1  N A 0.5 ",
                                             "T   1221941994 10:15:00",
                                             "SV11     0.000  -125.000     0.000 15:00:09.30",
                                             "SV11    25.000  8000.000  8000.000 00:00:00.00",
                                         }));
}

TEST(PolycorderConversion, TwoModesAndTwoOrientationsGiveFourRecordsPerStation) {
  // 35: V, range 3; 67: trigger (not in manual mode), H, range 3.
  const auto lines = DiskCopy("RT72K", {"B",
                                        "B",
                                        "2",
                                        "0",
                                        "M",
                                        "MAN05",
                                        "LL2",
                                        "010295",
                                        "08:00:00",
                                        "E",
                                        "100",
                                        "I-10",
                                        "T#  100  250",
                                        "TC  110  260",
                                        "T#  120  270",
                                        "TC  130  280",
                                        "T#  101  251",
                                        "TC  111  261",
                                        "T#  121  271",
                                        "TC  131  281",
                                        "E"});
  EXPECT_EQ(ConvertPolycorderLines(lines), Records({
                                               "TR72K V1.00 LINE1                ",
                                               "L   L2       BB2  E MMAN05",
                                               "T   0102951994 08:00:00",
                                               "SV10   100.000  -250.000    -2.880",
                                               "RH10   100.000  -260.000    -3.168",
                                               "RV20   100.000  -270.000    -3.456",
                                               "RH20   100.000  -280.000    -3.744",
                                               "SV10    90.000  -251.000    -2.909",
                                               "RH10    90.000  -261.000    -3.197",
                                               "RV20    90.000  -271.000    -3.485",
                                               "RH20    90.000  -281.000    -3.773",
                                           }));
}

TEST(PolycorderConversion, TimeStampsComeFromTheRecordWithBlanksAsZeros) {
  const auto lines =
      DiskCopy("GP72K", {"B", "H", "1", "OPERATOR1", "A", " 1.0", "LG1", "062395", "15:40:00", "W",
                         "500", "I10", "Tc  125 -412 0930 1542", "T'  100  200 1005 1542",
                         "T`  100  250 2 00 1543", "S", "&"});
  EXPECT_EQ(ConvertPolycorderLines(lines), Records({
                                               "GP72K V1.00 LINE1      OPERATOR1 ",
                                               "L   G1       BH1  W A 1.0 ",
                                               "T   0623951994 15:40:00",
                                               "SV11   500.000   412.000    -3.600 15:42:09.30",
                                               // 39 carries the 4-bit: the factors of range code 0.
                                               "SV10   510.000   -20.000     -.288 15:42:10.05",
                                               "SV11   520.000   -25.000     -.288 15:43:20.00",
                                               // A placeholder keeps the last mode and trigger.
                                               "SV11   530.000  8000.000  8000.000 00:00:00.00",
                                           }));
}

TEST(PolycorderConversion, StatusBytesFollowTheConversionsRules) {
  struct Case {
    int status;
    bool manual;
    char mode, trigger;
    float cond, inphase;
  };
  const Case cases[] = {
      {99, false, 'V', '1', -1.0f, -0.0288f},        // 64 + 32 + 3
      {99, true, 'V', '0', -1.0f, -0.0288f},         // manual: no trigger digit
      {39, false, 'V', '0', -0.1f, -0.00288f},       // 32 + 4 + 3: range 0
      {2, false, 'H', '0', -0.1f, -0.0288f},         // range 2
      {1, false, 'H', '0', -1.0f, -0.00288f},        // range 1
      {48, false, 'V', '0', -0.0125f, -0.00036f},    // 32 + 16: divided by 8
      {128 + 11, false, 'H', '0', -1.0f, -0.0288f},  // 128 and 8 dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    const PolycorderStatus s =
        DecodePolycorderStatus(static_cast<unsigned char>(c.status), c.manual);
    EXPECT_EQ(s.mode, c.mode);
    EXPECT_EQ(s.trigger, c.trigger);
    EXPECT_FLOAT_EQ(s.condFactor, c.cond);
    EXPECT_FLOAT_EQ(s.inphaseFactor, c.inphase);
  }
}

TEST(PolycorderConversion, ComponentsPickTheirCounts) {
  const PolycorderStatus range3 = DecodePolycorderStatus(35, false);
  struct Case {
    char component;
    float cond, inphase;
  };
  const Case cases[] = {{'Q', -100.0f, 0}, {'I', 0, -2.88f}, {'B', -250.0f, -2.88f}, {'X', 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    const PolycorderValues v = PolycorderRecordValues("T#  100  250", c.component, range3);
    EXPECT_FLOAT_EQ(v.conductivity, c.cond);
    EXPECT_FLOAT_EQ(v.inphase, c.inphase);
  }
  // One component: the stamp sits five characters earlier.
  EXPECT_EQ(PolycorderStamp("T#  100 0930 1542", 'Q'), "15:42:09.30");
}

TEST(PolycorderConversion, NewStationRecordsRestartTheCount) {
  const auto lines =
      DiskCopy("RT72K", {"Q",      "V",        "1",       " ",  "A",       "",        "LX",
                         "010195", "09:00:00", "S",       "10", "I5",      "T#  100", "N200",
                         "I-20",   "T#  101",  "T#  102", "X",  "T#  103", "T",       "E"});
  EXPECT_EQ(ConvertPolycorderLines(lines), Records({
                                               "TR72K V1.00 LINE1                ",
                                               "L   X        QV1  S A     ",
                                               "T   0101951994 09:00:00",
                                               "SV10    10.000  -100.000     0.000",
                                               "NV10   200.000  -101.000     0.000",
                                               "SV10   180.000  -102.000     0.000",
                                               // "X" is no record type: a station without output.
                                               "SV10   140.000  -103.000     0.000",
                                               // A "T" without its status byte is a placeholder.
                                               "SV10   120.000  8000.000  8000.000",
                                           }));
}

TEST(PolycorderConversion, FilesThatEndEarlyKeepWhatWasWritten) {
  const std::vector<std::string> header{"DAT:1994", "N", "RT72K", "B", "V", "1", "OP", "A", "T"};
  // Before the ninth line nothing is written.
  EXPECT_EQ(ConvertPolycorderLines({header.begin(), header.begin() + 8}), "");
  // A line record cut short writes no line.
  auto cut = header;
  cut.insert(cut.end(), {"LA", "010195", "09:00"});
  EXPECT_EQ(ConvertPolycorderLines(cut), Records({"TR72K V1.00 N          OP        "}));
  // Records before the first line record belong to no line.
  auto stray = header;
  stray.insert(stray.end(), {"Tc  125 -412", "C NOTE", "E"});
  EXPECT_EQ(ConvertPolycorderLines(stray), Records({"TR72K V1.00 N          OP        "}));
}

TEST(PolycorderConversion, SignatureOfTheStandaloneScreen) {
  const struct {
    const char* line;
    bool accepted;
  } cases[] = {{"@GP72", true},  {"RT72K", true}, {"GP72K", true},   {"@RT72  ", true},
               {"TR72K", false}, {"", false},     {"@@GP72", false}, {"  RT72", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(HasPolycorderSignature(c.line), c.accepted);
  }
}

}  // namespace
}  // namespace vel::testing
