#pragma once
// Pallisk: a small window that stays on top, centred on the screen, with one quotation and its
// author; at start-up when the user wishes it, and on F9 or its module button.

#include <QWidget>

#include "text/Quotes.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace morvelt {

struct TSettings;

class TFormPallisk : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "Pallisk";

  TFormPallisk(TSettings& settings, std::uint32_t seed, QWidget* parent = nullptr);

  // "Cargar frase", and F9 before showing: the next quotation under the current options.
  void nextQuote();
  // F9 and the module button: the next quotation, then the window centred and on top.
  void showFromMain();

  int current() const { return chooser_.current(); }
  QLabel* quoteLabel() const { return quote_; }
  QLabel* authorLabel() const { return author_; }
  QCheckBox* showAtStart() const { return showAtStart_; }
  QCheckBox* sequential() const { return sequential_; }
  QCheckBox* showNumber() const { return showNumber_; }
  QPushButton* loadButton() const { return load_; }
  QPushButton* okButton() const { return ok_; }

 private:
  void showCurrent();

  TSettings& settings_;
  TQuoteChooser chooser_;
  QLabel* quote_ = nullptr;
  QLabel* author_ = nullptr;
  QCheckBox* showAtStart_ = nullptr;
  QCheckBox* sequential_ = nullptr;
  QCheckBox* showNumber_ = nullptr;
  QPushButton* load_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace morvelt
