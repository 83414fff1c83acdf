#include "common/ui/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace morvelt {

namespace {

// Texts of Qt that its Spanish file lacks; looked up before that file.
struct TMissingText {
  const char* context;
  const char* source;
  const char* spanish;
};
constexpr TMissingText kMissingTexts[] = {
    {"QAbstractFileIconProvider", "Drive", "Unidad"},
    {"QAbstractFileIconProvider", "Folder", "Carpeta"},
    {"QAbstractFileIconProvider", "Shortcut", "Acceso directo"},
    {"QAbstractFileIconProvider", "Unknown", "Desconocido"},
};

class TMissingSpanish : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char*, int) const override {
    for (const TMissingText& t : kMissingTexts)
      if (qstrcmp(context, t.context) == 0 && qstrcmp(source, t.source) == 0)
        return QString::fromUtf8(t.spanish);
    return {};
  }
};

}  // namespace

bool installSpanishQtTranslation(QCoreApplication& app) {
  // Owned by the application, so it lives as long as any dialog can ask for a text.
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_es"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  if (!QCoreApplication::installTranslator(translator)) return false;
  // Installed last, so asked first.
  return QCoreApplication::installTranslator(new TMissingSpanish(&app));
}

}  // namespace morvelt
