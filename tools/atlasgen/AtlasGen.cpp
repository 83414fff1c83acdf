// The world atlas in two steps:
//   1. by hand, now and then: the compact table committed under data/atlas (packed with
//      `tar cJf atlas.tar.xz atlas.tsv`), made by atlas-from-npm.mjs beside this file from current
//      GeoNames places and time-zone boundaries (see there), and the province names by
//      provinces.py. A GeoNames geoname dump can be made into such a table too:
//        morvelt-atlas-gen --geonames cities1000.txt --out atlas.tsv
//   2. by the build, from that table, the country and the province names: the SQLite atlas in
//      the data folder
//        morvelt-atlas-gen --atlas atlas.tsv --countries paises_iso.csv
//                          --provinces provincias.csv --db atlas.db

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/AtomicFile.h"
#include "records/Atlas.h"
#include "records/AtlasSource.h"

namespace {

using namespace morvelt;

std::vector<std::string> readLines(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("no se pudo leer " + path);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

int compact(const std::string& geonames, const std::string& out) {
  std::vector<TAtlasRow> rows;
  std::size_t skipped = 0;
  for (const std::string& line : readLines(geonames)) {
    if (auto r = parseGeoNamesLine(line))
      rows.push_back(std::move(*r));
    else if (!line.empty())
      ++skipped;
  }
  std::sort(rows.begin(), rows.end(),
            [](const TAtlasRow& a, const TAtlasRow& b) { return a.id < b.id; });
  std::string text;
  for (const TAtlasRow& r : rows) text += formatAtlasLine(r) + "\n";
  std::string error;
  if (!writeFileAtomically(out, text, &error)) throw std::runtime_error(error);
  std::printf("%zu lugares (%zu líneas descartadas)\n", rows.size(), skipped);
  return 0;
}

// The data lines of a ';'-separated list: no comments, no header.
std::vector<std::string> dataLines(const std::string& path) {
  std::vector<std::string> lines;
  bool header = true;
  for (const std::string& line : readLines(path)) {
    if (line.empty() || line[0] == '#') continue;
    if (header)
      header = false;
    else
      lines.push_back(line);
  }
  return lines;
}

int buildDb(const std::string& atlas, const std::string& countriesPath,
            const std::string& provincesPath, const std::string& db) {
  std::vector<std::pair<std::string, std::string>> countries;
  for (const std::string& line : dataLines(countriesPath)) {
    const auto sep = line.find(';');
    if (sep != 2) throw std::runtime_error(countriesPath + ": línea no válida: " + line);
    countries.emplace_back(line.substr(0, 2), line.substr(3));
  }
  std::vector<TAtlasProvince> provinces;
  for (const std::string& line : dataLines(provincesPath)) {
    const auto first = line.find(';');
    const auto second = first == 2 ? line.find(';', first + 1) : std::string::npos;
    if (second == std::string::npos || second + 1 >= line.size())
      throw std::runtime_error(provincesPath + ": línea no válida: " + line);
    provinces.push_back({line.substr(0, 2), line.substr(3, second - 3), line.substr(second + 1)});
  }
  std::vector<TAtlasRow> rows;
  int number = 0;
  for (const std::string& line : readLines(atlas)) {
    ++number;
    if (line.empty()) continue;
    auto r = parseAtlasLine(line);
    if (!r) throw std::runtime_error(atlas + ":" + std::to_string(number) + ": línea no válida");
    rows.push_back(std::move(*r));
  }
  std::string error;
  if (!TAtlas::build(rows, countries, provinces, db, &error)) throw std::runtime_error(error);
  std::printf("%zu lugares, %zu países, %zu provincias\n", rows.size(), countries.size(),
              provinces.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> opt;
  for (int i = 1; i + 1 < argc; i += 2) opt[argv[i]] = argv[i + 1];
  try {
    if (opt.count("--geonames") && opt.count("--out"))
      return compact(opt["--geonames"], opt["--out"]);
    if (opt.count("--atlas") && opt.count("--countries") && opt.count("--provinces") &&
        opt.count("--db"))
      return buildDb(opt["--atlas"], opt["--countries"], opt["--provinces"], opt["--db"]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "morvelt-atlas-gen: %s\n", e.what());
    return 1;
  }
  std::fprintf(stderr,
               "uso: morvelt-atlas-gen --geonames cities1000.txt --out atlas.tsv\n"
               "     morvelt-atlas-gen --atlas atlas.tsv --countries paises_iso.csv "
               "--provinces provincias.csv --db atlas.db\n");
  return 2;
}
