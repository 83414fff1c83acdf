#pragma once
// "Afinidad astrológica - Interacciones": the five personal items paired inside Radix 1 and
// between Radix 1 and Radix 2, each pair classified by the relation of their signs, as two
// matrices and a graph of the share of each kind.

#include "analysis/Diagrams.h"
#include "analysis/ui/DiagramWindow.h"

namespace morvelt {

class TFormAfinidad : public TDiagramWindow {
  Q_OBJECT
 public:
  explicit TFormAfinidad(const TAppState& app, QWidget* parent = nullptr);

 protected:
  TDiagramPage buildPage() const override;

 private:
  const TAppState& app_;
};

}  // namespace morvelt
