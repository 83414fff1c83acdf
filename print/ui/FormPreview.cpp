/*
 * A modal print preview around QPrintPreviewWidget whose content is either a cloned rich-text
 * document or a picture-painting callback, chosen by prepareDocument or preparePicture. The
 * preview widget renders onto the dialog's own printer by emitting paintRequested, which
 * paintPages answers by drawing the page decor and the content. The navigation buttons, zoom box,
 * orientation radios and page set-up all change the printer or the widget and then refresh the "n
 * de m" label. Callers prepare content first and then call exec(), which starts on page 1. The
 * "Usuario" dialog edits the footer's name in the settings passed through setUserSettings.
 */
#include "print/ui/FormPreview.h"

#include <QAbstractTextDocumentLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/Messages.h"
#include "core/Settings.h"
#include "print/PageDecor.h"
#include "print/PagePainter.h"

namespace morvelt {

// The printer gets the program's page layout before the preview widget is built on it, so the
// first rendering already uses that layout.
TFormPreview::TFormPreview(IMessages& messages, QWidget* parent)
    : QDialog(parent), messages_(messages), printer_(std::make_unique<QPrinter>()) {
  setObjectName(QStringLiteral("FormPreview"));
  setWindowTitle(QString::fromUtf8(kPreviewCaption));
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  printer_->setPageLayout(printPageLayout());
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  const struct {
    const char* caption;
    const char* hint;
    int which;
  } nav[] = {{"|<", "Primera página", 0},
             {"<", "Página anterior", 1},
             {">", "Página siguiente", 2},
             {">|", "Última página", 3}};
  for (const auto& n : nav) {
    auto* b = new QToolButton(this);
    b->setText(QString::fromUtf8(n.caption));
    b->setToolTip(QString::fromUtf8(n.hint));
    bar->addWidget(b);
    const int which = n.which;
    connect(b, &QToolButton::clicked, this, [this, which] {
      const int last = pageCount();
      const int cur = currentPage();
      // which 0..3 stands for first, previous, next and last; goTo clamps, so "<" on page 1 stays
      // on page 1 and ">" on the last page stays there.
      goTo(which == 0 ? 1 : which == 1 ? cur - 1 : which == 2 ? cur + 1 : last);
    });
  }
  page_ = new QLabel(this);
  page_->setMinimumWidth(70);
  bar->addWidget(page_);
  zoom_ = new QComboBox(this);
  zoom_->setEditable(true);
  zoom_->addItems({QStringLiteral("100%"), QStringLiteral("50%"), QStringLiteral("Ancho de página"),
                   QStringLiteral("Página completa")});
  // Typed texts are never added to the list, which keeps only the four fixed choices.
  zoom_->setInsertPolicy(QComboBox::NoInsert);
  // Typed "5" stays 5 (and meets the range check) instead of completing to "50%".
  zoom_->setCompleter(nullptr);
  zoom_->setMinimumWidth(140);
  bar->addWidget(zoom_);
  // Enter applies what was typed (taken here, so the box does not act on it a second time); a
  // choice from the list applies at once. The box holds the focus and hands keys to its line
  // edit directly, so the filter sits on both.
  zoom_->installEventFilter(this);
  zoom_->lineEdit()->installEventFilter(this);
  // Picking an entry applies its text at once; typed text goes through the Enter handling in
  // eventFilter instead.
  connect(zoom_, &QComboBox::currentIndexChanged, this,
          [this](int i) { applyZoom(zoom_->itemText(i)); });
  portrait_ = new QRadioButton(QStringLiteral("Vertical   "), this);
  landscapeButton_ = new QRadioButton(QStringLiteral("Horizontal"), this);
  auto* orientation = new QButtonGroup(this);
  orientation->addButton(portrait_);
  orientation->addButton(landscapeButton_);
  portrait_->setChecked(true);
  bar->addWidget(portrait_);
  bar->addWidget(landscapeButton_);
  // Only the landscape button is connected: in the exclusive group, choosing portrait unchecks
  // landscape and emits toggled(false).
  connect(landscapeButton_, &QRadioButton::toggled, this, [this](bool on) { setLandscape(on); });
  bar->addStretch(1);
  auto* print = new QPushButton(QStringLiteral("Imprimir"), this);
  auto* setup = new QPushButton(QStringLiteral("Configurar impresora"), this);
  auto* close = new QPushButton(QStringLiteral("Cerrar"), this);
  userButton_ = new QPushButton(QStringLiteral("Usuario"), this);
  userButton_->setToolTip(QStringLiteral("Nombre y apellido del pie de página"));
  // Stays off until setUserSettings supplies settings to edit.
  userButton_->setEnabled(false);
  bar->addWidget(userButton_);
  connect(userButton_, &QPushButton::clicked, this, [this] { editUser(); });
  bar->addWidget(print);
  bar->addWidget(setup);
  bar->addWidget(close);
  // Enter in the zoom box must never reach a default button and open the printer dialog.
  for (QPushButton* b : {userButton_, print, setup, close}) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  connect(print, &QPushButton::clicked, this, &TFormPreview::printClicked);
  connect(setup, &QPushButton::clicked, this, &TFormPreview::setupClicked);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  layout->addLayout(bar);
  preview_ = new QPrintPreviewWidget(printer_.get(), this);
  layout->addWidget(preview_, 1);
  connect(preview_, &QPrintPreviewWidget::paintRequested, this, &TFormPreview::paintPages);
  // After each re-render, a custom zoom is shown as a percentage of real size, for example factor
  // 1.2 with realSizeFactor 1.2 shows "100%". The text is left alone while the box has focus, so
  // it does not overwrite what the user is typing.
  connect(preview_, &QPrintPreviewWidget::previewChanged, this, [this] {
    refreshLabel();
    if (preview_->zoomMode() == QPrintPreviewWidget::CustomZoom && !zoom_->hasFocus())
      zoom_->setEditText(
          QStringLiteral("%1%").arg(qRound(preview_->zoomFactor() / realSizeFactor() * 100)));
  });
  resize(900, 700);
}

TFormPreview::~TFormPreview() = default;

// Returning true for Enter keeps the combobox and the dialog's default-button handling from seeing
// the key.
bool TFormPreview::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == zoom_ || watched == zoom_->lineEdit()) && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      applyZoom(zoom_->lineEdit()->text());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// An empty document returns false and leaves the earlier request untouched. The clone frees the
// caller's document, and clearing picture_ sends paintPages down the document path.
bool TFormPreview::prepareDocument(int kind, const QTextDocument& document, const QString& title,
                                   bool hideNumbers) {
  if (document.isEmpty()) return false;
  kind_ = kind;
  hideNumbers_ = hideNumbers;
  title_ = title;
  picture_ = nullptr;
  document_.reset(document.clone());
  // Resets to portrait and re-renders, so pageCount() below counts the new document's pages.
  setLandscape(false);
  return pageCount() > 0;
}

