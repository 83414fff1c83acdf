#pragma once
// Every statement the program runs against a records file, with the schema it was written for.
// Values always travel as bound parameters; the few statements assembled from pieces are
// assembled only from the constant fragments below, never from anything a user typed.
// Id lists travel as one JSON array text bound to json_each, so a whole list is one parameter.

namespace morvelt::records_sql {

// The version row a new file carries.
inline constexpr const char* kSchemaVersion = "002000";

// One statement per table, in the order the tables are created.
inline constexpr const char* kSchema[] = {
    "CREATE TABLE Database (Version VARCHAR(10))",
    "CREATE TABLE Personas (IdPersona INTEGER PRIMARY KEY, Nombre VARCHAR(50), "
    "Apellido VARCHAR(50), IsMain INTEGER, Id_LugarHW_Home INTEGER, Id_LugarHW_Work INTEGER, "
    "Id_EventoNatal INTEGER, Sexo INTEGER, Observacion VARCHAR(8000))",
    "CREATE TABLE Eventos (IdEvento INTEGER PRIMARY KEY, Id_LugarGeo INTEGER, "
    "Id_Persona INTEGER, Is_Natal INTEGER, Nombre VARCHAR(50), Is_GMT INTEGER, Is_AC INTEGER, "
    "Is_UT INTEGER, Is_MS INTEGER, Is_Hora INTEGER, Is_DST INTEGER, DateEvento VARCHAR(50), "
    "DST VARCHAR(20), DescEvento VARCHAR(8000))",
    "CREATE TABLE LugaresGeo (IdLugarGeo INTEGER PRIMARY KEY, Id_Pais INTEGER, "
    "Nombre VARCHAR(50), Is_DST INTEGER, TZ VARCHAR(50), Lat VARCHAR(50), Lon VARCHAR(50), "
    "DescLugarGeo VARCHAR(500))",
    "CREATE TABLE Paises (IdPais INTEGER PRIMARY KEY, Nombre VARCHAR(50))",
    "CREATE TABLE GruposPersonas (IdGrupoPersona INTEGER PRIMARY KEY, Nombre VARCHAR(50))",
    "CREATE TABLE GrupoIdPersona (Id_Persona INTEGER, Id_GrupoPersona INTEGER)",
    "CREATE TABLE GruposEventos (IdGrupoEvento INTEGER PRIMARY KEY, Nombre VARCHAR(50))",
    "CREATE TABLE GrupoIdEvento (Id_Evento INTEGER, Id_GrupoEvento INTEGER)",
    "CREATE TABLE LugaresHW (IdLugarHW INTEGER PRIMARY KEY, Id_Persona INTEGER, "
    "Id_LugarGeo INTEGER, Dir VARCHAR(100), Tel VARCHAR(100), Cel VARCHAR(100), "
    "Fax VARCHAR(100), Web VARCHAR(100), Mail VARCHAR(100), ValidMail INTEGER)",
};
// Indexes on the columns the program filters and joins by. An index changes no table or value,
// so older programs read a file that has them as before; they are created in every new file
// and added to an older file when it is opened for writing.
inline constexpr const char* kIndexes[] = {
    "CREATE INDEX IF NOT EXISTS Eventos_Id_Persona ON Eventos (Id_Persona)",
    "CREATE INDEX IF NOT EXISTS Eventos_Id_LugarGeo ON Eventos (Id_LugarGeo)",
    "CREATE INDEX IF NOT EXISTS Personas_Nombre ON Personas (Nombre, Apellido)",
};
inline constexpr const char* kInsertVersion = "INSERT INTO Database (Version) VALUES (?)";
inline constexpr const char* kSelectVersion = "select Version from Database";
// Tables a file must have before the program treats it as a records file.
inline constexpr const char* kCountRecordTables =
    "select count(*) from sqlite_master where type='table' and lower(name) in "
    "('database','personas','eventos','lugaresgeo','paises')";
inline constexpr int kRecordTableCount = 5;
// The columns the program reads, per table (comma-separated, lower case), counted in a file.
inline constexpr const char* kRequiredColumns[][2] = {
    {"personas", "idpersona,nombre,apellido,ismain,id_eventonatal,sexo"},
    {"eventos", "idevento,id_lugargeo,id_persona,is_natal,nombre,is_gmt,dateevento"},
    {"lugaresgeo", "idlugargeo,id_pais,nombre,tz,lat,lon"},
    {"paises", "idpais,nombre"},
};
inline constexpr const char* kCountColumns =
    "select count(*) from pragma_table_info(?) where lower(name) in "
    "(select value from json_each('[\"' || replace(?, ',', '\",\"') || '\"]'))";
// Whether a table's ids go beyond 32 bits, which no record field of the program can hold (each
// is the key of its table, so its smallest and largest values are read from the key itself).
inline constexpr const char* kIdsOutOfRange =
    "select (select max(IdPersona) from Personas) > 2147483647"
    " or (select min(IdPersona) from Personas) < -2147483648"
    " or (select max(IdEvento) from Eventos) > 2147483647"
    " or (select min(IdEvento) from Eventos) < -2147483648"
    " or (select max(IdLugarGeo) from LugaresGeo) > 2147483647"
    " or (select min(IdLugarGeo) from LugaresGeo) < -2147483648"
    " or (select max(IdPais) from Paises) > 2147483647"
    " or (select min(IdPais) from Paises) < -2147483648";
// A damaged file is refused before anything reads from it.
inline constexpr const char* kQuickCheck = "PRAGMA quick_check";
// A file of 100 000 people is some 20 MB; the default page cache of 2 MB made every list read
// its pages from the system again. 32 MB is taken only as pages are read.
inline constexpr const char* kCacheSize = "PRAGMA cache_size=-32768";
// Moves whenever another connection commits to the file.
inline constexpr const char* kDataVersion = "PRAGMA data_version";

// --- persons -------------------------------------------------------------------------------
// Ties in name order go by id, the order the rows were stored in.
inline constexpr const char* kSelectAllPersons =
    "select * from personas order by nombre,apellido,IdPersona";
// Everyone in name order with the natal event's moment and place, in one read: the columns
// are read by position, in this order.
inline constexpr const char* kSelectPersonBirths =
    "select p.IdPersona, p.Nombre, p.Apellido, p.Sexo, p.IsMain, e.IdEvento, e.DateEvento, "
    "e.Is_GMT, l.IdLugarGeo, l.Nombre, pa.Nombre, l.Lat, l.Lon, l.TZ "
    "from personas p left join eventos e on e.IdEvento = p.Id_EventoNatal "
    "left join lugaresgeo l on l.IdLugarGeo = e.Id_LugarGeo "
    "left join paises pa on pa.IdPais = l.Id_Pais "
    "order by p.nombre, p.apellido, p.IdPersona";
inline constexpr const char* kSelectPersonHeader =
    "select nombre, apellido, sexo, id_eventonatal from personas where idpersona=?";
inline constexpr const char* kSelectPersonRow = "select * from personas where idpersona=?";
// The record-list filter: "select * from personas" + where + order.
inline constexpr const char* kFilterPersonsHead = "select * from personas";
// Ties in name order go by id, as in the list of everyone.
inline constexpr const char* kFilterPersonsOrder = " order by nombre,apellido,IdPersona";
// The record list's filter reading ids only: the index on (Nombre, Apellido) covers a name
// filter and the order, so typing into the filter never reads the people's rows.
inline constexpr const char* kFilterPersonIdsHead = "select IdPersona from personas";
// The list entries of some people, one statement for a whole page of the record list.
inline constexpr const char* kSelectPersonItems =
    "select IdPersona, Nombre, Apellido, IsMain, Sexo from personas "
    "where IdPersona in (select value from json_each(?))";
inline constexpr const char* kCountPersons = "select count(*) from personas";
inline constexpr const char* kFilterNombreLike = "nombre like ? escape '\\'";
inline constexpr const char* kFilterApellidoLike = "apellido like ? escape '\\'";
inline constexpr const char* kFilterGroupIn = "ismain in (select value from json_each(?))";
inline constexpr const char* kFilterGroupNotIn = "ismain not in (select value from json_each(?))";
inline constexpr const char* kFilterSexo = "sexo=?";
inline constexpr const char* kInsertPerson =
    "insert into personas (IdPersona, Nombre, Apellido, IsMain, Id_LugarHW_Home, "
    "Id_LugarHW_Work, Id_EventoNatal, Sexo, Observacion) values (?, ?, ?, ?, 0, 0, ?, ?, ?)";
inline constexpr const char* kUpdatePerson =
    "update personas set Nombre=?, Apellido=?, IsMain=?, Id_EventoNatal=?, Sexo=?, "
    "Observacion=? where IdPersona=?";
inline constexpr const char* kLastPersonId = "select max(IdPersona) from personas";

// The natal rows of a whole list of people in one statement, in list order: the person, the
// natal event and its place, each column of the person and the place under its own name.
inline constexpr const char* kSelectSubjectsOfList =
    "select j.key as ListPos, p.IdPersona as P_Id, p.Nombre as P_Nombre, "
    "p.Apellido as P_Apellido, p.Sexo as P_Sexo, p.Id_EventoNatal as P_Natal, e.IdEvento, "
    "e.Id_LugarGeo, e.Id_Persona, "
    "e.Is_Natal, e.Nombre, e.Is_GMT, e.Is_AC, e.Is_UT, e.Is_MS, e.Is_DST, e.DateEvento, e.DST, "
    "e.DescEvento, l.IdLugarGeo as L_Id, l.Id_Pais as L_Pais, l.Nombre as L_Nombre, "
    "l.TZ as L_TZ, l.Lat as L_Lat, l.Lon as L_Lon, l.DescLugarGeo as L_Desc "
    "from json_each(?) j left join personas p on p.IdPersona = j.value "
    "left join eventos e on e.IdEvento = p.Id_EventoNatal "
    "left join lugaresgeo l on l.IdLugarGeo = e.Id_LugarGeo order by j.key";

// --- events --------------------------------------------------------------------------------
inline constexpr const char* kSelectEvent = "select * from eventos where IdEvento = ?";
inline constexpr const char* kCountEventsOfPerson =
    "select count(id_persona) as cantidad from eventos where id_persona=? group by id_persona";
inline constexpr const char* kSelectEventsOfPerson =
    "select * from eventos where id_persona=? order by IdEvento";
inline constexpr const char* kSelectEventsAtPlace = "select * from eventos where id_lugargeo=?";
inline constexpr const char* kInsertEvent =
    "insert into eventos (IdEvento, Id_LugarGeo, Id_Persona, Is_Natal, Nombre, Is_GMT, Is_AC, "
    "Is_UT, Is_MS, Is_Hora, Is_DST, DateEvento, DST, DescEvento) "
    "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
inline constexpr const char* kUpdateEvent =
    "update eventos set Id_LugarGeo=?, Id_Persona=?, Is_Natal=?, Nombre=?, Is_GMT=?, Is_AC=?, "
    "Is_UT=?, Is_MS=?, Is_DST=?, DateEvento=?, DST=?, DescEvento=? where IdEvento=?";
inline constexpr const char* kLastEventId = "select max(IdEvento) from eventos";

// --- places --------------------------------------------------------------------------------
inline constexpr const char* kSelectPlace = "select * from lugaresgeo where IdLugarGeo = ?";
inline constexpr const char* kPlacesWithCountryHead =
    "select lugaresgeo.*, paises.nombre as paisT from lugaresgeo,paises "
    "where paises.idpais=lugaresgeo.id_pais";
inline constexpr const char* kPlacesWithCountryTail = " order by lugaresgeo.nombre";
// Events per place in one pass over the index of Eventos (Id_LugarGeo). The place list with
// counts joins these to the place list in memory: a join of every event with its place, grouped
// again, cost several times as much and was run again on every key typed in the place filter.
inline constexpr const char* kPlaceEventCounts =
    "select Id_LugarGeo, count(*) from eventos group by Id_LugarGeo";
inline constexpr const char* kPlaceNameLike = " and lugaresgeo.nombre like ? escape '\\'";
inline constexpr const char* kPlaceCountryIs = " and id_pais=?";
inline constexpr const char* kSelectPlacesOfCountry = "select * from lugaresgeo where id_pais = ?";
inline constexpr const char* kInsertPlace =
    "insert into lugaresgeo (IdLugarGeo, Id_Pais, Nombre, Is_DST, TZ, Lat, Lon, DescLugarGeo) "
    "values (?, ?, ?, 0, ?, ?, ?, ?)";
inline constexpr const char* kUpdatePlace =
    "update lugaresgeo set Id_Pais=?, Nombre=?, TZ=?, Lat=?, Lon=?, DescLugarGeo=? "
    "where IdLugarGeo=?";
inline constexpr const char* kDeletePlace = "delete from lugaresgeo where idlugargeo=?";
inline constexpr const char* kCountPlaces = "select count(*) from lugaresgeo";

// --- countries -----------------------------------------------------------------------------
inline constexpr const char* kCountriesAll = "select * from paises order by nombre";
inline constexpr const char* kCountriesLike =
    "select * from paises where nombre like ? escape '\\' order by nombre";
inline constexpr const char* kInsertCountry = "insert into paises (IdPais, Nombre) values (?, ?)";
inline constexpr const char* kRenameCountry = "update paises set Nombre=? where IdPais=?";
inline constexpr const char* kDeleteCountry = "delete from paises where idpais=?";
inline constexpr const char* kCountCountries = "select count(*) from paises";

// --- name by id: the table is picked from this fixed list, never from outside text ---------
inline constexpr const char* kNameOfPerson = "select * from personas where IdPersona = ?";
inline constexpr const char* kNameOfEvent = "select * from eventos where IdEvento = ?";
inline constexpr const char* kNameOfCountry = "select * from paises where IdPais = ?";
inline constexpr const char* kNameOfPersonGroup =
    "select * from grupospersonas where IdGrupoPersona = ?";
inline constexpr const char* kNameOfEventGroup =
    "select * from gruposeventos where IdGrupoEvento = ?";

// --- deletions and the group mark (id lists as a JSON array) -------------------------------
inline constexpr const char* kDeletePersons =
    "DELETE FROM personas WHERE idpersona in (select value from json_each(?))";
inline constexpr const char* kDeleteEventsOfPersons =
    "DELETE FROM eventos WHERE id_persona in (select value from json_each(?))";
inline constexpr const char* kDeleteEvents =
    "DELETE FROM eventos WHERE idevento in (select value from json_each(?))";
inline constexpr const char* kSetGroupMark =
    "UPDATE personas SET ismain=? WHERE idpersona in (select value from json_each(?))";

}  // namespace morvelt::records_sql
