// The CSV and GeoJSON encoders of the GIS exports: their headers, quoting,
// missing values, components, time column and coordinate system.

#include "textout/export_encoders.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include "platform/support/cp437.h"
#include "textout/export_crs.h"
#include "textout/export_fields.h"

namespace vel {
namespace {

// Baseline reading that the tests copy and then change field by field. It sets neither timeText
// nor timeOfDay, so a layout with a time column shows a missing time until a test fills one of
// them. The floats are compared after rounding to three decimals, which is why 12.199f can be
// expected as exactly "12.199".
MapReading Plain() {
  MapReading reading;
  reading.line = "L1";
  reading.station = 25;
  reading.x = 512345.678;
  reading.y = -12.5;
  reading.conductivity = 12.199f;
  reading.inphase = -3.25f;
  return reading;
}

// Leaves layout.crs at its default; the test of the crs member sets it afterwards.
ExportLayout Layout(CoordinateKind coordinates, bool conductivity, bool inphase, bool time) {
  ExportLayout layout;
  layout.coordinates = coordinates;
  layout.conductivity = conductivity;
  layout.inphase = inphase;
  layout.time = time;
  return layout;
}

// Begin, the readings and End of one encoder.
std::string Encode(ExportFormat format, const ExportLayout& layout,
                   std::initializer_list<MapReading> readings) {
  // One encoder serves the whole document. GeoJSON depends on this, since the comma between two
  // features relies on what the encoder has already seen.
  auto encoder = MakeExportEncoder(format, layout);
  std::string text = encoder->Begin();
  for (const MapReading& reading : readings) text += encoder->Reading(reading);
  return text + encoder->End();
}

// The coordinate kind picks the column names, and the three flags add the value columns in a fixed
// order. For NMEA each coordinate appears twice: first both in decimal degrees with eight
// decimals, then both as received with seven.
TEST(CsvExportTest, HeaderAndRowFollowTheLayout) {
  MapReading timed = Plain();
  timed.timeText = "14:05:09.25";
  MapReading nmea = Plain();
  // Degrees times 100 plus minutes: -7530.5678 is 75 degrees 30.5678 minutes west, and 30.5678 /
  // 60 = 0.50946333 gives the expected -75.50946333. In the same way 4530.1234 becomes 45 +
  // 30.1234 / 60 = 45.50205667.
  nmea.x = -7530.5678;
  nmea.y = 4530.1234;
  const struct {
    const char* what;
    ExportLayout layout;
    MapReading reading;
    const char* text;
  } kCases[] = {
      {"survey, both", Layout(CoordinateKind::kSurvey, true, true, false), Plain(),
       "line,station,x,y,conductivity_mS_m,inphase_ppt\r\n"
       "L1,25.000,512345.678,-12.500,12.199,-3.250\r\n"},
      {"grid, conductivity, time", Layout(CoordinateKind::kGrid, true, false, true), timed,
       "line,station,easting,northing,conductivity_mS_m,time\r\n"
       "L1,25.000,512345.678,-12.500,12.199,14:05:09.25\r\n"},
      {"NMEA, inphase: degrees and the receiver's notation",
       Layout(CoordinateKind::kNmea, false, true, false), nmea,
       "line,station,longitude,latitude,longitude_dddmm,latitude_ddmm,inphase_ppt\r\n"
       "L1,25.000,-75.50946333,45.50205667,-7530.5678000,4530.1234000,-3.250\r\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Encode(ExportFormat::kCsv, c.layout, {c.reading}), c.text);
  }
}

// A comma, a quote or a line break brings quotes around the field, and a quote inside is doubled.
// A blank alone does not, and an empty text stays empty rather than becoming a pair of quotes.
TEST(CsvExportTest, FieldsAreQuotedOnlyWhereTheyNeedIt) {
  const struct {
    const char* text;
    const char* field;
  } kCases[] = {
      {"L 100", "L 100"},
      {"a,b", "\"a,b\""},
      {"say \"x\"", "\"say \"\"x\"\"\""},
      {"two\r\nrows", "\"two\r\nrows\""},
      {"", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(CsvField(c.text), c.field) << c.text;
  // A line name with a comma and a PC character (CP437 0x8E, A umlaut).
  MapReading reading = Plain();
  // The comma ends the hex escape, so this is N, the byte 0x8E, a comma and 2. The row must hold
  // the name converted to UTF-8, where that one byte becomes the two bytes C3 84, and quoted
  // because of the comma.
  reading.line = "N\x8E,2";
  const std::string row =
      MakeExportEncoder(ExportFormat::kCsv, Layout(CoordinateKind::kSurvey, true, false, false))
          ->Reading(reading);
  EXPECT_EQ(row, "\"N\xC3\x84,2\",25.000,512345.678,-12.500,12.199\r\n");
}

// The fields of one CSV record as an RFC 4180 reader takes them.
std::vector<std::string> ReadCsvRecord(const std::string& text) {
  // Starts with one empty field, as a record without a comma still has one; each comma outside
  // quotes opens the next.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // The doubled quote has to be tested before the closing one, or the first of the pair would
      // end the quoted part. Reading "a""b" with its outer quotes thus gives a"b, with the second
      // quote of the pair skipped by the extra step.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c == '\r' && text.compare(i, 2, "\r\n") == 0 && i + 2 == text.size()) {
      // Only a CR LF that is the very end of the text closes the record. Any other CR or LF
      // outside quotes is kept as part of the field.
      break;
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

TEST(CsvExportTest, EveryLineNameReadsBackWhole) {
  std::string everyCode;
  // The counter is an int because a char could not reach 256. Code 0 is left out; the rest include
  // the comma, the quote, CR and LF, so this one name needs every quoting rule at once.
  for (int code = 1; code < 256; ++code) everyCode += static_cast<char>(code);
  const std::string kNames[] = {"\"",          "\"\"", ",",    "a,\"b\",c", "  blank  ",
                                "two\r\nrows", "cr\r", "lf\n", everyCode};
  const auto layout = Layout(CoordinateKind::kSurvey, true, false, false);
  for (const std::string& name : kNames) {
    MapReading reading = Plain();
    reading.line = name;
    const std::vector<std::string> fields =
        ReadCsvRecord(MakeExportEncoder(ExportFormat::kCsv, layout)->Reading(reading));
    // Must be an ASSERT: the lines below index fields 0 and 4, which a wrongly split record might
    // not have. The five are line, station, x, y and conductivity.
    ASSERT_EQ(fields.size(), 5u) << name;
    // The expected name comes from the same conversion function, so this checks the quoting and
    // not the character table.
    EXPECT_EQ(fields[0], Cp437ToUtf8(name));
    EXPECT_EQ(fields[4], "12.199");
  }
}

TEST(CsvExportTest, MissingValuesAreEmptyFields) {
  MapReading reading = Plain();
  reading.line = "";            // before any line record
  reading.station.reset();      // a record without a station
  reading.inphase = 8000;       // skipped reading of the other component
  reading.conductivity = 7000;  // 7000 itself is a reading
  const ExportLayout layout = Layout(CoordinateKind::kSurvey, true, true, true);  // no time known
  EXPECT_EQ(MakeExportEncoder(ExportFormat::kCsv, layout)->Reading(reading),
            ",,512345.678,-12.500,7000.000,,\r\n");
  // Just above the limit, so the field is now empty where 7000 was still printed. The x that is
  // not a number also leaves its field empty while y stays; the commas remain, so the row keeps
  // its seven columns.
  reading.conductivity = 7000.5f;
  reading.x = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(MakeExportEncoder(ExportFormat::kCsv, layout)->Reading(reading), ",,,-12.500,,,\r\n");
}

TEST(CsvExportTest, TimeFromTheRecordedTextOrTheSecondsOfTheDay) {
  const ExportLayout layout = Layout(CoordinateKind::kSurvey, false, false, true);
  auto encoder = MakeExportEncoder(ExportFormat::kCsv, layout);
  MapReading reading = Plain();
  // 3600.5 seconds is one hour and half a second, hence 01:00:00.50.
  reading.timeOfDay = 3600.5f;
  EXPECT_EQ(encoder->Reading(reading), "L1,25.000,512345.678,-12.500,01:00:00.50\r\n");
  // timeOfDay is still set here, so the row shows that the recorded text wins when both are
  // present.
  reading.timeText = "23:59:59.99";  // as recorded, before the shift
  EXPECT_EQ(encoder->Reading(reading), "L1,25.000,512345.678,-12.500,23:59:59.99\r\n");
}

// The in-place path of the contour writer: rows appended to one growing
// text, the line name changing between readings, numbers at the edges of
// the fast number texts.
TEST(CsvExportTest, RowsAppendedInPlaceFollowEachReading) {
  const ExportLayout layout = Layout(CoordinateKind::kSurvey, true, false, false);
  MapReading first = Plain();
  first.line = "A";
  first.x = -0.0;    // no "-0.000" for a zero
  first.y = 0.0005;  // rounds up at the last decimal
  MapReading second = Plain();
  second.line = "N\x8E,2";
  second.x = 1e12;                // past the integer path
  second.y = -1e-7;               // only an exact zero loses its sign
  second.conductivity = 9.9996f;  // carries into the units
  MapReading third = Plain();     // the first line again after another one
  third.line = "A";
  // 1e10 is 9765625 x 1024 and fits a float exactly, so the expected digits carry no rounding
  // error.
  third.station = 1e10f;
  const struct {
    MapReading reading;
    const char* row;
  } kRows[] = {
      {first, "A,25.000,0.000,0.001,12.199\r\n"},
      {second, "\"N\xC3\x84,2\",25.000,1000000000000.000,-0.000,10.000\r\n"},
      {third, "A,10000000000.000,512345.678,-12.500,12.199\r\n"},
  };
  // The same encoder writes all three rows, so anything it keeps of a line name has to give way
  // when the name changes and again when "A" returns.
  auto encoder = MakeExportEncoder(ExportFormat::kCsv, layout);
  // Starting from a text that is not empty shows that AppendReading adds to the end and leaves
  // what is there.
  std::string text = "header\r\n";
  std::string expected = text;
  for (const auto& row : kRows) {
    encoder->AppendReading(text, row.reading);
    expected += row.row;
    // A fresh encoder must give the same row, so a CSV row does not depend on the readings before
    // it.
    EXPECT_EQ(MakeExportEncoder(ExportFormat::kCsv, layout)->Reading(row.reading), row.row);
  }
  EXPECT_EQ(text, expected);
}

// A C++ locale of decimal commas and grouped thousands.
struct CommaNumbers : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // A byte of value 3, not the digit '3': groups of three. A stream using this locale would write
  // 512345.678 as 512.345,678.
  std::string do_grouping() const override { return "\3"; }
};

TEST(CsvExportTest, NumbersIgnoreTheLocale) {
  // The C library's locale with a decimal comma where one is installed, and
  // a C++ global locale of commas in any case.
  const char* chosen = std::setlocale(LC_ALL, "de_DE.UTF-8");
  // setlocale returns null and changes nothing when a locale is not installed, so the second name
  // is tried only then.
  if (!chosen) chosen = std::setlocale(LC_ALL, "fr_FR.UTF-8");
  // The new locale takes over the facet through its reference count, so it needs no delete here.
  const std::locale before = std::locale::global(std::locale(std::locale(), new CommaNumbers));
  // The encoder is both created and used while the locales are changed, so a locale picked up at
  // either moment would show in the row.
  const std::string row =
      MakeExportEncoder(ExportFormat::kCsv, Layout(CoordinateKind::kSurvey, true, false, false))
          ->Reading(Plain());
  // Both locales are put back before the comparison, so later tests in this process do not inherit
  // them.
  std::locale::global(before);
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(row, "L1,25.000,512345.678,-12.500,12.199\r\n") << (chosen ? chosen : "C only");
}

// Missing values are null here where CSV has empty fields, and their members stay in place. No
// comma follows the last feature, although Reading is never told which one is last.
TEST(GeoJsonExportTest, FeatureCollectionOfPointsWithTheReadingsAsProperties) {
  MapReading second = Plain();
  second.line = "say \"x\"\\";
  second.station.reset();
  second.inphase = 8000;
  second.timeText = "14:05:09.25";
  EXPECT_EQ(Encode(ExportFormat::kGeoJson, Layout(CoordinateKind::kGrid, true, true, true),
                   {Plain(), second}),
            "{\"type\":\"FeatureCollection\",\n\"features\":[\n"
            "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[512345.678,"
            "-12.500]},\"properties\":{\"line\":\"L1\",\"station\":25.000,\"conductivity_mS_m\":"
            "12.199,\"inphase_ppt\":-3.250,\"time\":null}},\n"
            "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[512345.678,"
            "-12.500]},\"properties\":{\"line\":\"say \\\"x\\\"\\\\\",\"station\":null,"
            "\"conductivity_mS_m\":12.199,\"inphase_ppt\":null,\"time\":\"14:05:09.25\"}}\n]}\n");
}

TEST(GeoJsonExportTest, FeaturesAppendedInPlaceMatchTheirTexts) {
  const ExportLayout layout = Layout(CoordinateKind::kNmea, true, true, true);
  MapReading placed = Plain();
  placed.x = -7530.5678;
  placed.y = 4530.1234;
  placed.timeOfDay = 45.25f;
  // Copied after the coordinates and the time are set, so it differs from placed only in the lines
  // below. The infinite y makes the whole geometry null, but the properties still give the
  // longitude that is known.
  MapReading unplaced = placed;  // no point without both coordinates
  unplaced.line = "\x8E\"";      // another line between two of the same
  unplaced.y = std::numeric_limits<double>::infinity();
  unplaced.conductivity = 8000;
  // Two encoders, because each one carries the state for the comma between features. Sharing one
  // would mix the two sequences.
  auto inPlace = MakeExportEncoder(ExportFormat::kGeoJson, layout);
  auto texts = MakeExportEncoder(ExportFormat::kGeoJson, layout);
  std::string appended, concatenated;
  for (const MapReading& reading : {placed, unplaced, placed}) {
    inPlace->AppendReading(appended, reading);
    concatenated += texts->Reading(reading);
  }
  EXPECT_EQ(appended, concatenated);
  // Up to the first line break is the first feature together with its separating comma. 45.25
  // seconds of the day reads 00:00:45.25.
  EXPECT_EQ(appended.substr(0, appended.find('\n')),
            "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":["
            "-75.50946333,45.50205667]},\"properties\":{\"line\":\"L1\",\"station\":25.000,"
            "\"longitude_dddmm\":-7530.5678000,\"latitude_ddmm\":4530.1234000,"
            "\"conductivity_mS_m\":12.199,\"inphase_ppt\":-3.250,\"time\":\"00:00:45.25\"}},");
  EXPECT_NE(appended.find("\n{\"type\":\"Feature\",\"geometry\":null,\"properties\":{"
                          "\"line\":\"\xC3\x84\\\"\",\"station\":25.000,"
                          "\"longitude_dddmm\":-7530.5678000,\"latitude_ddmm\":null,"
                          "\"conductivity_mS_m\":null,"),
            std::string::npos)
      << appended;
}

// EPSG:4326 and OGC:CRS84 both name WGS 84, which GeoJSON readers assume without being told, so
// they are treated like an empty name. Another name is written in its URN form, between the type
// and the features.
TEST(GeoJsonExportTest, CrsMemberOnlyForANamedSystemOtherThanWgs84) {
  const struct {
    const char* crs;
    const char* member;  // nullptr: none
  } kCases[] = {
      {"", nullptr},
      {"EPSG:32633",
       "\"crs\":{\"type\":\"name\",\"properties\":{\"name\":"
       "\"urn:ogc:def:crs:EPSG::32633\"}},\n"},
      {"EPSG:4326", nullptr},
      {"OGC:CRS84", nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.crs);
    ExportLayout layout = Layout(CoordinateKind::kGrid, true, true, false);
    layout.crs = c.crs;
    const std::string begin = MakeExportEncoder(ExportFormat::kGeoJson, layout)->Begin();
    if (c.member) {
      EXPECT_EQ(begin,
                std::string("{\"type\":\"FeatureCollection\",\n") + c.member + "\"features\":[\n");
    } else {
      EXPECT_EQ(begin.find("crs"), std::string::npos);
    }
  }
}

TEST(GeoJsonExportTest, JsonStringsEscapeQuotesBackslashesAndControls) {
  // DEL is escaped too, though JSON does not demand it. The UTF-8 bytes pass unchanged, so text in
  // CP437 has to be converted before it comes here.
  EXPECT_EQ(JsonString("a\"b\\c\x01\x7f\xC3\x84"), "\"a\\\"b\\\\c\\u0001\\u007f\xC3\x84\"");
}

// Either form is accepted in any letter case and comes back as authority and code in capitals. The
// version part of a URN is dropped, so OGC:1.3:CRS84 gives OGC:CRS84. A missing authority or code,
// a quote, or trailing text after a blank is refused.
TEST(ExportCrsTest, NamesOfTheShortAndTheUrnForm) {
  const struct {
    const char* text;
    const char* parsed;  // CrsText; nullptr: refused
  } kCases[] = {
      {"EPSG:32633", "EPSG:32633"},
      {"epsg:2056", "EPSG:2056"},
      {"urn:ogc:def:crs:EPSG::32633", "EPSG:32633"},
      {"URN:OGC:DEF:CRS:OGC:1.3:CRS84", "OGC:CRS84"},
      {"ESRI:102003", "ESRI:102003"},
      {"32633", nullptr},
      {"EPSG:", nullptr},
      {":32633", nullptr},
      {"EPSG:326\"33", nullptr},
      {"EPSG:32633 +towgs", nullptr},
      {"urn:ogc:def:crs:EPSG", nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const std::optional<CrsName> name = ParseCrsName(c.text);
    ASSERT_EQ(name.has_value(), c.parsed != nullptr);
    if (name) {
      EXPECT_EQ(CrsText(*name), c.parsed);
    }
  }
  // Dereferenced without a check because the loop's first case parses this same name, and a failed
  // ASSERT there would have left the test already.
  EXPECT_EQ(CrsUrn(*ParseCrsName("EPSG:32633")), "urn:ogc:def:crs:EPSG::32633");
}

// The sign applies to degrees and minutes together. -0.3 has no whole degrees, only 0.3 minutes,
// and must still come out negative: -0.3 / 60 = -0.005.
TEST(ExportFieldsTest, DegreesOfTheReceiversNotation) {
  const struct {
    double dddmm;
    double degrees;
  } kCases[] = {
      {4530.1234, 45.502056666666},
      {-7530.5678, -75.509463333333},
      {-0.3, -0.005},
      {0, 0},
  };
  // The expected values are cut to twelve decimals, so they are compared with a tolerance; 1e-9
  // degrees is about a tenth of a millimetre on the ground.
  for (const auto& c : kCases) EXPECT_NEAR(DegreesOfDegreesMinutes(c.dddmm), c.degrees, 1e-9);
}

}  // namespace
}  // namespace vel
