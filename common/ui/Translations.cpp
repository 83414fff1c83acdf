#include "common/ui/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace morvelt {

bool installSpanishQtTranslation(QCoreApplication& app) {
  // Owned by the application, so it lives as long as any dialog can ask for a text.
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_es"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace morvelt
