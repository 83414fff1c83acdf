/*
 * Derives the text around each printed page from the output kind: the module name, whether margins
 * mirror, whether pages are numbered, and the header and footer strings. It also parses the zoom
 * typed into the preview's box.
 */
#include "print/PageDecor.h"

namespace morvelt {

QString printModule(int kind) {
  switch (kind) {
    case kPrintLudrixMes:
    case kPrintLudrixDet:
    case kPrintLudrixBio:
    case kPrintLudrixPP:
      return QStringLiteral("Ludrix");
    case kPrintNocturel:
      return QStringLiteral("Nocturel");
    default:
      // Every other kind, including 5, 6 and 8 and unknown values, counts as Kestrane.
      return QStringLiteral("Kestrane");
  }
}

bool printMirrorMargins(int kind) { return kind == kPrintLudrixMes || kind == kPrintLudrixPP; }

bool printPageNumbers(int kind, bool hideNumbers) {
  return kind != kPrintLudrixBio && kind != kPrintWheel && !hideNumbers;
}

QString pageHeader(int kind, bool hideNumbers, int page, int pageCount) {
  const QString module =
      QStringLiteral("%1 %2").arg(printModule(kind), QString::fromLatin1(kProgramVersion));
  if (!printPageNumbers(kind, hideNumbers)) return module;
  // For example, kind 3, page 2 of 5 gives "Nocturel 0.1   -   pág. 2 de 5".
  return QStringLiteral("%1   -   pág. %2 de %3").arg(module).arg(page).arg(pageCount);
}

QString pageFooter(const QString& firstName, const QString& surname, const QString& aboutUser) {
  // Trimmed, so a missing first name or surname leaves no stray space, and both missing leaves the
  // name empty.
  QString name = (firstName + QLatin1Char(' ') + surname).trimmed();
  // Until the user gives a name, the page names the program that made it.
  if (name.isEmpty()) name = QString::fromLatin1(kMakerName);
  QString text = QStringLiteral("Generado por %1.").arg(name);
  if (!aboutUser.trimmed().isEmpty()) text += QStringLiteral(" %1.").arg(aboutUser.trimmed());
  return text;
}

TZoomChoice parseZoom(const QString& text) {
  const QString t = text.trimmed();
  if (t == QStringLiteral("Ancho de página")) return {true, -1};
  if (t == QStringLiteral("Página completa")) return {true, -2};
  QString number = t;
  // "120 %" loses the "%" and then the space, and parses as 120. "5%" parses but lies below 10, so
  // the result is the default, with ok false.
  if (number.endsWith(QLatin1Char('%'))) number.chop(1);
  bool ok = false;
  const int v = number.trimmed().toInt(&ok);
  if (!ok || v < 10 || v > 500) return {};
  return {true, v};
}

}  // namespace morvelt
