// iCalendar files checked by a real reader: Debian's python3-icalendar parses what we write and
// prints back each event's start and summary; the test compares them with what went in. The
// folding and escaping rules are also checked line by line against RFC 5545.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/ICalendar.h"
#include "tests/core/TempFolder.h"

using namespace morvelt;

namespace {

std::string run(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  return out;
}

// Parses the file strictly enough to fail on anything malformed (the library raises on a bad
// line), checks the required properties and prints "start|summary" per event.
const char* kReader = R"PY(
import sys
from icalendar import Calendar
data = open(sys.argv[1], 'rb').read()
cal = Calendar.from_ical(data)
assert cal.name == 'VCALENDAR'
assert str(cal['VERSION']) == '2.0' and 'PRODID' in cal
events = [c for c in cal.walk() if c.name == 'VEVENT']
assert events, 'no events'
uids = set()
for e in events:
    for key in ('UID', 'DTSTAMP', 'DTSTART'):
        assert key in e, key
    assert str(e['UID']) not in uids
    uids.add(str(e['UID']))
    start = e.decoded('DTSTART')
    assert start.tzinfo is not None and start.utcoffset().total_seconds() == 0
    print(start.strftime('%Y%m%dT%H%M%SZ') + '|' + str(e['SUMMARY']))
)PY";

struct EscapeCase {
  const char* in;
  const char* out;
};

TEST(ICalendarText, EscapesTextAsTheStandardSays) {
  const EscapeCase cases[] = {
      {"Sol, Luna; Marte", "Sol\\, Luna\\; Marte"},
      {"a\\b", "a\\\\b"},
      {"línea\r\nsegunda\nterce", "línea\\nsegunda\\nterce"},
      {"10:30 hora", "10:30 hora"},
  };
  for (const EscapeCase& c : cases) EXPECT_EQ(iCalendarEscape(c.in), c.out);
}

TEST(ICalendarText, FoldsAt75OctetsBetweenCharacters) {
  std::string line = "SUMMARY:";
  for (int i = 0; i < 60; ++i) line += "ñ";  // two octets each
  const std::string folded = iCalendarFold(line);
  std::string unfolded;
  std::size_t start = 0;
  while (start < folded.size()) {
    const std::size_t end = folded.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    const std::string physical = folded.substr(start, end - start);
    EXPECT_LE(physical.size(), 75u);
    // A fold never cuts a two-octet letter: each physical line is whole UTF-8.
    const std::string body = start == 0 ? physical : physical.substr(1);
    EXPECT_NE(static_cast<unsigned char>(body.front()) & 0xC0, 0x80u);
    if (start > 0) {
      EXPECT_EQ(physical.front(), ' ');
    }
    unfolded += body;
    start = end + 2;
  }
  EXPECT_EQ(unfolded, line);
}

TEST(ICalendarFile, ARealReaderGetsBackEveryEvent) {
  morvelt::testing::TTempFolder folder;
  const std::string path = folder.file("lunaciones.ics");
  const std::vector<TCalendarEvent> events{
      {2460400.25, "Luna Nueva - Eclipse total de Sol", ""},
      {2460415.5 + 1.0 / 86400, "Luna Llena, Libra; 19°", "línea uno\nlínea dos"},
      {2451545.0, std::string(40, 'x') + " año " + std::string(60, 'y'), ""},
  };
  std::string error;
  ASSERT_TRUE(writeICalendar(path, events, "lunaciones", 2461000.5, &error)) << error;
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Every line ends in CR LF.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << i;
    }
  }

  const std::string script = folder.file("reader.py");
  std::ofstream(script) << kReader;
  const std::string out = run("/usr/bin/python3 " + script + " " + path + " 2>&1");
  std::stringstream lines(out);
  std::vector<std::string> got;
  for (std::string l; std::getline(lines, l);) got.push_back(l);
  ASSERT_EQ(got.size(), 3u) << out << "\n(python3-icalendar must be installed)";
  EXPECT_EQ(got[0], "20240330T180000Z|Luna Nueva - Eclipse total de Sol");
  EXPECT_EQ(got[1], "20240415T000001Z|Luna Llena, Libra; 19°");
  EXPECT_EQ(got[2], "20000101T120000Z|" + events[2].summary);
}

TEST(ICalendarFile, AnEmptyListIsRefusedAndNothingWritten) {
  morvelt::testing::TTempFolder folder;
  const std::string path = folder.file("vacio.ics");
  std::string error;
  EXPECT_FALSE(writeICalendar(path, {}, "agenda", 2461000.5, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::ifstream(path).good());
}

}  // namespace
