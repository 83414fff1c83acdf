#pragma once
// What every printed page carries besides its content: the header with the module, its version
// and the page numbers, the maker's name at the right, and the footer naming the user.

#include <QString>

namespace morvelt {

// Output kinds of the preview window.
enum TPrintKind : int {
  kPrintLudrixMes = 1,
  kPrintLudrixDet = 2,
  kPrintNocturel = 3,
  kPrintLudrixBio = 4,
  kPrintWheel = 5,
  kPrintDiagram = 6,
  kPrintLudrixPP = 7,
  kPrintReport = 8,
};

inline constexpr const char* kPreviewCaption = "Morvelt impresión preliminar";
inline constexpr const char* kMakerName = "Morvelt";
inline constexpr const char* kProgramVersion = "0.1";

// Margins of every page, in millimetres.
inline constexpr double kMarginLeftMm = 10;
inline constexpr double kMarginRightMm = 10;
inline constexpr double kMarginTopMm = 20;
inline constexpr double kMarginBottomMm = 11;

// "Kestrane", "Ludrix" or "Nocturel": the module a kind comes from.
QString printModule(int kind);
// Mirror margins for the Ludrix month and weighted-points reports.
bool printMirrorMargins(int kind);
// Whether the header carries page numbers: not for the biorhythms and the wheel, nor when the
// report asks to hide them ("Ocultar #").
bool printPageNumbers(int kind, bool hideNumbers);

// "%s %s" (module, version), then "%s   -   pág. %d de %d" when pages are numbered.
QString pageHeader(int kind, bool hideNumbers, int page, int pageCount);
// "Generado por %s %s." with the user's first name and surname, then " " + AboutUser + ".".
QString pageFooter(const QString& firstName, const QString& surname, const QString& aboutUser);

// A zoom typed into the box: "Ancho de página" and "Página completa" are fits (returned as -1
// and -2), anything else a percentage with an optional trailing "%". Nothing for text that is no
// number or lies outside 10..500.
struct TZoomChoice {
  bool ok = false;
  int percent = 100;  // -1 page width, -2 whole page
};
TZoomChoice parseZoom(const QString& text);
inline constexpr const char* kZoomError = "Please enter number from 10 to 500";
inline constexpr const char* kZoomErrorCaption = "Scale";

}  // namespace morvelt