// A null painter is refused; otherwise this returns true without counting pages, because
// paintPages always draws the picture on one page.
bool TFormPreview::preparePicture(int kind, TPicturePainter paint, const QString& title) {
  if (!paint) return false;
  kind_ = kind;
  hideNumbers_ = false;
  title_ = title;
  document_.reset();
  picture_ = std::move(paint);
  setLandscape(false);
  return true;
}

// Each showing starts on the first page, whatever page an earlier showing ended on.
int TFormPreview::exec() {
  goTo(1);
  return QDialog::exec();
}

void TFormPreview::setLandscape(bool on) {
  {
    // Blocks toggled so that checking the radio from code does not call setLandscape again.
    const QSignalBlocker block(landscapeButton_);
    (on ? landscapeButton_ : portrait_)->setChecked(true);
  }
  printer_->setPageOrientation(on ? QPageLayout::Landscape : QPageLayout::Portrait);
  preview_->updatePreview();
  refreshLabel();
}

bool TFormPreview::landscape() const {
  return printer_->pageLayout().orientation() == QPageLayout::Landscape;
}

int TFormPreview::pageCount() const { return preview_->pageCount(); }
int TFormPreview::currentPage() const { return preview_->currentPage(); }
QString TFormPreview::pageLabel() const { return page_->text(); }

// With no pages nothing happens; otherwise the page is clamped to 1..pageCount.
void TFormPreview::goTo(int page) {
  if (pageCount() == 0) return;
  preview_->setCurrentPage(std::clamp(page, 1, pageCount()));
  refreshLabel();
}

void TFormPreview::refreshLabel() {
  page_->setText(QStringLiteral("%1 de %2").arg(currentPage()).arg(pageCount()));
}

// A percent of -1 fits the page width and -2 the whole page. Any other value is scaled by
// realSizeFactor, for example 50 with a factor of 1.1 gives zoom 0.55, and the box text is
// rewritten as "50%". A parse error shows the message and keeps the current zoom.
bool TFormPreview::applyZoom(const QString& text) {
  const TZoomChoice z = parseZoom(text);
  if (!z.ok) {
    messages_.error(std::string(kZoomErrorCaption) + ": " + kZoomError);
    return false;
  }
  if (z.percent == -1) {
    preview_->fitToWidth();
  } else if (z.percent == -2) {
    preview_->fitInView();
  } else {
    preview_->setZoomMode(QPrintPreviewWidget::CustomZoom);
    preview_->setZoomFactor(z.percent / 100.0 * realSizeFactor());
    zoom_->setEditText(QStringLiteral("%1%").arg(z.percent));
  }
  return true;
}

