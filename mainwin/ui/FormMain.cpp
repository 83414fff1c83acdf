#include "mainwin/ui/FormMain.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "mainwin/RecordList.h"
#include "mainwin/ui/MainCharts.h"
#include "mainwin/ui/PanelData.h"

#ifndef MORVELT_VERSION
#define MORVELT_VERSION "0"
#endif

namespace morvelt {

QString TFormMain::programTitle() { return QStringLiteral("Morvelt"); }
QString TFormMain::programVersion() { return QStringLiteral(MORVELT_VERSION); }

TFormMain::TFormMain(TAppState& state, QWidget* parent) : QMainWindow(parent), state_(state) {
  setObjectName(QStringLiteral("FormMain"));
  setWindowTitle(programTitle());

  auto* central = new QWidget(this);
  auto* centralLayout = new QHBoxLayout(central);
  // The column plus four pixels on either side: the window is 8 pixels wider than the column.
  centralLayout->setContentsMargins(kWindowExtraWidth / 2, 0, kWindowExtraWidth / 2, 0);
  centralLayout->setSpacing(0);

  panelMain_ = new QWidget(central);
  panelMain_->setObjectName(QStringLiteral("PanelMain"));
  panelMain_->setFixedWidth(kPanelWidth);
  centralLayout->addWidget(panelMain_);
  auto* column = new QVBoxLayout(panelMain_);
  column->setContentsMargins(0, 4, 0, 4);
  column->setSpacing(4);

  // Header strip: title, version and today's date.
  header_ = new QWidget(panelMain_);
  header_->setObjectName(QStringLiteral("PanelHeader"));
  header_->setAutoFillBackground(true);
  QPalette pal = header_->palette();
  pal.setColor(QPalette::Window, QColor(0, 0, 128));
  pal.setColor(QPalette::WindowText, Qt::white);
  header_->setPalette(pal);
  headerLayout_ = new QHBoxLayout(header_);
  headerLayout_->setContentsMargins(6, 4, 6, 4);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  labelTitle_ = new QLabel(programTitle(), header_);
  labelTitle_->setObjectName(QStringLiteral("LabelTitle"));
  QFont titleFont = labelTitle_->font();
  titleFont.setPointSize(titleFont.pointSize() + 8);
  titleFont.setBold(true);
  labelTitle_->setFont(titleFont);
  labelVersion_ = new QLabel(QStringLiteral("Versión ") + programVersion(), header_);
  labelVersion_->setObjectName(QStringLiteral("LabelVersion"));
  const QLocale spanish(QLocale::Spanish, QLocale::Spain);
  labelDate_ = new QLabel(
      spanish.toString(QDate::currentDate(), QStringLiteral("d 'de' MMMM 'de' yyyy")), header_);
  labelDate_->setObjectName(QStringLiteral("LabelDate"));
  texts->addWidget(labelTitle_);
  texts->addWidget(labelVersion_);
  texts->addWidget(labelDate_);
  headerLayout_->addLayout(texts);
  headerLayout_->addStretch(1);
  column->addWidget(header_);

  // The module buttons come in rows below the header.
  moduleButtons_ = new QGridLayout;
  moduleButtons_->setSpacing(2);
  column->addLayout(moduleButtons_);

  nbData_ = new QTabWidget(panelMain_);
  nbData_->setObjectName(QStringLiteral("NBData"));
  pageData_ = new QWidget(nbData_);
  pageData_->setObjectName(QStringLiteral("PageData"));
  pageDataLayout_ = new QVBoxLayout(pageData_);
  pageDataLayout_->setContentsMargins(4, 4, 4, 4);
  // The records file, the filter, the record grid and the record commands.
  panelData_ = new TPanelData(state_, pageData_);
  pageDataLayout_->addWidget(panelData_, 1);
  labelFile_ = panelData_->labelFile();
  nbData_->addTab(pageData_, QStringLiteral("Data"));
  column->addWidget(nbData_, 1);

  setCentralWidget(central);
  refreshDataFile();
  // Slots, the time module docked at the bottom, the radix settings and the refresh.
  charts_ = new TMainCharts(*this, state_, *panelData_);
  placeOnScreen();
}

void TFormMain::placeOnScreen() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect r = screen->geometry();
  const int height = static_cast<int>(r.height() * kScreenHeightShare);
  setFixedWidth(kPanelWidth + kWindowExtraWidth);
  resize(kPanelWidth + kWindowExtraWidth, height);
  move(r.topLeft());
}

void TFormMain::refreshDataFile() {
  // A records file that is gone leaves the record controls disabled, without a message; "Abrir"
  // and "Nuevo" stay usable so that another file can be chosen.
  panelData_->openDataFile(TResetKind::kLight);
}

void TFormMain::closeEvent(QCloseEvent* event) {
  if (onClose_) onClose_();
  event->accept();
}

void TFormMain::addModuleButton(QAbstractButton* button) {
  // Equal cells: the captions share the column's width instead of squeezing one row.
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  button->setMinimumWidth(0);
  const int n = moduleButtonCount_++;
  moduleButtons_->addWidget(button, n / kModuleColumns, n % kModuleColumns);
}

}  // namespace morvelt
