// The contact list's texts and its two CSV layouts, written in Latin-1 and read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "analysis/search/ContactList.h"
#include "core/AtomicFile.h"
#include "core/DayNumber.h"
#include "core/Latin1.h"

namespace morvelt {
namespace {

// sortContacts orders by moment, so the earlier contact moves to the front; contactLines then
// numbers from 1 in that order. The day of the month is written without a leading zero.
// contactCountText shows "[-]" for zero contacts.
TEST(ContactList, LinesAreNumberedInMomentOrder) {
  std::vector<TDataObject> list{
      planetContact(encodeDayNumber({2021, 3, 5, 10, 0, 0, 0}), "Saturno", "Sol", 0, 1),
      planetContact(encodeDayNumber({2020, 7, 1, 8, 0, 0, 0}), "Júpiter", "Cúsp. C10", 9, 2),
  };
  sortContacts(list);
  const auto lines = contactLines(list);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "1.2020-07-1 : Júpiter trá. 0° a Cúsp. C10");
  EXPECT_EQ(lines[1], "2.2021-03-5 : Saturno trá. 0° a Sol");
  EXPECT_EQ(contactCountText(2), "2 contactos");
  EXPECT_EQ(contactCountText(0), "[-] contactos");
}

// contactsCsv takes a UTC flag and an offset in hours. With false the moment is shifted by the
// offset, so 23:30 UT at -5 becomes 18:30 and 02:30 UT becomes 21:30 of the day before, and the
// offset is written into the text. With true the header ends in "UTC" and times stay as stored.
TEST(ContactList, LocalTimeMovesALateContactToThePreviousDay) {
  const std::vector<TDataObject> list{
      planetContact(encodeDayNumber({2024, 3, 10, 23, 30, 0, 0}), "Marte", "Luna", 1, 1)};
  // 23:30 UT with TZ -5 is 18:30 of the same day; +2 moves it to the next day.
  EXPECT_NE(contactsCsv(list, false, -5.0).find("\"2024-03-10\";\"18:30:00\""), std::string::npos);
  const std::string utc = contactsCsv(list, true, -5.0);
  EXPECT_EQ(utc.substr(0, utc.find('\n')), "\"Tránsito\";\"Fecha\";\"Hora\" UTC");
  EXPECT_NE(utc.find("\"Marte trá. 0° a Luna\";\"2024-03-10\";\"23:30:00\""), std::string::npos);
  const std::string early = contactsCsv(
      {planetContact(encodeDayNumber({2024, 3, 10, 2, 30, 0, 0}), "Marte", "Luna", 1, 1)}, false,
      -5.0);
  EXPECT_NE(early.find("\"2024-03-9\";\"21:30:00\""), std::string::npos) << early;
  EXPECT_NE(contactsCsv(list, false, -5.0).find(" TZ=-5.000000"), std::string::npos);
  // The calendar layout writes day/month/year and a 12-hour clock: 23:30 becomes "11:30 pm".
  EXPECT_NE(contactsCalendarCsv(list, true, 0).find("\"10/03/2024\";\"11:30 pm\""),
            std::string::npos);
}

// writeLatin1File turns the UTF-8 text into Latin-1 with CRLF line ends; converting back and
// dropping every '\r' gives the original text. contactsWrittenText names only the file, not its
// folder, and starts with '\r'.
TEST(ContactList, FilesAreLatin1WithCrLfAndReadBackTheSame) {
  const std::vector<TDataObject> list{
      planetContact(encodeDayNumber({2024, 3, 10, 12, 0, 0, 0}), "Júpiter", "Plutón", 9, 1)};
  const std::string path = (std::filesystem::path(::testing::TempDir()) / "contactos.csv").string();
  const std::string text = contactsCsv(list, true, 0);
  ASSERT_TRUE(writeLatin1File(path, text, nullptr));
  std::string bytes;
  ASSERT_TRUE(readWholeFile(path, bytes));
  EXPECT_NE(bytes.find("\xfa"), std::string::npos);  // the ú of Júpiter as one Latin-1 byte
  EXPECT_NE(bytes.find("\r\n"), std::string::npos);
  std::string back = latin1ToUtf8(bytes);
  back.erase(std::remove(back.begin(), back.end(), '\r'), back.end());
  EXPECT_EQ(back, text);
  EXPECT_EQ(contactsWrittenText(path), "\rArchivo \"contactos.csv\" creado!");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace morvelt
