#include "tests/gps/gps_merge_fixture.h"

#include <cstdio>
#include <sstream>

namespace vel::testing {

std::vector<std::string> GpsMergeTest::ReadLines(const std::string& name) const {
  std::vector<std::string> lines;
  std::istringstream in(dir.read(name));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string GpsMergeTest::Reading(double station, double conductivity, double inphase,
                                  const std::string& stamp, const std::string& tag) {
  char text[80];
  std::snprintf(text, sizeof text, "%s%10.3f%10.3f%10.3f  %s", tag.c_str(), station, conductivity,
                inphase, stamp.c_str());
  return text;
}

std::string GpsMergeTest::Gga(const std::string& time, const std::string& latitude,
                              const std::string& longitude, const std::string& talker) {
  const std::string body = "$" + talker + "GGA," + time + "," + latitude + ",N," + longitude +
                           ",W,1,08,0.9,101.3,M,,M,,";
  unsigned sum = 0;
  for (size_t i = 1; i < body.size(); ++i) sum ^= static_cast<unsigned char>(body[i]);
  char tail[8];
  std::snprintf(tail, sizeof tail, "*%02X", sum);
  return body + tail;
}

}  // namespace vel::testing