double TFormPreview::realSizeFactor() const {
  // The preview draws a printed inch on logicalDpi pixels at zoom 1; a real inch of the screen
  // is physicalDpi pixels.
  const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  // Without a screen, or with a non-positive dpi, the factor is 1.0. For example physical 110 over
  // logical 96 gives about 1.146.
  if (!s || s->logicalDotsPerInchY() <= 0 || s->physicalDotsPerInchY() <= 0) return 1.0;
  return s->physicalDotsPerInchY() / s->logicalDotsPerInchY();
}

TPageDecor TFormPreview::decor() const { return {kind_, hideNumbers_, user_}; }

void TFormPreview::paintPages(QPrinter* printer) {
  QPainter p(printer);
  // The area keeps the printable rectangle's size in printer pixels but sits at 0,0, the painter's
  // origin.
  const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
  const QRect area(0, 0, page.width(), page.height());
  if (picture_) {
    // The picture fills the page's width, 75 % of it in portrait and 85 % in landscape.
    paintPageDecor(p, area, decor(), 1, 1);
    const double share = landscape() ? 0.85 : 0.75;
    // The picture is a square whose side is a share of the shorter page side. For example, on a
    // 2000x2800 portrait area the side is 1500, placed at x 250 and y 433: centred across, with a
    // third of the spare height above.
    const int side = static_cast<int>(std::min(area.width(), area.height()) * share);
    picture_(p, QRect((area.width() - side) / 2, (area.height() - side) / 3, side, side));
    return;
  }
  // With neither a picture nor a document the page stays blank.
  if (!document_) return;
  paintDocumentPages(p, *printer, *document_, decor());
}

void TFormPreview::printTo(QPrinter& printer) {
  // The caller's printer takes the preview's layout, orientation and margins included, so the
  // output matches the preview.
  printer.setPageLayout(printer_->pageLayout());
  // Kind 5 gets a fixed job name; every other kind gets "Morvelt - " followed by the title.
  printer.setDocName(kind_ == 5 ? QStringLiteral("Impresión Radix")
                                : QStringLiteral("Morvelt - ") + title_);
  paintPages(&printer);
}

void TFormPreview::printClicked() {
  // The platform's printer dialog also offers printing to a PDF file.
  QPrintDialog dialog(printer_.get(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  printTo(*printer_);
  // A finished print closes the preview as accepted; cancelling the printer dialog leaves it open.
  accept();
}

void TFormPreview::setupClicked() {
  QPageSetupDialog dialog(printer_.get(), this);
  // Only an accepted set-up re-renders, because the layout may have changed.
  if (dialog.exec() == QDialog::Accepted) preview_->updatePreview();
}

TPreviewUser previewUserOf(const TSettingsData& d) {
  return {QString::fromStdString(d.UserFirstName), QString::fromStdString(d.UserSurname),
          QString::fromStdString(d.AboutUser)};
}

// A null pointer turns the button off but keeps the current user_ for the footer.
void TFormPreview::setUserSettings(TSettingsData* data) {
  userSettings_ = data;
  userButton_->setEnabled(data != nullptr);
  if (data) user_ = previewUserOf(*data);
}

// Starts from the values in the settings, not from user_. The answer hook replaces the dialog, and
// only the dialog path trims the fields. If the edit is rejected, nothing changes; if it is
// accepted, the settings, user_ and the footer are all updated.
void TFormPreview::editUser(const TUserAnswer& answer) {
  if (!userSettings_) return;
  TPreviewUser user = previewUserOf(*userSettings_);
  bool accepted = false;
  if (answer) {
    accepted = answer(user);
  } else {
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Usuario"));
    auto* form = new QFormLayout(&dialog);
    auto* first = new QLineEdit(user.firstName, &dialog);
    auto* surname = new QLineEdit(user.surname, &dialog);
    auto* about = new QLineEdit(user.aboutUser, &dialog);
    form->addRow(QStringLiteral("Nombre"), first);
    form->addRow(QStringLiteral("Apellido"), surname);
    form->addRow(QStringLiteral("Acerca del usuario"), about);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("De acuerdo"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    accepted = dialog.exec() == QDialog::Accepted;
    // Filled even on Cancel, but unused then because of the check below.
    user = {first->text().trimmed(), surname->text().trimmed(), about->text().trimmed()};
  }
  if (!accepted) return;
  userSettings_->UserFirstName = user.firstName.toStdString();
  userSettings_->UserSurname = user.surname.toStdString();
  userSettings_->AboutUser = user.aboutUser.toStdString();
  user_ = user;
  preview_->updatePreview();
}

}  // namespace morvelt
