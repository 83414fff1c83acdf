#pragma once
// " Reportes": the report choice with its options, the editable report, and "Generar",
// "Copiar Todo", "Limpiar", "Imprimir reporte" and "RTF".

#include <QWidget>
#include <functional>

#include "analysis/Reports.h"
#include "print/ReportDocument.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QSpinBox;
class QStackedWidget;
class QTextEdit;
class QPushButton;

namespace morvelt {

struct TAppState;
struct TKestraneState;
class TDM_Terms;

class TFormReportes : public QWidget {
  Q_OBJECT
 public:
  TFormReportes(TAppState& app, const TKestraneState& state, TDM_Terms& terms,
                QWidget* parent = nullptr);

  void setRecords(IReportRecords* records) { records_ = records; }
  void setFenwary(const IFenwaryContacts* fenwary) { fenwary_ = fenwary; }
  // The save dialog of "RTF" and the print request of "Imprimir reporte" (tests answer them).
  using TFileChooser = std::function<QString()>;
  using TPrintRequest = std::function<void(const QTextDocument&, const QString& title, bool hide)>;
  void setFileChooser(TFileChooser chooser) { chooser_ = std::move(chooser); }
  void setPrintRequest(TPrintRequest request) { print_ = std::move(request); }
  // "Usuario": the dialog of the preview window that names the user in the page footer.
  void setUserEditor(std::function<void()> editor) { userEditor_ = std::move(editor); }

  void generate();
  TReportOptions options() const;
  const TReportDocument& report() const { return report_; }

  QComboBox* reportChoice() const { return choice_; }
  QTextEdit* editor() const { return editor_; }
  QCheckBox* option(const QString& caption) const;
  QDateEdit* dateFrom() const { return from_; }
  QDateEdit* dateTo() const { return to_; }
  QSpinBox* topContacts() const { return top_; }
  QPushButton* button(const QString& caption) const;

 private:
  void saveRtf();
  void editUser();

  TAppState& app_;
  const TKestraneState& state_;
  TDM_Terms& terms_;
  IReportRecords* records_ = nullptr;
  const IFenwaryContacts* fenwary_ = nullptr;
  TFileChooser chooser_;
  TPrintRequest print_;
  std::function<void()> userEditor_;
  TReportDocument report_;
  QComboBox* choice_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QTextEdit* editor_ = nullptr;
  std::vector<QCheckBox*> options_;
  QDateEdit* from_ = nullptr;  // "Tendencias Mensuales Tránsitos"
  QDateEdit* to_ = nullptr;
  QSpinBox* top_ = nullptr;  // "Primeros aspectos:"
  bool datesTouched_ = false;
  std::vector<QPushButton*> buttons_;
};

}  // namespace morvelt
