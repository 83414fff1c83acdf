// Builds the shipped records files from the readable tables in data/records:
//   the example file (countries, the place atlas and the example people with their births) and
//   the template a new file starts from (countries and places, no people).
// The files are written through the records store itself, so the schema exists in one place.
// With the world atlas, each place of the list is the atlas's own (its coordinates, and its
// GeoNames id and zone in the description), so that an example's clock is the one the command
// line and the windows give for that place and date.
//
// morvelt-records-gen --data DIR --example FILE.zkd --template FILE.zkd [--atlas atlas.db]

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/AtomicFile.h"
#include "core/DayNumber.h"
#include "core/Dignities.h"
#include "core/Evento.h"
#include "core/Settings.h"
#include "records/Atlas.h"
#include "records/DecimalText.h"
#include "records/PlaceZone.h"
#include "records/RecordsStore.h"

namespace {

using namespace morvelt;

// One table: the header names the columns; ';' separates fields; '#' starts a comment line.
struct TTable {
  std::string file;
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  std::vector<int> lines;

  std::string at(std::size_t row, const std::string& column) const {
    for (std::size_t i = 0; i < header.size(); ++i)
      if (header[i] == column) return i < rows[row].size() ? rows[row][i] : std::string();
    throw std::runtime_error(file + ": falta la columna " + column);
  }
  std::string where(std::size_t row) const { return file + ":" + std::to_string(lines[row]); }
};

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

TTable readTable(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("no se pudo leer " + path);
  TTable t;
  t.file = path;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (trim(line).empty() || trim(line)[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream ss(line);
    std::string field;
    while (std::getline(ss, field, ';')) fields.push_back(trim(field));
    if (!line.empty() && line.back() == ';') fields.emplace_back();
    if (t.header.empty()) {
      t.header = fields;
      continue;
    }
    if (fields.size() != t.header.size())
      throw std::runtime_error(path + ":" + std::to_string(number) + ": se esperaban " +
                               std::to_string(t.header.size()) + " campos");
    t.rows.push_back(fields);
    t.lines.push_back(number);
  }
  return t;
}

double number(const TTable& t, std::size_t row, const std::string& column) {
  const auto v = parseDecimalText(t.at(row, column));
  if (!v) throw std::runtime_error(t.where(row) + ": " + column + " no es un número");
  return *v;
}

std::string key(const std::string& place, const std::string& country) {
  return place + "|" + country;
}

struct TPlaceTable {
  std::map<std::string, std::int32_t> countryIds;
  std::map<std::string, TLugarGeo> places;  // by key(place, country)
};

// A place of the list farther than this from the atlas place of its name is another place.
constexpr double kSamePlaceKm = 25.0;

double distanceKm(double lat1, double lon1, double lat2, double lon2) {
  constexpr double kRad = 3.14159265358979323846 / 180.0;
  const double h = std::pow(std::sin((lat2 - lat1) * kRad / 2), 2) +
                   std::cos(lat1 * kRad) * std::cos(lat2 * kRad) *
                       std::pow(std::sin((lon2 - lon1) * kRad / 2), 2);
  return 12742.0 * std::asin(std::min(1.0, std::sqrt(h)));
}

// The atlas place of the name in the country that is the place of the list (the nearest of that
// name, within kSamePlaceKm): its coordinates and description go to the records row, so that the
// place shows its province and keeps the atlas's zone. A place the atlas lacks (a village under
// 1,000 people) keeps its coordinates and takes the zone of the nearest atlas place.
void takeAtlasPlace(const TAtlas& world, TLugarGeo& l, double lonEast, const std::string& where) {
  if (!world.isOpen()) return;
  const TAtlasPlace* best = nullptr;
  double bestKm = kSamePlaceKm;
  const auto found = world.exactMatches(l.nombre, l.pais);
  for (const TAtlasPlace& p : found) {
    const double km = distanceKm(l.lat, lonEast, p.lat, p.lon);
    if (km <= bestKm) {
      best = &p;
      bestKm = km;
    }
  }
  if (!best) {
    std::fprintf(stderr, "%s: %s (%s) no está en el atlas; zona del lugar del atlas más cercano\n",
                 where.c_str(), l.nombre.c_str(), l.pais.c_str());
    return;
  }
  l.lat = best->lat;
  l.lon = -best->lon;
  l.descripcion = atlasPlaceDescription(*best);
}

// Countries and places, written to an open store inside its batch.
TPlaceTable writeAtlas(TRecordsStore& store, const TTable& paises, const TTable& lugares,
                       const TAtlas& world) {
  TPlaceTable atlas;
  for (std::size_t r = 0; r < paises.rows.size(); ++r) {
    const std::string name = paises.at(r, "nombre");
    if (atlas.countryIds.count(name)) throw std::runtime_error(paises.where(r) + ": repetido");
    const std::int32_t id = static_cast<std::int32_t>(r + 1);
    if (store.insertPais(name, id) != id) throw std::runtime_error("no se pudo escribir " + name);
    atlas.countryIds[name] = id;
  }
  for (std::size_t r = 0; r < lugares.rows.size(); ++r) {
    TLugarGeo l;
    l.id = static_cast<std::int32_t>(r + 1);
    l.nombre = lugares.at(r, "nombre");
    l.pais = lugares.at(r, "pais");
    const auto country = atlas.countryIds.find(l.pais);
    if (country == atlas.countryIds.end())
      throw std::runtime_error(lugares.where(r) + ": país desconocido " + l.pais);
    l.idPais = country->second;
    l.lat = number(lugares, r, "latitud");
    const double lonEast = number(lugares, r, "longitud_este");
    l.tz = number(lugares, r, "zona_horaria");
    if (std::fabs(l.lat) > 90 || std::fabs(lonEast) > 180 || std::fabs(l.tz) > 14)
      throw std::runtime_error(lugares.where(r) + ": coordenadas fuera de rango");
    // The records file keeps geographic longitudes west positive.
    l.lon = -lonEast;
    takeAtlasPlace(world, l, lonEast, lugares.where(r));
    if (atlas.places.count(key(l.nombre, l.pais)))
      throw std::runtime_error(lugares.where(r) + ": lugar repetido");
    if (store.insertLugarGeo(l) != l.id)
      throw std::runtime_error("no se pudo escribir " + l.nombre);
    atlas.places[key(l.nombre, l.pais)] = l;
  }
  return atlas;
}

std::string hoursText(double hours) {
  const char sign = hours < 0 ? '-' : '+';
  const long minutes = std::lround(std::fabs(hours) * 60.0);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%c%ld:%02ld", sign, minutes / 60, minutes % 60);
  return buf;
}

void writePeople(TRecordsStore& store, TPlaceZones& zones, const TPlaceTable& atlas,
                 const TTable& personas) {
  for (std::size_t r = 0; r < personas.rows.size(); ++r) {
    const std::string where = personas.where(r);
    const auto place = atlas.places.find(key(personas.at(r, "lugar"), personas.at(r, "pais")));
    if (place == atlas.places.end())
      throw std::runtime_error(where + ": el lugar no está en el atlas");
    const TLugarGeo& lugar = place->second;

    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    if (std::sscanf(personas.at(r, "fecha").c_str(), "%d-%d-%d", &y, &mo, &d) != 3 ||
        !isValidCivilDate(y, mo, d))
      throw std::runtime_error(where + ": fecha no válida");
    if (std::sscanf(personas.at(r, "hora").c_str(), "%d:%d", &h, &mi) != 2 || h > 23 || mi > 59)
      throw std::runtime_error(where + ": hora no válida");
    // The clock the time was read from: an offset in hours, or the local mean time of the place.
    const std::string zona = personas.at(r, "zona");
    double offset = 0.0;
    std::string clock;
    if (zona == "LMT") {
      offset = -lugar.lon / 15.0;
      clock = "hora media local (" + hoursText(offset) + ")";
    } else {
      offset = number(personas, r, "zona");
      clock = "GMT" + hoursText(offset);
    }
    TCivilDateTime c;
    c.year = y;
    c.month = mo;
    c.day = d;
    c.hour = h;
    c.minute = mi;
    // Kept at the documented instant, on the clock the time-zone database gives for that place
    // and date, so that the record, the record window and `morvelt-cli zone` agree. Where the
    // documented clock was another (a town's own mean time where the database has the capital's,
    // standard time where it has summer time), the clock time moves and the description says
    // from what.
    const double documented = encodeDayNumber(c);
    double local = documented;
    const std::string zoneId = zones.zoneIdOf(lugar);
    std::optional<TClockReading> db;
    if (!zoneId.empty()) {
      const double ut = addDays(documented, -offset / 24.0);
      db = zones.atUniversal(zoneId, -lugar.lon, decodeDayNumber(ut));
      if (db) local = addDays(ut, db->offsetHours / 24.0);
    }

    TEvento e = newEvento(0, lugar.id, lugar.tz, local);
    e.id = static_cast<std::int32_t>(r + 1);
    e.isNatal = 1;
    e.isUT = 1;
    e.isAC = 1;
    e.nombre = "Nacimiento";
    e.isGMT = 0;
    e.dateEvento = local;
    char when[64];
    std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d ", y, mo, d, h, mi);
    e.descripcion = "Hora documentada: " + std::string(when) + clock + ".";
    if (!db) {
      setEventOffset(e, lugar, offset);
    } else {
      applyClockReading(e, lugar, *db);
      if (std::fabs(db->offsetHours - offset) * 3600.0 >= 1.0) {
        const TCivilDateTime shown = decodeDayNumber(local);
        char moved[96];
        std::snprintf(moved, sizeof moved, " En el reloj de %s: %04d-%02d-%02d %02d:%02d:%02d, ",
                      zoneId.c_str(), shown.year, shown.month, shown.day, shown.hour, shown.minute,
                      shown.second);
        e.descripcion += moved + clockReadingText(*db) + ".";
        std::fprintf(stderr, "%s: %s %s: %s%s\n", where.c_str(), personas.at(r, "nombre").c_str(),
                     personas.at(r, "apellido").c_str(), when, e.descripcion.c_str());
      }
    }

    TPersonaRow p;
    p.id = static_cast<std::int32_t>(r + 1);
    p.nombre = personas.at(r, "nombre");
    p.apellido = personas.at(r, "apellido");
    const std::string sexo = personas.at(r, "sexo");
    if (sexo != "m" && sexo != "f") throw std::runtime_error(where + ": sexo m o f");
    p.sexo = sexo == "m" ? 1 : 0;
    p.isMain = static_cast<std::int32_t>(number(personas, r, "grupo"));
    p.idEventoNatal = e.id;
    p.observacion = personas.at(r, "nota") + " " + personas.at(r, "fuente");
    e.idPersona = p.id;
    if (store.insertPersona(p) != p.id || store.insertEvento(e) != e.id)
      throw std::runtime_error(where + ": no se pudo escribir");
  }
}

// Writes one file beside its target and puts it in place only when complete.
void build(const std::string& target, const TTable& paises, const TTable& lugares,
           const TTable* personas, TPlaceZones& zones) {
  std::string error;
  const std::string part = target + ".part";
  if (!TRecordsStore::writeEmptyFile(part, &error)) throw std::runtime_error(error);
  {
    TRecordsStore store;
    if (store.open(part) != TRecordsOpenStatus::kOk)
      throw std::runtime_error("no se pudo abrir " + part);
    std::string failure;
    const bool ok = store.writeBatch([&] {
      try {
        const TPlaceTable atlas = writeAtlas(store, paises, lugares, zones.atlas());
        if (personas) writePeople(store, zones, atlas, *personas);
        return true;
      } catch (const std::exception& e) {
        failure = e.what();
        return false;
      }
    });
    if (!ok) {
      std::remove(part.c_str());
      throw std::runtime_error(failure.empty() ? "no se pudo escribir " + target : failure);
    }
  }
  if (!replaceFile(part, target, &error)) throw std::runtime_error(error);
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataDir, example, templ, atlasPath;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string opt = argv[i];
    if (opt == "--data")
      dataDir = argv[i + 1];
    else if (opt == "--example")
      example = argv[i + 1];
    else if (opt == "--template")
      templ = argv[i + 1];
    else if (opt == "--atlas")
      atlasPath = argv[i + 1];
  }
  if (dataDir.empty() || (example.empty() && templ.empty())) {
    std::fprintf(stderr,
                 "uso: morvelt-records-gen --data CARPETA --example ARCHIVO --template ARCHIVO "
                 "[--atlas atlas.db]\n");
    return 2;
  }
  try {
    const TTable paises = readTable(dataDir + "/paises.csv");
    const TTable lugares = readTable(dataDir + "/lugares.csv");
    const TTable personas = readTable(dataDir + "/personas.csv");
    // The zones of the example births come from the world atlas and the system's zone files.
    morvelt::TAtlas worldAtlas;
    if (!atlasPath.empty() && !worldAtlas.open(atlasPath))
      throw std::runtime_error("no se pudo abrir el atlas " + atlasPath);
    // Names are read as a user of the default settings reads them.
    morvelt::TSettings settings;
    morvelt::resetSettings(settings, morvelt::makeFolders(dataDir, "", ""),
                           morvelt::rulershipMatrix(morvelt::kDefaultRulershipSystem));
    if (worldAtlas.isOpen()) worldAtlas.setUserCountry(settings.data.UserCountry);
    morvelt::TTimeZoneDb zoneDb;
    morvelt::TPlaceZones zones(worldAtlas, zoneDb);
    if (!example.empty()) build(example, paises, lugares, &personas, zones);
    if (!templ.empty()) build(templ, paises, lugares, nullptr, zones);
    std::printf("%zu personas, %zu lugares, %zu países\n", personas.rows.size(),
                lugares.rows.size(), paises.rows.size());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "morvelt-records-gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
