/*
 * Describes, as constant data, each wheel drawing setting the configuration window edits. Each
 * entry gives the setting's stored key, the group it belongs to, the caption shown for it, a hint
 * text, and the kind of control that edits it. A second table holds the aspect line radii and the
 * glyph entries under their own "Aspectos" group. Entries of one group sit next to each other, and
 * the groups follow each other in the order listed. Both tables are inline constexpr arrays of
 * string_views over literals, so every translation unit that includes this header shares one
 * constant definition and builds nothing at run time.
 */
#pragma once
// The controls of "Configuración parámetros visuales": every stored drawing setting of the wheel
// with the caption the window shows for it, in the groups the window lays them out in.

#include <array>
#include <string_view>

namespace morvelt {

// Tells which control edits a setting. kSpin is for the radii, font sizes and angles. kCheck is
// for the on/off views. kCombo is used only by EsquemaColor and IdHorizonte. kColour is used by
// the twelve ColorS entries. kRadio is used by TipViewColor alone.
enum class TConfigKind { kCheck, kSpin, kCombo, kColour, kRadio };

// One row of a table: a group, a key, a caption, a hint and a kind. It holds only views of string
// literals, so a copy stays valid for the whole program.
struct TConfigEntry {
  // The group's name is repeated on every one of its entries. Entries with the same name are
  // contiguous, for example the five "Signos" rows at the start.
  std::string_view group;
  // The name the setting is stored under. Every key in both tables is different, so the key, not
  // the caption, identifies an entry.
  std::string_view key;
  // The caption is not unique. "Glifo", "Pos.", "Colores" and both cusp groups' "Inicio linea
  // cúsp." each appear more than once, so a lookup by caption can find the wrong entry.
  std::string_view caption;
  // Many entries leave this text empty. One hint, on UseItemPorSignoPorEnd, begins with a space.
  std::string_view hint;
  // Must agree with the setting's stored type. For instance, a kColour entry holds a colour, while
  // the kCheck entries are on/off flags.
  TConfigKind kind;
};

// There are exactly 69 entries, counted group by group: Signos 5, Items 8, Cúspides Rx1 10,
// Cúspides Rx2 10, Anillos y colores 9, Colores de signos 12, Ser humano 2, Textos 13. Adding or
// removing a row means changing the 69 as well. If the count were larger than the rows listed, the
// extra elements would be default entries with empty keys.
inline constexpr std::array<TConfigEntry, 69> kWheelConfig{{
    {"Signos", "SignoPorIni", "Inicio %", "Radio exterior del anillo de signos",
     TConfigKind::kSpin},
    {"Signos", "SignoPorEnd", "Final %", "Radio interior del anillo de signos", TConfigKind::kSpin},
    {"Signos", "SignoGlifoPor", "Glifo %", "Radio de los glifos de signos", TConfigKind::kSpin},
    {"Signos", "SignoTamanoFont", "Tamaño Glifo", "", TConfigKind::kSpin},
    {"Signos", "ViewSignoGlifo", "Glifo", "Dibujar los glifos de los signos", TConfigKind::kCheck},
    {"Items", "ItemsPor", "Items %", "Radio del anillo de items de Rx1", TConfigKind::kSpin},
    {"Items", "UseItemPorSignoPorEnd", "% Final Signos",
     " Usar porcentanje de porcentaje Final Signos", TConfigKind::kCheck},
    {"Items", "ItemGligoTamanoFont", "Glifo", "Tamaño del glifo de los items", TConfigKind::kSpin},
    {"Items", "ItemPosTamano", "Pos.", "Tamaño del texto de posición", TConfigKind::kSpin},
    {"Items", "ViewSignoItem", "Signo", "Glifo del signo en la posición de los items",
     TConfigKind::kCheck},
    {"Items", "AngItemRx1", "Angulo Glifo Rx1", "Distancia mínima entre glifos de Rx1",
     TConfigKind::kSpin},
    {"Items", "AngItemRx2", "Angulo Glifo Rx2", "Distancia mínima entre glifos de Rx2",
     TConfigKind::kSpin},
    {"Items", "AdjustGlifo", "Ajus. Glifo", "Separar los glifos agrupados", TConfigKind::kCheck},
    {"Cúspides Rx1", "CuspRx1Ini", "Inicio linea cúsp.", "", TConfigKind::kSpin},
    {"Cúspides Rx1", "CuspRx1End", "Final linea cúsp.", "", TConfigKind::kSpin},
    {"Cúspides Rx1", "IdCuspRx1SF", "Fuente ID", "Tamaño del número de casa", TConfigKind::kSpin},
    {"Cúspides Rx1", "CuspRx1SF", "Fuente pos.", "Tamaño de la posición de la cúspide",
     TConfigKind::kSpin},
    {"Cúspides Rx1", "PosCuspRx1", "Pos. %", "Radio de la posición de las cúspides",
     TConfigKind::kSpin},
    {"Cúspides Rx1", "ViewPosCuspRx1", "Pos.", "Ver pos.cúspides", TConfigKind::kCheck},
    {"Cúspides Rx1", "ViewOGCuspRx1", "SG", "Ver solo signo cúspide", TConfigKind::kCheck},
    {"Cúspides Rx1", "ViewCircleRx1", "Círculo inicio", "", TConfigKind::kCheck},
    {"Cúspides Rx1", "ViewPosCuspNat", "Cúspides", "Dibujar las cúspides de Rx1",
     TConfigKind::kCheck},
    {"Cúspides Rx1", "ViewEjesNat", "Ejes", "Dibujar los ejes de Rx1", TConfigKind::kCheck},
    {"Cúspides Rx2", "CuspRx2Ini", "Inicio linea cúsp.", "", TConfigKind::kSpin},
    {"Cúspides Rx2", "CuspRx2End", "Final linea cúsp.", "", TConfigKind::kSpin},
    {"Cúspides Rx2", "IdCuspRx2SF", "Fuente ID", "Tamaño del número de casa", TConfigKind::kSpin},
    {"Cúspides Rx2", "CuspRx2SF", "Fuente pos.", "Tamaño de la posición de la cúspide",
     TConfigKind::kSpin},
    {"Cúspides Rx2", "PosCuspRx2", "Pos. %", "Radio de la posición de las cúspides",
     TConfigKind::kSpin},
    {"Cúspides Rx2", "ViewPosCuspRx2", "Pos.", "Ver pos.cúspides", TConfigKind::kCheck},
    {"Cúspides Rx2", "ViewOGCuspRx2", "SG", "Ver solo signo cúspide", TConfigKind::kCheck},
    {"Cúspides Rx2", "ViewCircleRx2", "Círculo inicio", "", TConfigKind::kCheck},
    {"Cúspides Rx2", "ViewPosCuspDin", "Cúspides", "Dibujar las cúspides de Rx2",
     TConfigKind::kCheck},
    {"Cúspides Rx2", "ViewEjesDin", "Ejes", "Dibujar los ejes de Rx2", TConfigKind::kCheck},
    {"Anillos y colores", "ViewCuspRom", "Id.Cas.Rom.", "Números de casa romanos",
     TConfigKind::kCheck},
    {"Anillos y colores", "ViewDeca", "Decanatos", "", TConfigKind::kCheck},
    {"Anillos y colores", "ViewDodeca", "Dodec.", "Dodecatemorias", TConfigKind::kCheck},
    {"Anillos y colores", "ViewGrados", "Grados", "Escala de grados", TConfigKind::kCheck},
    {"Anillos y colores", "FillAreas", "Colores", "Rellenar los sectores con color",
     TConfigKind::kCheck},
    {"Anillos y colores", "ViewBackColor", "Fondo", "Fondo gris claro", TConfigKind::kCheck},
    {"Anillos y colores", "TipViewColor", "Colores", "", TConfigKind::kRadio},
    {"Anillos y colores", "EsquemaColor", "Esquema Colores", "", TConfigKind::kCombo},
    {"Anillos y colores", "IdHorizonte", "Horizonte", "Referencia a la izquierda de la rueda",
     TConfigKind::kCombo},
    {"Colores de signos", "ColorS0", "Aries", "", TConfigKind::kColour},
    {"Colores de signos", "ColorS1", "Tauro", "", TConfigKind::kColour},
    {"Colores de signos", "ColorS2", "Géminis", "", TConfigKind::kColour},
    {"Colores de signos", "ColorS3", "Cáncer", "", TConfigKind::kColour},
    {"Colores de signos", "ColorS4", "Leo", "", TConfigKind::kColour},
    {"Colores de signos", "ColorS5", "Virgo", "", TConfigKind::kColour},
    {"Colores de signos", "ColorS6", "Libra", "", TConfigKind::kColour},
    {"Colores de signos", "ColorS7", "Escorpio", "", TConfigKind::kColour},
    {"Colores de signos", "ColorS8", "Sagitario", "", TConfigKind::kColour},
    {"Colores de signos", "ColorS9", "Capricornio", "", TConfigKind::kColour},
    {"Colores de signos", "ColorS10", "Acuario", "", TConfigKind::kColour},
    {"Colores de signos", "ColorS11", "Piscis", "", TConfigKind::kColour},
    {"Ser humano", "GlifoSERSF", "Ser Hum.", "Tamaño del glifo", TConfigKind::kSpin},
    {"Ser humano", "ViewSerHumano", "Glifo Ser Humano", "", TConfigKind::kCheck},
    {"Textos", "ViewRetro", "Ind. Retrog.", "Marcar los retrógrados con \"r\"",
     TConfigKind::kCheck},
    {"Textos", "ViewPos", "Posiciones", "Listas de posiciones", TConfigKind::kCheck},
    {"Textos", "ViewPosRx", "Pos.Rx", "Grados y minutos junto a los glifos", TConfigKind::kCheck},
    {"Textos", "ViewDescItems", "Desc. Ítems", "Descripción de los items", TConfigKind::kCheck},
    {"Textos", "ViewNameRx1", "Rx1 Nomb.", "", TConfigKind::kCheck},
    {"Textos", "NacLoc", "Rx1 Loc.", "", TConfigKind::kCheck},
    {"Textos", "NacGMT", "Rx1 GMT", "", TConfigKind::kCheck},
    {"Textos", "LugNac", "Rx1 L.Geo", "", TConfigKind::kCheck},
    {"Textos", "ViewEvento", "Rx2 Nomb.", "", TConfigKind::kCheck},
    {"Textos", "ViewTraLoc", "Rx2 Loc.", "", TConfigKind::kCheck},
    {"Textos", "ViewTraGMT", "Rx2 GMT", "", TConfigKind::kCheck},
    {"Textos", "LugDin", "Rx2 L.Geo", "", TConfigKind::kCheck},
    {"Textos", "ViewEdad", "Edad", "Diferencia de edad en la cabecera de Rx2", TConfigKind::kCheck},
}};

// The aspect line radii and glyph, in their own group.
inline constexpr std::array<TConfigEntry, 10> kAspectConfig{{
    {"Aspectos", "PosAspNat1", "Rx. 1 inicio %", "", TConfigKind::kSpin},
    {"Aspectos", "PosAspNat2", "Rx. 1 final %", "", TConfigKind::kSpin},
    {"Aspectos", "PosAspDin1", "Rx. 2 inicio %", "", TConfigKind::kSpin},
    {"Aspectos", "PosAspDin2", "Rx. 2 final %", "", TConfigKind::kSpin},
    {"Aspectos", "PosAspNatDin1", "Rx.1 / 2 inicio %", "", TConfigKind::kSpin},
    {"Aspectos", "PosAspNatDin2", "Rx.1 / 2 final %", "", TConfigKind::kSpin},
    {"Aspectos", "PosAspDinNat1", "Rx. 2 / 1 inicio %", "", TConfigKind::kSpin},
    {"Aspectos", "PosAspDinNat2", "Rx. 2 / 1 final %", "", TConfigKind::kSpin},
    {"Aspectos", "ViewIconAsp", "Glifo", "Glifo del aspecto en medio de la línea",
     TConfigKind::kCheck},
    {"Aspectos", "FontSizeGlifo", "Tamaño glifo", "", TConfigKind::kSpin},
}};

}  // namespace morvelt
