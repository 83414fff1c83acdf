/*
 * Shows one quotation from TQuoteChooser in a tool window that stays on top. The chooser moves on
 * at construction, on "Cargar frase", on every option toggle and in showFromMain; showCurrent then
 * writes the current entry through quoteText and quoteAuthorLine. "Mostrar al inicio" writes
 * ShowPallisk straight into the shared settings, and "Orden secuencial" switches the chooser
 * between sequential and random order.
 */
#include "text/ui/FormPallisk.h"

#include <QCheckBox>
#include <QDate>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "common/ui/ScreenPlace.h"
#include "core/Settings.h"

namespace morvelt {

TFormPallisk::TFormPallisk(TSettings& settings, std::uint32_t seed, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), settings_(settings), chooser_(seed) {
  setObjectName(QStringLiteral("FormPallisk"));
  setWindowTitle(
      QStringLiteral("%1. %2, %3.")
          .arg(QString::fromLatin1(kName), QStringLiteral("Versión " MORVELT_VERSION),
               // The interface is Spanish whatever the machine's language.
               QLocale(QLocale::Spanish, QLocale::Spain)
                   .toString(QDate::currentDate(), QStringLiteral("dddd, d 'de' MMMM 'de' yyyy"))));
  auto* col = new QVBoxLayout(this);
  quote_ = new QLabel(this);
  quote_->setWordWrap(true);
  quote_->setAlignment(Qt::AlignCenter);
  quote_->setMinimumSize(460, 150);
  QFont big = quote_->font();
  big.setPointSize(16);
  quote_->setFont(big);
  quote_->setStyleSheet(QStringLiteral("color: navy;"));
  col->addWidget(quote_, 1);
  author_ = new QLabel(this);
  author_->setAlignment(Qt::AlignRight);
  col->addWidget(author_);

  auto* options = new QHBoxLayout;
  showAtStart_ = new QCheckBox(QStringLiteral("Mostrar al inicio"), this);
  // Ticked only when the setting is exactly 1.
  showAtStart_->setChecked(settings_.apps.ShowPallisk == 1);
  sequential_ = new QCheckBox(QStringLiteral("Orden secuencial"), this);
  showNumber_ = new QCheckBox(QStringLiteral("Ver no. frase"), this);
  for (QCheckBox* c : {showAtStart_, sequential_, showNumber_}) options->addWidget(c);
  options->addStretch(1);
  load_ = new QPushButton(QStringLiteral("Cargar frase"), this);
  ok_ = new QPushButton(QStringLiteral("De acuerdo"), this);
  options->addWidget(load_);
  options->addWidget(ok_);
  col->addLayout(options);

  connect(showAtStart_, &QCheckBox::toggled, this,
          [this](bool on) { settings_.apps.ShowPallisk = on ? 1 : 0; });
  connect(sequential_, &QCheckBox::toggled, this, [this](bool on) {
    chooser_.setSequential(on);
    nextQuote();
  });
  // Toggling the entry number also moves on to the next quotation, rather than redrawing the
  // current one.
  connect(showNumber_, &QCheckBox::toggled, this, [this] { nextQuote(); });
  connect(load_, &QPushButton::clicked, this, [this] { nextQuote(); });
  // Only hides; the chooser's position survives for the next showFromMain.
  connect(ok_, &QPushButton::clicked, this, &QWidget::hide);
  nextQuote();
  resize(560, 260);
}

void TFormPallisk::nextQuote() {
  chooser_.next();
  showCurrent();
}

void TFormPallisk::showCurrent() {
  const int i = chooser_.current();
  quote_->setText(QString::fromStdString(quoteText(i, showNumber_->isChecked())));
  author_->setText(QString::fromStdString(quoteAuthorLine(i)));
}

void TFormPallisk::showFromMain() {
  nextQuote();
  // Centres on the available area of the window's screen, or of the primary screen when it has
  // none. Example: area (0,0, 1920x1040) and a 560x260 window give center (959, 519), so the
  // window goes to (679, 389).
  if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
    const QRect area = s->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  bringForward(this);
}

}  // namespace morvelt
