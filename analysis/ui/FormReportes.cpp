#include "analysis/ui/FormReportes.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "analysis/Kestrane.h"
#include "analysis/ui/UiText.h"
#include "core/AppState.h"
#include "print/RtfWriter.h"
#include "text/DMTerms.h"

namespace morvelt {
TFormReportes::TFormReportes(TAppState& app, const TKestraneState& state, TDM_Terms& terms,
                             QWidget* parent)
    : QWidget(parent), app_(app), state_(state), terms_(terms) {
  setObjectName(QStringLiteral("FormReportes"));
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
      for (const char* c : {"Orbe", "Orbe máximo", "Fuerza", "PP (peso ponderado)"})
        row->addWidget(check(QString::fromUtf8(c), std::string_view(c) != "Orbe máximo", page));
      v->addLayout(row);
    } else if (!isChartReport(k)) {
      auto* note =
          new QLabel(QStringLiteral("Este reporte lee los contactos cargados en Fenwary."), page);
      note->setStyleSheet(QStringLiteral("color: #606060;"));
      v->addWidget(note);
    }
    v->addStretch(1);
    pages_->addWidget(page);
  }
  pages_->setMaximumHeight(60);
  layout->addWidget(pages_);
  connect(choice_, &QComboBox::currentIndexChanged, pages_, &QStackedWidget::setCurrentIndex);

  auto* row = new QHBoxLayout;
  const std::pair<const char*, const char*> buttons[] = {
      {"Generar", "Generar el reporte elegido"},
      {"Copiar Todo", "Copiar el reporte al portapapeles"},
      {"Limpiar", "Vaciar el reporte"},
      {"Imprimir", "Imprimir reporte"},
      {"RTF", "Guardar el reporte como archivo RTF"},
      {"Usuario", "Nombre y apellido del pie de las páginas impresas"}};
  for (auto [caption, hint] : buttons) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setToolTip(QString::fromUtf8(hint));
    buttons_.push_back(b);
    row->addWidget(b);
  }
  layout->addLayout(row);
  editor_ = new QTextEdit(this);
  editor_->setObjectName(QStringLiteral("RVReporte"));
  editor_->setDocument(&report_.document());
  layout->addWidget(editor_, 1);

  connect(button(QStringLiteral("Generar")), &QPushButton::clicked, this, &TFormReportes::generate);
  connect(button(QStringLiteral("Copiar Todo")), &QPushButton::clicked, this, [this] {
    if (QClipboard* c = QApplication::clipboard()) c->setText(report_.plainText());
  });
  connect(button(QStringLiteral("Limpiar")), &QPushButton::clicked, this,
          [this] { report_.clear(); });
  connect(button(QStringLiteral("Imprimir")), &QPushButton::clicked, this, [this] {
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
  return o;
}

void TFormReportes::generate() {
  TReportContext c;
  c.app = &app_;
  c.state = &state_;
  c.archetypes = terms_.inUse().loaded() ? &terms_.inUse() : nullptr;
  c.records = records_;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  buildReport(report_, choice_->currentIndex(), options(), c);
  QApplication::restoreOverrideCursor();
}

void TFormReportes::saveRtf() {
  if (report_.isEmpty()) return;
  const QString path = chooser_();
  if (path.isEmpty()) return;
  QString error;
  if (!morvelt::saveRtf(report_.document(), path, &error))
    app_.messages.error("No se pudo crear el archivo \"" + path.toStdString() + "\".\r" +
                        error.toStdString());
}

void TFormReportes::editUser() {
  // Kept in the settings; the printed footer names the user.
  if (userEditor_) userEditor_();
}

}  // namespace morvelt
