/*
 * A diagram window whose page is the affinity page built from the application state, with a
 * one-line note above it.
 */
#include "analysis/ui/FormAfinidad.h"

#include <QHBoxLayout>
#include <QLabel>

namespace morvelt {

TFormAfinidad::TFormAfinidad(const TAppState& app, QWidget* parent)
    : TDiagramWindow(QStringLiteral("FormAfinidad"),
                     QStringLiteral("Afinidad astrológica - Interacciones"), parent),
      app_(app) {
  auto* note = new QLabel(
      QStringLiteral("Sol, Luna, Mercurio, Venus y Marte por la relación de sus signos"), this);
  optionsRow()->addWidget(note);
  optionsRow()->addStretch(1);
}

// The page is read from app_ at each refresh, so the state referenced must outlive the window.
TDiagramPage TFormAfinidad::buildPage() const { return afinidadPage(app_); }

}  // namespace morvelt
