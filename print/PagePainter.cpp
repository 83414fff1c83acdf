/*
 * Lays out and paints a QTextDocument on A4 pages with the program's margins, adding the header
 * and footer to each page. It paints either onto a given paged device or into a PDF that is
 * written atomically. writeDocumentPdf drives paintDocumentPages on a QPdfWriter held in memory
 * and writes the bytes to disk only after painting has finished.
 */
#include "print/PagePainter.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <memory>

#include "core/AtomicFile.h"
#include "print/PageDecor.h"

namespace morvelt {

QPageLayout printPageLayout(bool landscape) {
  return QPageLayout(QPageSize(QPageSize::A4),
                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(kMarginLeftMm, kMarginTopMm, kMarginRightMm, kMarginBottomMm),
                     QPageLayout::Millimeter);
}

void paintPageDecor(QPainter& p, const QRect& area, const TPageDecor& decor, int page, int count) {
  // Header above the top margin, footer below the bottom one, both in the report's body font.
  QFont f;
  f.setFamilies({QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
  f.setPointSizeF(8);
  p.setFont(f);
  p.setPen(Qt::black);
  const int line = p.fontMetrics().height();
  // With area starting at y 0, the header sits two lines above it, inside the top margin, and the
  // footer starts one line below the area's bottom.
  const QRect header(area.left(), area.top() - 2 * line, area.width(), line);
  p.drawText(header, Qt::AlignLeft | Qt::AlignVCenter,
             pageHeader(decor.kind, decor.hideNumbers, page, count));
  p.drawText(header, Qt::AlignRight | Qt::AlignVCenter, QString::fromLatin1(kMakerName));
  const QRect footer(area.left(), area.bottom() + line, area.width(), line);
  p.drawText(footer, Qt::AlignHCenter | Qt::AlignVCenter,
             pageFooter(decor.user.firstName, decor.user.surname, decor.user.aboutUser));
}

int paintDocumentPages(QPainter& p, QPagedPaintDevice& device, const QTextDocument& document,
                       const TPageDecor& decor) {
  // area keeps only the size of the printable area, with its origin at 0,0.
  const QRect page = device.pageLayout().paintRectPixels(device.logicalDpiX());
  const QRect area(0, 0, page.width(), page.height());
  // Works on a clone, so the caller's document keeps its own paint device and page size.
  std::unique_ptr<QTextDocument> doc(document.clone());
  // Laid out at the device's resolution, so the pages break where they are printed.
  doc->documentLayout()->setPaintDevice(&device);
  doc->setPageSize(area.size());
  const int count = doc->pageCount();
  for (int n = 0; n < count; ++n) {
    if (n > 0) device.newPage();
    paintPageDecor(p, area, decor, n + 1, count);
    p.save();
    // Page n is the band of the layout starting at n times the page height, moved up to y 0. With
    // a height of 3300 px, page 3 (n = 2) draws layout y 6600 to 9900.
    const QRectF clip(0, n * area.height(), area.width(), area.height());
    p.translate(0, -clip.top());
    doc->drawContents(&p, clip);
    p.restore();
  }
  return count;
}

bool writeDocumentPdf(const QString& path, const QTextDocument& document, const TPageDecor& decor,
                      QString* error) {
  // The PDF is built in memory, so a failure while painting leaves the file on disk untouched. The
  // inner scope ends the painter and the writer before the bytes are read.
  QBuffer bytes;
  bytes.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&bytes);
    pdf.setPageLayout(printPageLayout());
    // paintDocumentPages lays out at the device's logical DPI, so pages break at this resolution.
    pdf.setResolution(300);
    pdf.setCreator(QString::fromLatin1(kMakerName));
    QPainter p;
    if (!p.begin(&pdf)) {
      if (error) *error = QStringLiteral("no se pudo preparar el documento PDF");
      return false;
    }
    paintDocumentPages(p, pdf, document, decor);
    p.end();
  }
  const QByteArray& data = bytes.data();
  std::string why;
  if (writeFileAtomically(path.toStdString(), std::string_view(data.constData(), data.size()),
                          &why))
    return true;
  if (error) *error = QString::fromStdString(why);
  return false;
}

}  // namespace morvelt
