/*
 * Builds report options, generates reports into a shared document and copies, prints or saves that
 * document. Each report index has one page of check boxes or fields in a stacked widget.
 * `options()` reads every check box back by its caption, so a caption used here must match the
 * string looked up there. The editor displays `report_`'s own document, so what `generate` writes
 * and what the user edits is the same text that copy, print and RTF use. Print, the RTF file
 * dialog and the user editor are callbacks that can be replaced, and the file dialog has a
 * default.
 */
#include "analysis/ui/FormReportes.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "analysis/Kestrane.h"
#include "analysis/ui/UiText.h"
#include "core/AppState.h"
#include "print/RtfWriter.h"
#include "text/DMTerms.h"

namespace morvelt {
namespace {

// Fenwary's whole day numbers count from 30 December 1899.
const QDate kDayZero(1899, 12, 30);
// Day 0 is 30 December 1899, so day 2 is 1 January 1900, and earlier dates give negative numbers.
QDate dateOfDay(std::int32_t day) { return kDayZero.addDays(day); }
std::int32_t dayOfDate(const QDate& date) { return std::int32_t(kDayZero.daysTo(date)); }

}  // namespace

TFormReportes::TFormReportes(TAppState& app, const TKestraneState& state, TDM_Terms& terms,
                             QWidget* parent)
    : QWidget(parent), app_(app), state_(state), terms_(terms) {
  setObjectName(QStringLiteral("FormReportes"));
  // This default dialog opens in the documents folder and adds ".rtf" when the name lacks it. It
  // returns the first selected file, or an empty string on cancel, and `setFileChooser` can
  // replace it.
  chooser_ = [this] {
    QFileDialog d(this, QStringLiteral("Crear archivo RTF"),
                  QString::fromStdString(app_.folders.documentsDir),
                  QStringLiteral("Archivos RTF (*.rtf)"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setDefaultSuffix(QStringLiteral("rtf"));
    return d.exec() == QDialog::Accepted ? d.selectedFiles().value(0) : QString();
  };
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  choice_ = new QComboBox(this);
  choice_->setObjectName(QStringLiteral("CBReports"));
  for (int k = 0; k < kReportCount; ++k) choice_->addItem(qs(reportName(k)));
  layout->addWidget(choice_);
  // Every check box, common or page-specific, goes into `options_` in creation order; `option()`
  // searches that list by caption.
  auto check = [this](const QString& caption, bool on, QWidget* parent) {
    auto* c = new QCheckBox(caption, parent);
    c->setChecked(on);
    options_.push_back(c);
    return c;
  };
  auto* common = new QGridLayout;
  common->addWidget(check(QStringLiteral("Mostrar INFO de plantilla"), false, this), 0, 0);
  common->addWidget(check(QStringLiteral("Salto de página x Reg."), true, this), 0, 1);
  common->addWidget(check(QStringLiteral("Colores"), false, this), 1, 0);
  common->addWidget(check(QStringLiteral("Ocultar #"), false, this), 1, 1);
  layout->addLayout(common);

  // One option page per report; reports without options show an empty page.
  pages_ = new QStackedWidget(this);
  for (int k = 0; k < kReportCount; ++k) {
    auto* page = new QWidget(pages_);
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    if (k == 4) {
      v->addWidget(check(QStringLiteral("Descripción aspecto"), true, page));
      v->addWidget(check(QStringLiteral("Detalles aspecto"), true, page));
    } else if (k == 7) {
      auto* row = new QHBoxLayout;
      // All five start checked except "Orbe máximo" and "Gráfico".
      for (const char* c : {"Orbe", "Orbe máximo", "Fuerza", "PP (peso ponderado)", "Gráfico"}) {
        const std::string_view name(c);
        row->addWidget(
            check(QString::fromUtf8(c), name != "Orbe máximo" && name != "Gráfico", page));
      }
      v->addLayout(row);
    } else if (k == 5) {
      auto* grid = new QGridLayout;
      const std::pair<const char*, bool> boxes[] = {{"Gráfico tendencias", true},
                                                    {"Todos los contactos", false},
                                                    {"Detalle contactos día", true},
                                                    {"Solo fechas pico", false},
                                                    {"Contactos pico (> 50%)", false}};
      // Three to a row: i = 3 lands at row 1, column 0, and i = 4 at row 1, column 1.
      for (int i = 0; i < 5; ++i)
        grid->addWidget(check(QString::fromUtf8(boxes[i].first), boxes[i].second, page), i / 3,
                        i % 3);
      v->addLayout(grid);
    } else if (k == 6) {
      auto* row = new QHBoxLayout;
      auto date = [page](const char* name) {
        auto* d = new QDateEdit(page);
        d->setObjectName(QString::fromLatin1(name));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        return d;
      };
      // `from_` and `to_` only exist once the page for k == 6 is built. The `dateChanged`
      // connections further down depend on that.
      from_ = date("DTDesde");
      to_ = date("DTHasta");
      const QDate today = QDate::currentDate();
      // These defaults are set before the `dateChanged` connections exist, so they do not count as
      // a user edit.
      from_->setDate(QDate(today.year(), 1, 1));
      to_->setDate(QDate(today.year(), 12, 31));
      top_ = new QSpinBox(page);
      top_->setObjectName(QStringLiteral("SEMaxContactosDia"));
      top_->setRange(1, 100);
      top_->setValue(5);
      row->addWidget(from_);
      row->addWidget(to_);
      row->addWidget(new QLabel(QStringLiteral("Primeros aspectos:"), page));
      row->addWidget(top_);
      row->addStretch(1);
      v->addLayout(row);
    }
    if (!isChartReport(k)) {
      auto* note =
          new QLabel(QStringLiteral("Este reporte lee los contactos cargados en Fenwary."), page);
      note->setStyleSheet(QStringLiteral("color: #606060;"));
      v->addWidget(note);
    }
    v->addStretch(1);
    pages_->addWidget(page);
  }
  // The height cap keeps the option pages from taking space away from the report editor.
  pages_->setMaximumHeight(84);
  layout->addWidget(pages_);
  // Combo index k shows stacked page k, because both were filled in the same 0..kReportCount
  // order.
  connect(choice_, &QComboBox::currentIndexChanged, this, [this](int k) {
    pages_->setCurrentIndex(k);
    // The dates of the monthly trends start as the span Fenwary shows.
    const TFenwaryContactsView view = fenwary_ ? fenwary_->view() : TFenwaryContactsView{};
    // The Fenwary span is copied only until the user changes a date. The blocker stops this
    // programmatic change from setting `datesTouched_` itself.
    if (k == 6 && view.loaded() && !datesTouched_) {
      const QSignalBlocker a(from_), b(to_);
      from_->setDate(dateOfDay(view.filter->first));
      to_->setDate(dateOfDay(view.filter->last));
    }
  });
  connect(from_, &QDateEdit::dateChanged, this, [this] { datesTouched_ = true; });
  connect(to_, &QDateEdit::dateChanged, this, [this] { datesTouched_ = true; });

  auto* row = new QHBoxLayout;
  const std::pair<const char*, const char*> buttons[] = {
      {"Generar", "Generar el reporte elegido"},
      {"Copiar Todo", "Copiar el reporte al portapapeles"},
      {"Limpiar", "Vaciar el reporte"},
      {"Imprimir", "Imprimir reporte"},
      {"RTF", "Guardar el reporte como archivo RTF"},
      {"Usuario", "Nombre y apellido del pie de las páginas impresas"}};
  // Each caption is also the key `button()` looks up, so the connections below must use exactly
  // these strings.
  for (auto [caption, hint] : buttons) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setToolTip(QString::fromUtf8(hint));
    buttons_.push_back(b);
    row->addWidget(b);
  }
  layout->addLayout(row);
  editor_ = new QTextEdit(this);
  editor_->setObjectName(QStringLiteral("RVReporte"));
  // The editor works on `report_`'s document directly, not on a copy.
  editor_->setDocument(&report_.document());
  layout->addWidget(editor_, 1);

  connect(button(QStringLiteral("Generar")), &QPushButton::clicked, this, &TFormReportes::generate);
  connect(button(QStringLiteral("Copiar Todo")), &QPushButton::clicked, this, [this] {
    if (QClipboard* c = QApplication::clipboard()) c->setText(report_.plainText());
  });
  connect(button(QStringLiteral("Limpiar")), &QPushButton::clicked, this,
          [this] { report_.clear(); });
  connect(button(QStringLiteral("Imprimir")), &QPushButton::clicked, this, [this] {
    // Nothing happens without a print callback or while the report is empty. The title is the
    // chosen report's name.
    if (print_ && !report_.isEmpty())
      print_(report_.document(), choice_->currentText(), options().hideNumbers);
  });
  connect(button(QStringLiteral("RTF")), &QPushButton::clicked, this, &TFormReportes::saveRtf);
  connect(button(QStringLiteral("Usuario")), &QPushButton::clicked, this, &TFormReportes::editUser);
}

QCheckBox* TFormReportes::option(const QString& caption) const {
  for (QCheckBox* c : options_)
    if (c->text() == caption) return c;
  return nullptr;
}

QPushButton* TFormReportes::button(const QString& caption) const {
  for (QPushButton* b : buttons_)
    if (b->text() == caption) return b;
  return nullptr;
}

TReportOptions TFormReportes::options() const {
  TReportOptions o;
  auto on = [this](const char* c) { return option(QString::fromUtf8(c))->isChecked(); };
  o.info = on("Mostrar INFO de plantilla");
  o.pageBreak = on("Salto de página x Reg.");
  o.colours = on("Colores");
  o.hideNumbers = on("Ocultar #");
  o.aspectDescription = on("Descripción aspecto");
  o.aspectDetails = on("Detalles aspecto");
  o.tendOrb = on("Orbe");
  o.tendMaxOrb = on("Orbe máximo");
  o.tendStrength = on("Fuerza");
  o.tendPP = on("PP (peso ponderado)");
  o.tendGraph = on("Gráfico");
  o.fenwary.graph = on("Gráfico tendencias");
  o.fenwary.allContacts = on("Todos los contactos");
  o.fenwary.dayDetails = on("Detalle contactos día");
  o.fenwary.onlyPeaks = on("Solo fechas pico");
  o.fenwary.over50 = on("Contactos pico (> 50%)");
  o.fenwary.from = dayOfDate(from_->date());
  o.fenwary.to = dayOfDate(to_->date());
  o.fenwary.top = top_->value();
  return o;
}

void TFormReportes::generate() {
  TReportContext c;
  c.app = &app_;
  c.state = &state_;
  // Archetype terms are passed only when the set in use is loaded; otherwise the context carries
  // nullptr.
  c.archetypes = terms_.inUse().loaded() ? &terms_.inUse() : nullptr;
  c.records = records_;
  c.fenwary = fenwary_;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The wait cursor stays on for the whole build and is restored afterwards.
  buildReport(report_, choice_->currentIndex(), options(), c);
  QApplication::restoreOverrideCursor();
}

void TFormReportes::saveRtf() {
  if (report_.isEmpty()) return;
  const QString path = chooser_();
  if (path.isEmpty()) return;
  QString error;
  // Inside this member function, an unqualified `saveRtf` would find the member, so the namespace
  // is spelled out to reach the free function.
  if (!morvelt::saveRtf(report_.document(), path, &error))
    app_.messages.error("No se pudo crear el archivo \"" + path.toStdString() + "\".\r" +
                        error.toStdString());
}

// Without an editor callback the button does nothing.
void TFormReportes::editUser() {
  // Kept in the settings; the printed footer names the user.
  if (userEditor_) userEditor_();
}

}  // namespace morvelt
