/*
 * Builds the hexagram selector's tool window: a random-draw button, a list of modes, and a manual
 * panel with a number box and lower and upper trigram boxes. Every user action goes to the shared
 * THexaSelector first. syncBoxes then copies the selector's resulting pair back into the three
 * boxes, and the show callback displays it. busy_ is set while syncBoxes writes the boxes, so
 * their own change signals do not feed the selector again. enableControls leaves usable only the
 * controls that belong to the current mode.
 */
#include "moon/ui/FormTovrix.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvelt {
namespace {

// Unpacks a colour stored with red in the low byte, green in the next and blue in the third, so
// 0x0000FF gives pure red and 0xFF0000 pure blue; the top byte is ignored.
QColor colourOf(std::uint32_t c) {
  return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QComboBox* trigramBox(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  // Item index t - 1 holds trigram t, so currentIndex() + 1 is the trigram number the selector
  // takes, and syncBoxes sets the index to the number minus 1.
  for (int t = 1; t <= kTrigramCount; ++t) {
    box->addItem(QString::number(t));
    // Each trigram in its colour, with its image as the tip.
    box->setItemData(t - 1, colourOf(trigram(t).colour), Qt::BackgroundRole);
    box->setItemData(t - 1, QColor(Qt::white), Qt::ForegroundRole);
    box->setItemData(t - 1, QString::fromUtf8(trigram(t).name.data(), int(trigram(t).name.size())),
                     Qt::ToolTipRole);
  }
  return box;
}

}  // namespace

TFormTovrix::TFormTovrix(THexaSelector& selector, std::function<void()> show, QWidget* parent)
    : QWidget(parent, Qt::Tool), selector_(selector), show_(std::move(show)) {
  setObjectName(QStringLiteral("TWMainTovrix"));
  setWindowTitle(QStringLiteral("Selector TOVRIX"));
  auto* layout = new QVBoxLayout(this);
  azar_ = new QPushButton(QStringLiteral("Azar"), this);
  azar_->setObjectName(QStringLiteral("SBGetHexa"));
  azar_->setToolTip(QStringLiteral("Nuevo hexagrama al azar"));
  layout->addWidget(azar_);
  modes_ = new QListWidget(this);
  modes_->setObjectName(QStringLiteral("LBHexa"));
  for (std::string_view m : kHexaModeNames)
    modes_->addItem(QString::fromUtf8(m.data(), int(m.size())));
  // Tall enough for four rows of the first row's height, plus 6 pixels.
  modes_->setFixedHeight(modes_->sizeHintForRow(0) * 4 + 6);
  layout->addWidget(modes_);
  manual_ = new QWidget(this);
  manual_->setObjectName(QStringLiteral("PanelHexaManual"));
  auto* form = new QFormLayout(manual_);
  form->setContentsMargins(0, 0, 0, 0);
  number_ = new QComboBox(manual_);
  number_->setObjectName(QStringLiteral("CBHex"));
  for (int n = 1; n <= kHexagramCount; ++n) number_->addItem(QString::number(n));
  lower_ = trigramBox(manual_, "CBHexaInf");
  upper_ = trigramBox(manual_, "CBHexaSup");
  form->addRow(QStringLiteral("Número"), number_);
  form->addRow(QStringLiteral("Inferior"), lower_);
  form->addRow(QStringLiteral("Superior"), upper_);
  layout->addWidget(manual_);

  // The row index is cast straight to THexaMode, so the order of kHexaModeNames has to follow the
  // enum's values.
  connect(modes_, &QListWidget::currentRowChanged, this, [this](int row) { chooseMode(row); });
  connect(azar_, &QPushButton::clicked, this, [this] {
    selector_.drawRandom();
    syncBoxes();
    show_();
  });
  connect(number_, &QComboBox::currentIndexChanged, this, [this](int i) {
    // -1 means the box has no current item, so there is nothing to choose.
    if (busy_ || i < 0) return;
    selector_.chooseNumber(i + 1);
    syncBoxes();
    show_();
  });
  // Shared by both trigram boxes: whichever one changed, the selector gets both current trigrams,
  // upper first. syncBoxes then writes back the pair the selector holds, so the number box
  // follows.
  const auto trigramsChanged = [this] {
    if (busy_) return;
    selector_.chooseTrigrams(upper_->currentIndex() + 1, lower_->currentIndex() + 1);
    syncBoxes();
    show_();
  };
  connect(lower_, &QComboBox::currentIndexChanged, this, trigramsChanged);
  connect(upper_, &QComboBox::currentIndexChanged, this, trigramsChanged);
  // The list starts on the selector's stored mode. The explicit calls after it set the controls
  // and the boxes even if the row signal does not fire.
  modes_->setCurrentRow(static_cast<int>(selector_.mode()));
  enableControls();
  syncBoxes();
}

void TFormTovrix::chooseMode(int row) {
  // -1 means the list has no current row; the selector is left unchanged.
  if (row < 0) return;
  selector_.chooseMode(static_cast<THexaMode>(row));
  enableControls();
  syncBoxes();
  show_();
}

void TFormTovrix::enableControls() {
  // Azar works only in kAzar mode and the manual panel only in kManual mode; in any other mode
  // both are disabled.
  azar_->setEnabled(selector_.mode() == THexaMode::kAzar);
  manual_->setEnabled(selector_.mode() == THexaMode::kManual);
}

void TFormTovrix::syncBoxes() {
  // While busy_ is set, the handlers above return at once. Writing three boxes one after another
  // therefore never calls chooseTrigrams with a new lower trigram but the old upper one.
  busy_ = true;
  const THexagrama& h = selector_.hexagram();
  number_->setCurrentIndex(h.number - 1);
  lower_->setCurrentIndex(h.lower - 1);
  upper_->setCurrentIndex(h.upper - 1);
  busy_ = false;
}

}  // namespace morvelt
