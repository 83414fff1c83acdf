// The preview window: pages, navigation, zoom, orientation, and printing to a PDF file.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "common/RecordedMessages.h"
#include "core/Settings.h"
#include "print/PageDecor.h"
#include "print/ReportDocument.h"
#include "print/ui/FormPreview.h"

namespace morvelt {
namespace {

TReportDocument threeRecords() {
  TReportDocument r;
  for (const char* n : {"Ana Prueba", "José Núñez", "María Peña"}) {
    r.pageBreak();
    r.title(QString::fromUtf8(n));
    r.body(QStringLiteral("1)  Sol Cuadratura Luna"));
  }
  return r;
}

TEST(Preview, OnePagePerRecordAndTheirLabel) {
  TRecordedMessages messages;
  TFormPreview preview(messages);
  EXPECT_EQ(preview.windowTitle(), QStringLiteral("Morvelt impresión preliminar"));
  TReportDocument empty;
  EXPECT_FALSE(preview.prepareDocument(kPrintReport, empty.document(), QStringLiteral("x")));
  ASSERT_TRUE(preview.prepareDocument(kPrintReport, threeRecords().document(),
                                      QStringLiteral("Lista Aspectos 001")));
  EXPECT_EQ(preview.pageCount(), 3);
  EXPECT_EQ(preview.pageLabel(), QStringLiteral("1 de 3"));
  preview.setLandscape(true);
  EXPECT_TRUE(preview.landscape());
  EXPECT_EQ(preview.pageCount(), 3);
}

TEST(Preview, UsuarioKeepsTheFootersNameInTheSettings) {
  TRecordedMessages messages;
  TFormPreview preview(messages);
  TSettingsData data;
  data.AboutUser = "Astróloga";
  preview.setUserSettings(&data);
  EXPECT_EQ(preview.user().aboutUser, QStringLiteral("Astróloga"));
  preview.editUser([](TPreviewUser& u) {
    u.firstName = QStringLiteral("Ana");
    u.surname = QStringLiteral("Núñez");
    return true;
  });
  EXPECT_EQ(data.UserFirstName, "Ana");
  EXPECT_EQ(data.UserSurname, "Núñez");
  EXPECT_EQ(data.AboutUser, "Astróloga");
  EXPECT_EQ(pageFooter(preview.user().firstName, preview.user().surname, preview.user().aboutUser),
            QStringLiteral("Generado por Ana Núñez. Astróloga."));
  // Cancelled: nothing changes.
  preview.editUser([](TPreviewUser& u) {
    u.firstName = QStringLiteral("Otro");
    return false;
  });
  EXPECT_EQ(data.UserFirstName, "Ana");
}

// Typed into the box as a user does (the box has the focus and passes keys to its line edit):
// Enter applies the zoom and never opens the printer dialog; "5" stays 5 and meets the range
// check; 100 % is the page at its real size on the screen.
TEST(Preview, ZoomBoxAcceptsTenToFiveHundred) {
  TRecordedMessages messages;
  TFormPreview preview(messages);
  ASSERT_TRUE(
      preview.prepareDocument(kPrintReport, threeRecords().document(), QStringLiteral("x")));
  preview.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
  QComboBox* box = preview.zoomBox();
  box->setFocus();
  auto type = [&](const QString& text) {
    box->lineEdit()->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  };
  // Pixels of one printed inch at the preview's zoom, against the screen's real inch.
  const QScreen* screen = preview.screen();
  auto pixelsPerPrintedInch = [&] {
    return preview.preview()->zoomFactor() * preview.preview()->logicalDpiY();
  };
  type(QStringLiteral("100%"));
  EXPECT_TRUE(preview.isVisible());  // no printer dialog took the Enter and closed it
  EXPECT_NEAR(pixelsPerPrintedInch(), screen->physicalDotsPerInchY(), 1e-6);
  type(QStringLiteral("300%"));
  EXPECT_NEAR(pixelsPerPrintedInch(), 3 * screen->physicalDotsPerInchY(), 1e-6);
  EXPECT_TRUE(messages.shown.empty());
  type(QStringLiteral("5"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("Please enter number from 10 to 500"), std::string::npos);
  EXPECT_NEAR(pixelsPerPrintedInch(), 3 * screen->physicalDotsPerInchY(), 1e-6);
}

TEST(Preview, PrintsAReportAndAPictureToPdf) {
  TRecordedMessages messages;
  TFormPreview preview(messages);
  preview.setUser({QStringLiteral("Ana"), QStringLiteral("Núñez"), QString()});
  QTemporaryDir dir;
  ASSERT_TRUE(
      preview.prepareDocument(kPrintReport, threeRecords().document(), QStringLiteral("x")));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(QStringLiteral("r.pdf")));
  preview.printTo(printer);
  QFile pdf(dir.filePath(QStringLiteral("r.pdf")));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_GT(pdf.size(), 1000);
  bool painted = false;
  ASSERT_TRUE(preview.preparePicture(
      kPrintWheel,
      [&](QPainter& p, const QRect& r) {
        painted = true;
        p.drawEllipse(r);
      },
      QStringLiteral("Radix")));
  EXPECT_EQ(preview.pageCount(), 1);
  EXPECT_TRUE(painted);
}

}  // namespace
}  // namespace morvelt
