#pragma once
// The contact list of the contacts window: entries in moment order, their texts, and the two CSV
// layouts it exports ("CSV" and the calendar-import "GC").

#include <cstdint>
#include <string>
#include <vector>

namespace morvelt {

// One found contact. Moments are desktop day numbers in Universal Time.
struct TDataObject {
  double moment = 0.0;
  int targetId = 0;    // item index, house index, or -1 for the harmonic point
  int targetKind = 1;  // 1 item, 2 cusp
  int mover = -1;      // -1 a planet, 1 Parte Fortuna ("RfD"), 2 Parte Espíritu ("RfN")
  double distance = 0.0;
  std::string listText;
  std::string nameText;
};

// A planet contact: name "%s trá. 0° a %s", list text "%s : %s" (date "yyyy-mm-d", name).
TDataObject planetContact(double moment, const std::string& transit, const std::string& target,
                          int targetId, int targetKind);

// Sorted by moment; the lines as the list shows them ("%d.%s") and the count label.
void sortContacts(std::vector<TDataObject>& list);
std::vector<std::string> contactLines(const std::vector<TDataObject>& list);
std::string contactCountText(std::size_t count);  // "%d contactos", "[-] contactos" when empty

// The exported text (UTF-8; the file is written in Latin-1 with CR LF by writeContactsCsv).
// "CSV": header "Tránsito";"Fecha";"Hora" plus " UTC" or " TZ=%f"; "GC": the calendar layout.
std::string contactsCsv(const std::vector<TDataObject>& list, bool utc, double tz);
std::string contactsCalendarCsv(const std::vector<TDataObject>& list, bool utc, double tz);
// Writes text as Latin-1 with CR LF line ends, replacing the file only once complete.
bool writeLatin1File(const std::string& path, const std::string& utf8Text, std::string* error);
// "\rArchivo \"name\" creado!" for a written contacts file.
std::string contactsWrittenText(const std::string& path);

}  // namespace morvelt
