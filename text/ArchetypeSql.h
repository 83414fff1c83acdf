#pragma once
// Every statement the program runs against an archetype file. Values always travel as bound
// parameters. Table names cannot be parameters: they are taken either from the fixed list of
// text tables below or from the file's own table list, and always written as quoted identifiers
// (quoteIdentifier), so no name can end the statement early.

#include <array>
#include <string>
#include <string_view>

namespace morvelt::archetype_sql {

// The header table: one row describing the file.
inline constexpr const char* kInfoTable = "_Info_Data";
inline constexpr const char* kCreateInfo =
    "CREATE TABLE _Info_Data (Clase INTEGER, ToClase INTEGER, Nombre VARCHAR(100), "
    "Autor VARCHAR(100), Owner VARCHAR(100), Version VARCHAR(50), Url VARCHAR(250), "
    "Alcance VARCHAR(500), Contexto VARCHAR(500), CanEdit INTEGER, CanCopy INTEGER, "
    "CanDelete INTEGER, ForceInfo INTEGER)";
inline constexpr const char* kInsertInfo =
    "INSERT INTO _Info_Data (Clase, ToClase, Nombre, Autor, Owner, Version, Url, Alcance, "
    "Contexto, CanEdit, CanCopy, CanDelete, ForceInfo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?, ?)";
inline constexpr const char* kSelectInfo =
    "select Clase, ToClase, Nombre, Autor, Owner, Version, Url, Alcance, Contexto, CanEdit, "
    "CanCopy, CanDelete, ForceInfo from _Info_Data limit 1";

// Tables of a file, in name order; SQLite's own tables are not the file's.
inline constexpr const char* kSelectTables =
    "select name from sqlite_master where type='table' and name not like 'sqlite\\_%' escape "
    "'\\' order by name";
inline constexpr const char* kCountTable =
    "select count(*) from sqlite_master where type='table' and name=?";

// Text tables: column 0 an id, column 1 a title, column 2 the text, read by position.
inline constexpr std::string_view kCreateTextTableHead = "CREATE TABLE ";
inline constexpr std::string_view kCreateTextTableTail =
    " (Id INTEGER, Titulo VARCHAR(100), Texto VARCHAR(500))";
inline constexpr std::string_view kInsertTextHead = "INSERT INTO ";
inline constexpr std::string_view kInsertTextTail = " VALUES (?, ?, ?)";
// "select rowid, * from <table> order by rowid": rows in table order with their row ids, so a
// row is written back to the very row it was read from.
inline constexpr std::string_view kSelectRowsHead = "select rowid, * from ";
inline constexpr std::string_view kSelectRowsTail = " order by rowid";
// "update <table> set <column> = ? where rowid = ?"
inline constexpr std::string_view kUpdateHead = "update ";
inline constexpr std::string_view kUpdateSet = " set ";
inline constexpr std::string_view kUpdateTail = " = ? where rowid = ?";

// A name as an SQL identifier: in double quotes, inner quotes doubled.
inline std::string quoteIdentifier(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

inline std::string createTextTable(std::string_view table) {
  return std::string(kCreateTextTableHead) + quoteIdentifier(table) +
         std::string(kCreateTextTableTail);
}
inline std::string insertText(std::string_view table) {
  return std::string(kInsertTextHead) + quoteIdentifier(table) + std::string(kInsertTextTail);
}
inline std::string selectRows(std::string_view table) {
  return std::string(kSelectRowsHead) + quoteIdentifier(table) + std::string(kSelectRowsTail);
}
inline std::string updateText(std::string_view table, std::string_view column) {
  return std::string(kUpdateHead) + quoteIdentifier(table) + std::string(kUpdateSet) +
         quoteIdentifier(column) + std::string(kUpdateTail);
}

}  // namespace morvelt::archetype_sql
