#pragma once
// Pages of a printed document as the preview shows them and a PDF file holds them: A4 with the
// program's margins, the document laid out on the printable area, and on every page the header
// and the footer.

#include <QPageLayout>
#include <QRect>
#include <QString>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

namespace morvelt {

// The footer's user: first name, surname and the line about the user.
struct TPageUser {
  QString firstName;
  QString surname;
  QString aboutUser;
};

// What the header and the footer say besides the page number.
struct TPageDecor {
  int kind = 0;
  bool hideNumbers = false;
  TPageUser user;
};

// A4, portrait or landscape, with the margins of every printed page.
QPageLayout printPageLayout(bool landscape = false);

// Header above the top margin and footer below the bottom one of area (the printable area).
void paintPageDecor(QPainter& p, const QRect& area, const TPageDecor& decor, int page, int count);

// Lays document out on the device's printable area and paints it page by page with the decor;
// p is active on device. Returns the number of pages.
int paintDocumentPages(QPainter& p, QPagedPaintDevice& device, const QTextDocument& document,
                       const TPageDecor& decor);

// Writes document as a PDF file of the same pages, through a temporary file beside it: on
// failure the old file stays and error says why.
bool writeDocumentPdf(const QString& path, const QTextDocument& document, const TPageDecor& decor,
                      QString* error = nullptr);

}  // namespace morvelt
