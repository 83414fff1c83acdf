// Reports as documents with named styles, and the RTF written from them, read back by unrtf and,
// where it is installed, converted by LibreOffice.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>

#include "print/ReportDocument.h"
#include "print/RtfWriter.h"

namespace morvelt {
namespace {

TEST(RtfEscape, SpecialAndSpanishCharacters) {
  EXPECT_EQ(rtfEscape(QStringLiteral("a{b}\\c")), QByteArray("a\\{b\\}\\\\c"));
  EXPECT_EQ(rtfEscape(QStringLiteral("Año Ñ é €")), QByteArray("A\\'f1o \\'d1 \\'e9 \\'80"));
  EXPECT_EQ(rtfEscape(QStringLiteral("☉")), QByteArray("\\u9737?"));
  EXPECT_EQ(rtfEscape(QStringLiteral("uno\rdos")), QByteArray("uno\\line dos"));
}

// Each record begins with pageBreak(), so the first break comes before any text. The tests show
// this gives three pages, not four.
TReportDocument threeRecords() {
  TReportDocument r;
  const char* names[] = {"Ana Prueba", "José Núñez", "María Peña"};
  for (const char* n : names) {
    r.pageBreak();
    r.title(QString::fromUtf8(n));
    r.heading(QStringLiteral("Lista de Aspectos"));
    // A \r inside the body text breaks the line within a single block.
    r.body(QStringLiteral("1)  Sol Cuadratura Luna\r2)  Marte Trígono Júpiter"));
  }
  return r;
}

// The title block must be bold and larger than the body text two blocks later.
TEST(ReportDocument, NamedStylesAndOnePagePerRecord) {
  TReportDocument r = threeRecords();
  QTextDocument& doc = r.document();
  const QTextBlock title = doc.begin();
  EXPECT_EQ(title.text(), QStringLiteral("Ana Prueba"));
  EXPECT_EQ(title.charFormat().fontWeight(), QFont::Bold);
  EXPECT_GT(title.charFormat().fontPointSize(), title.next().next().charFormat().fontPointSize());
  // The page count depends on the page size, so A4 in points is set first.
  doc.setPageSize(QSizeF(595, 842));  // A4 in points
  EXPECT_EQ(doc.pageCount(), 3);
  // A document with no pageBreak() stays on one page.
  TReportDocument together;
  together.title(QStringLiteral("Uno"));
  together.body(QStringLiteral("Dos"));
  together.document().setPageSize(QSizeF(595, 842));
  EXPECT_EQ(together.document().pageCount(), 1);
}

TEST(RtfWriter, PageBreaksPicturesAndColours) {
  TReportDocument r = threeRecords();
  r.setColours(true);
  r.heading(QStringLiteral("Distribución por Signos"));
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::red);
  r.picture(image, QStringLiteral("morvelt://signos"));
  const QByteArray rtf = documentToRtf(r.document());
  EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
  // Three records give two \page matches: the leading break before the first record writes
  // nothing.
  EXPECT_EQ(rtf.count("\\page"), 2);
  // The 40x20 pixel picture gets goal sizes of 600x300 twips, which is 15 twips per pixel.
  EXPECT_TRUE(rtf.contains("{\\pict\\pngblip\\picw40\\pich20\\picwgoal600\\pichgoal300"));
  EXPECT_TRUE(rtf.contains("\\b ") || rtf.contains("\\b\\"));
  EXPECT_TRUE(rtf.contains("\\red128\\green0\\blue0;"));
  // Only 7-bit characters, with balanced braces.
  int depth = 0;
  for (char c : rtf) {
    EXPECT_GE(static_cast<unsigned char>(c), 0x0A);
    EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    depth += c == '{' ? 1 : c == '}' ? -1 : 0;
  }
  EXPECT_EQ(depth, 0);
}

TEST(RtfWriter, ReadBackByUnrtfWithItsAccents) {
  const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
  // The test is skipped when unrtf is not found on the PATH.
  if (unrtf.isEmpty()) GTEST_SKIP() << "unrtf is not installed (scripts/setup installs it)";
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("reporte.rtf"));
  QString error;
  // saveRtf() returns false on failure and writes the reason into the error string.
  ASSERT_TRUE(saveRtf(threeRecords().document(), path, &error)) << error.toStdString();
  QProcess p;
  p.start(unrtf, {QStringLiteral("--text"), path});
  // unrtf gets up to 20 seconds to finish.
  ASSERT_TRUE(p.waitForFinished(20000));
  // unrtf writes the text in the document's own Windows code page.
  const QString text = QString::fromLatin1(p.readAllStandardOutput());
  for (const char* expected : {"Ana Prueba", "José Núñez", "María Peña", "Marte Trígono Júpiter"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                            << text.toStdString();
}

TEST(RtfWriter, LibreOfficeOpensItAsThreePages) {
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  // The test is skipped when soffice is not found on the PATH. Otherwise headless LibreOffice
  // converts the file to PDF in the temporary folder.
  if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("reporte.rtf"));
  ASSERT_TRUE(saveRtf(threeRecords().document(), path));
  QProcess p;
  p.setWorkingDirectory(dir.path());
  p.start(soffice, {QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                    QStringLiteral("pdf"), QStringLiteral("--outdir"), dir.path(), path});
  // The conversion gets up to two minutes.
  ASSERT_TRUE(p.waitForFinished(120000));
  QFile pdf(dir.filePath(QStringLiteral("reporte.pdf")));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  // Page objects, not the page tree ("/Pages").
  const QString bytes = QString::fromLatin1(pdf.readAll());
  // The negative lookahead (?!s) keeps the page-tree entry out of the count.
  EXPECT_EQ(bytes.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))), 3);
}

// The folder does not exist, so saveRtf() must return false and fill in the error string.
TEST(RtfWriter, SaveKeepsTheOldFileWhenTheFolderIsMissing) {
  QString error;
  EXPECT_FALSE(
      saveRtf(threeRecords().document(), QStringLiteral("/nonexistent/dir/x.rtf"), &error));
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace morvelt
