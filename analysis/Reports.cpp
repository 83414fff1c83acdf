/*
 * Builds the documents of the reports window. buildReport clears the document and, for chart
 * kinds, walks the filled chart slots, loading each record in turn and writing its title, optional
 * template info and body. Non-chart kinds go to the Fenwary contact reports instead. Bodies read
 * the just-loaded record through the app state and archetype texts through arq. The aspect-based
 * bodies rebuild the Rx1 aspect page with the window's strength filter. Because loading replaces
 * the current record, each body sees only its own slot, and records->finished() runs once the loop
 * is done.
 */
#include "analysis/Reports.h"

#include <QImage>
#include <QPainter>
#include <map>

#include "analysis/AspectLists.h"
#include "analysis/ItemTables.h"
#include "analysis/Kestrane.h"
#include "core/AppState.h"
#include "core/AspectKinds.h"
#include "core/NotationAngle.h"
#include "core/NotationLabels.h"
#include "core/NumberText.h"
#include "core/Signs.h"
#include "text/ArchetypeTexts.h"

namespace morvelt {
namespace {

// Indexed by report kind; reportName gives an empty view outside 0..kReportCount-1.
constexpr std::string_view kNames[kReportCount] = {
    "Gráfico Tendencias Signos 001",  "Lista Aspectos 001",
    "Clase 1. Reporte Signos 001",    "Clase 1. Reporte Items 001",
    "Clase 1. Reporte Aspectos 001",  "Contactos Fenwary",
    "Tendencias Mensuales Tránsitos", "PP Tendencias aspectos Rx1",
    "Contactos 1 a 1 Fenwary"};

// Converts by explicit length, since a string_view need not end in a null character.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
QString q(const std::string& s) { return QString::fromStdString(s); }

// An archetype text as a clause: the reports put their own full stop after it, so the one the
// text may end with is left out (no "propósito.." in the report).
std::string arq(const TReportContext& c, int family, int number, int position) {
  if (!c.archetypes) return {};
  std::string text;
  // Family 0 is signs, 1 items, 2 houses, and any other value aspects. Callers pass the sign,
  // item, house or aspect kind as position and the text's number within it.
  switch (family) {
    case 0:
      text = c.archetypes->signText(position, number);
      break;
    case 1:
      text = c.archetypes->itemText(position, number);
      break;
    case 2:
      text = c.archetypes->houseText(position, number);
      break;
    default:
      text = c.archetypes->aspectText(position, number);
  }
  while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.pop_back();
  return text;
}

// " Rige: %s. Ocupa: %s." or " Ocupa: %s.".
std::string rulesAndOccupies(const TPlaneta& p, bool roman) {
  const std::string occ = houseListText(p.occupied, roman);
  // An item that rules no house lists only the houses it occupies.
  if (p.ruled.empty()) return " Ocupa: " + occ + ".";
  return " Rige: " + houseListText(p.ruled, roman) + ". Ocupa: " + occ + ".";
}

void infoBlock(TReportDocument& doc, const TReportContext& c) {
  // Without a loaded template file there is no header to show, so the whole block is left out.
  if (!c.archetypes || !c.archetypes->loaded()) return;
  std::string dashes;
  // Thirty-four repetitions of "- " make the separator line above and below the header.
  for (int i = 0; i < 34; ++i) dashes += "- ";
  const TInfoPlantillaArq& h = c.archetypes->info();
  doc.paragraph(q(dashes), TReportStyle::kNote);
  doc.paragraph(
      q("Plantilla de texto: " + h.Nombre + ".\rAutor: " + h.Autor + ".\rSitio web: " + h.Url),
      TReportStyle::kNote);
  doc.paragraph(q(dashes), TReportStyle::kNote);
}

// ---- report bodies for the current loaded record

void signReport(TReportDocument& doc, const TReportContext& c) {
  // Reads rx1 as left by the latest loadSlot, so the body describes that slot's record.
  const TAppState& app = *c.app;
  const TDataAstro& chart = app.rx1.astro();
  const bool roman = app.settings.kestrane.ViewCuspRom;
  doc.heading(QStringLiteral("Arquetipos de los signos astrológicos"));
  for (int s = 0; s < kSignCount; ++s) {
    const std::string name(signName(s));
    doc.heading(q(name));
    doc.body(q("Palabra Clave: " + arq(c, 0, 1, s) + ".\r" + arq(c, 0, 2, s) + ".\r" +
               arq(c, 0, 3, s) + "."));
    std::vector<int> items;
    // Only items shown in viewAPNat are placed under a sign; itemReport and the distributions use
    // viewNat instead.
    for (int i = 0; i < kItemCount; ++i)
      if (app.settings.viewAPNat[i].shown && signOf(chart.planetas[i].lon) == s) items.push_back(i);
    if (items.empty()) {
      doc.body(q("No hay planetas en " + name + "."));
    } else {
      std::string t = "Planetas en " + name + ": " + std::to_string(items.size()) + " ";
      for (std::size_t k = 0; k < items.size(); ++k)
        t += "\r" + std::to_string(k + 1) + ") " + std::string(itemName(items[k])) + ". " +
             arq(c, 1, 1, items[k]) + "." + rulesAndOccupies(chart.planetas[items[k]], roman);
      doc.body(q(t));
    }
    std::vector<int> cusps;
    // Cusps are matched by their stored sign, not recomputed from a longitude.
    for (int h = 0; h < kHouseCount; ++h)
      if (chart.casas[h].sign == s) cusps.push_back(h);
    if (cusps.empty()) {
      doc.body(q("No hay Casas con cúspide de " + name + "."));
    } else {
      std::string t = "Casas con cúspide de " + name + ": " + std::to_string(cusps.size()) + " ";
      // Numbering restarts at 1 for each sign. houseLabel gets true for roman here, whatever
      // ViewCuspRom says, while rulesAndOccupies follows the setting.
      for (std::size_t k = 0; k < cusps.size(); ++k)
        t += "\r" + std::to_string(k + 1) + ") Cúspide casa " + houseLabel(cusps[k] + 1, true) +
             " en " + name + ". " + arq(c, 2, 1, cusps[k]) + ". " + arq(c, 2, 2, cusps[k]) + ".";
      doc.body(q(t));
    }
  }
}

void itemReport(TReportDocument& doc, const TReportContext& c) {
  const TAppState& app = *c.app;
  const TDataAstro& chart = app.rx1.astro();
  const bool roman = app.settings.kestrane.ViewCuspRom;
  doc.heading(QStringLiteral("Arquetipos de los ítems astrológicos"));
  for (int i = 0; i < kItemCount; ++i) {
    // Items hidden in viewNat are skipped. Each remaining item gives a run flagged true ("item en
    // signo") followed by a run flagged false with its archetype and houses.
    if (!app.settings.viewNat[i].shown) continue;
    const TPlaneta& p = chart.planetas[i];
    doc.runs({{q(std::string(itemName(i)) + " en " + std::string(signName(signOf(p.lon)))), true},
              {q(". " + arq(c, 1, 1, i) + "." + rulesAndOccupies(p, roman)), false}});
  }
}

std::string pointName(bool cusp, int index, bool roman) {
  // Cusp indices are 0-based and labels 1-based, so index 0 is house 1.
  if (cusp) return "Casa " + houseLabel(index + 1, roman);
  return std::string(itemName(index));
}

void aspectReport(TReportDocument& doc, const TReportContext& c, bool description, bool details) {
  const TAppState& app = *c.app;
  const TSettingsKestrane& k = app.settings.kestrane;
  doc.heading(QStringLiteral("Lista de Aspectos"));
  TAspectPageList page;
  TAspectListOptions o;
  o.criterion = k.SortListAsp;
  // SortPeso 0 selects descending order; any other value selects ascending.
  o.descending = k.SortPeso == 0;
  // Uses the window's strength filter, so the report lists the same aspects as the window's Rx1
  // page.
  o.strength = c.state->strength;
  buildAspectPage(page, kestraneWheelInput(app, *c.state), kPageRx1, o);
  // An empty page means nothing passed the kind, point and strength filters, so the report asks
  // the user to filter first.
  if (page.lines.empty()) {
    doc.body(QStringLiteral("Debes filtrar los aspectos con la herramienta ASPECTOS (Asp) !"));
    return;
  }
  std::string head = std::to_string(page.lines.size()) + " aspectos.";
  head += std::string(" Ordenados de forma ") +
          (o.descending ? "descendente (de mayor a menor)." : "ascendente (de menor a mayor).");
  head += " Criterio de orden: " + std::string(sortCriterionCaption(o.criterion));
  head += "\rAspectos listados con una fuerza mayor o igual al " +
          std::to_string(c.state->strength.value) + "%. ";
  doc.body(q(head));
  const bool roman = k.ViewCuspRom;
  for (const TAspectListLine& line : page.lines) {
    const TDataAspecto& a = *line.aspect;
    // The first point is always an item. The second is a cusp for any pair type other than
    // item-item.
    const bool cusp2 = a.pairType != kItemItem;
    std::string t = std::to_string(line.number) + ")  " + pointName(false, a.first, roman) + " " +
                    std::string(aspectName(a.kind)) + " " + pointName(cusp2, a.second, roman);
    std::vector<std::pair<QString, bool>> runs{{q(t), true}};
    if (details) {
      // pp, strength, separation and deviation appear twice: compactly after the aspect and again
      // labelled on the next line.
      std::string d = ".    " + formatFixed(a.pp, 2) + " (" + formatFixed(a.strength, 2) + "%) " +
                      degreeText(a.separation, false, false) + " (" +
                      degreeText(a.deviation, false, false) + ")";
      d += "\rPeso ideal: " + std::to_string(a.weight) + ". PP: " + formatFixed(a.pp, 2) +
           ". Fuerza: " + formatFixed(a.strength, 2) +
           "%. Ángulo: " + degreeText(a.separation, false, false) +
           ". Orbe: " + degreeText(a.deviation, false, false);
      runs.push_back({q(d), false});
    }
    // The description needs an archetype file; without one it is left out even when requested.
    if (description && c.archetypes) {
      const std::string first = arq(c, 1, 1, a.first);
      // An aspect to a cusp uses the house's text, otherwise the second item's text.
      const std::string second = cusp2 ? arq(c, 2, 1, a.second) : arq(c, 1, 1, a.second);
      runs.push_back(
          {q("\r" + first + " Con " + second + " " + arq(c, 3, 1, a.kind) + "."), false});
    }
    doc.runs(runs);
  }
}

// Each shown item adds one to each of the four tallies. Interests group three consecutive signs,
// so signs 0-2 are interest 0 and 9-11 are interest 3.
TDistributions distributions(const TDataAstro& chart, const TViewList& shown) {
  TDistributions d;
  for (int i = 0; i < kItemCount; ++i) {
    if (!shown[i].shown) continue;
    const int s = signOf(chart.planetas[i].lon);
    ++d.signs[s];
    ++d.elements[elementOf(s)];
    ++d.qualities[qualityOf(s)];
    ++d.interests[s / 3];
  }
  return d;
}

// A bar diagram of counts with their names under the bars.
QImage barDiagram(const std::vector<std::pair<std::string, int>>& bars, QColor colour) {
  // A fixed 520×200 canvas: bars share x 10..510 above a baseline at y 170, and the largest count
  // is 140 px tall.
  QImage image(520, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  QFont f;
  f.setFamilies({QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
  f.setPixelSize(11);
  p.setFont(f);
  int top = 1;
  // top starts at 1 so that all-zero counts draw flat bars instead of dividing by zero. Example:
  // 12 bars give slots about 41.67 px wide, each bar filling the middle 70%, and a count of 3
  // against a top of 6 is 70 px tall.
  for (const auto& b : bars) top = std::max(top, b.second);
  const int n = static_cast<int>(bars.size());
  const double w = 500.0 / n;
  p.setPen(Qt::gray);
  p.drawLine(10, 170, 510, 170);
  for (int i = 0; i < n; ++i) {
    const double h = 140.0 * bars[i].second / top;
    const QRectF bar(10 + i * w + w * 0.15, 170 - h, w * 0.7, h);
    p.fillRect(bar, colour);
    p.setPen(Qt::black);
    p.drawText(QRectF(10 + i * w, 172, w, 16), Qt::AlignCenter, q(bars[i].first));
    // The count label sits just above the bar's top edge.
    p.drawText(QRectF(10 + i * w, 152 - h, w, 16), Qt::AlignCenter,
               QString::number(bars[i].second));
  }
  return image;
}

void distributionReport(TReportDocument& doc, const TReportContext& c, int record) {
  // Uses viewNat, the same shown items as itemReport.
  const TDistributions d = distributions(c.app->rx1.astro(), c.app->settings.viewNat);
  auto named = [](auto names, const auto& counts) {
    std::vector<std::pair<std::string, int>> out;
    for (std::size_t i = 0; i < counts.size(); ++i)
      out.push_back({std::string(names(int(i))), counts[i]});
    return out;
  };
  const struct {
    const char* title;
    std::vector<std::pair<std::string, int>> bars;
    QColor colour;
  } diagrams[] = {
      {"Distribución por Signos", named([](int s) { return signAbbr(s); }, d.signs),
       QColor(70, 110, 180)},
      {"Distribución por Elementos", named([](int e) { return kElementNames[e]; }, d.elements),
       QColor(200, 90, 40)},
      {"Distribución por Cualidades", named([](int e) { return kQualityNames[e]; }, d.qualities),
       QColor(60, 140, 80)},
      {"Distribución por Intereses", named([](int e) { return kInterestNames[e]; }, d.interests),
       QColor(140, 80, 150)},
  };
  int n = 0;
  for (const auto& g : diagrams) {
    doc.heading(QString::fromUtf8(g.title));
    // The record number and the diagram index keep each picture's resource name distinct within
    // one document.
    doc.picture(barDiagram(g.bars, g.colour),
                QStringLiteral("morvelt://dist/%1/%2").arg(record).arg(n++));
  }
}

void tendencyReport(TReportDocument& doc, const TReportContext& c, const TReportOptions& o) {
  const TAppState& app = *c.app;
  doc.heading(QStringLiteral("Tendencias aspectos RX1"));
  TAspectPageList page;
  TAspectListOptions lo;
  // Always sorted by criterion 1, descending, whatever the window's sort settings are.
  lo.criterion = 1;
  lo.descending = true;
  lo.strength = c.state->strength;
  buildAspectPage(page, kestraneWheelInput(app, *c.state), kPageRx1, lo);
  if (page.lines.empty()) {
    doc.body(QStringLiteral("-Debes seleccionar (filtrar) aspectos para ser listados-"));
    return;
  }
  const bool roman = app.settings.kestrane.ViewCuspRom;
  // Per point (items, then cusps) its aspects and their weighted points.
  std::map<std::pair<int, int>, std::vector<const TDataAspecto*>> byPoint;
  // An item-item aspect is filed under both of its items; an item-cusp aspect is filed under the
  // item and under the cusp.
  for (const TAspectListLine& l : page.lines) {
    byPoint[{0, l.aspect->first}].push_back(l.aspect);
    byPoint[{l.aspect->pairType == kItemItem ? 0 : 1, l.aspect->second}].push_back(l.aspect);
  }
  if (o.tendGraph) {
    // "Gráfico": the weighted points of each point, in the order of the list below.
    std::vector<std::pair<std::string, int>> bars;
    for (const auto& [point, aspects] : byPoint) {
      double pp = 0;
      for (const TDataAspecto* a : aspects) pp += a->pp;
      // Summed pp is rounded to a whole bar height, so 12.6 gives 13.
      bars.push_back({point.first == 1 ? "C" + std::to_string(point.second + 1)
                                       : std::string(itemAbbr(point.second)),
                      static_cast<int>(std::lround(pp))});
    }
    doc.picture(barDiagram(bars, QColor(40, 90, 160)), QStringLiteral("morvelt://tend/pp"));
  }
  int n = 0;
  for (const auto& [point, aspects] : byPoint) {
    const bool cusp = point.first == 1;
    double pp = 0;
    for (const TDataAspecto* a : aspects) pp += a->pp;
    std::string t = std::to_string(++n) + ") " +
                    (cusp ? "Cúsp. " + houseLabel(point.second + 1, roman) + " "
                          : std::string(itemName(point.second))) +
                    ".  " + std::to_string(aspects.size()) + " asp." +
                    (o.tendPP ? " PP:" + formatFixed(pp, 2) + "." : std::string());
    int m = 0;
    for (const TDataAspecto* a : aspects) {
      // Under an item that is the aspect's first point, the partner is the second point, and it
      // may be a cusp. Otherwise the partner is the first point, which is always an item.
      const bool firstIsPoint = !cusp && a->first == point.second;
      const bool partnerCusp = firstIsPoint && a->pairType != kItemItem;
      const int partner = firstIsPoint ? a->second : a->first;
      t +=
          "\r   " + std::to_string(++m) + ". " + std::string(aspectName(a->kind)) + " " +
          (partnerCusp ? "Casa " + houseLabel(partner + 1, roman) : std::string(itemName(partner)));
      if (o.tendOrb) t += " (" + degreeText(a->deviation, false, false) + "). ";
      if (o.tendMaxOrb) t += "Orbe máx.: " + degreeText(a->orb, false, false) + ". ";
      if (o.tendStrength) t += formatFixed(a->strength, 2) + "%. ";
      if (o.tendPP) t += "PP:" + formatFixed(a->pp, 2) + ".";
    }
    doc.body(q(t));
  }
}

void fenwaryReport(TReportDocument& doc, int kind, const TReportOptions& o,
                   const TReportContext& c) {
  // Without a Fenwary source the view is default-constructed and treated as not loaded.
  const TFenwaryContactsView view = c.fenwary ? c.fenwary->view() : TFenwaryContactsView{};
  if (!view.loaded()) {
    doc.body(
        QStringLiteral("\r\rPara generar este reporte\rdebes cargar un archivo de datos (CSV) "
                       "en Fenwary."));
    return;
  }
  // Kind 5 gives the contacts report and 6 the monthly report; any other kind reaching here (8)
  // gives one-to-one.
  if (kind == 5)
    fenwaryContactsReport(doc, view, o.fenwary);
  else if (kind == 6)
    fenwaryMonthlyReport(doc, view, o.fenwary);
  else
    fenwaryOneToOneReport(doc, view);
}

}  // namespace

std::string_view reportName(int kind) {
  return kind >= 0 && kind < kReportCount ? kNames[kind] : std::string_view();
}

// Kinds 5, 6 and 8 are the Fenwary reports and ignore the chart slots.
bool isChartReport(int kind) { return (kind >= 0 && kind <= 4) || kind == 7; }

void buildReport(TReportDocument& doc, int kind, const TReportOptions& o, TReportContext& c) {
  doc.clear();
  doc.setColours(o.colours);
  // Fenwary kinds return here without touching the slots, so finished is not called.
  if (!isChartReport(kind)) {
    doc.title(q(reportName(kind)));
    fenwaryReport(doc, kind, o, c);
    return;
  }
  std::vector<int> filled;
  if (c.records) {
    const std::vector<int> ids = c.records->slotRecords();
    // Record ids of 0 or less mark empty slots.
    for (int s = 0; s < static_cast<int>(ids.size()); ++s)
      if (ids[s] > 0) filled.push_back(s);
  }
  // Also reached with no records source; nothing is loaded then, and finished is not called.
  if (filled.empty()) {
    doc.title(q("Reporte " + std::string(reportName(kind))));
    doc.body(QStringLiteral("\r-Selecciona por lo menos un registro-"));
    return;
  }
  int record = 0;
  for (int slot : filled) {
    // A slot that fails to load or leaves an empty chart is skipped without a title and does not
    // advance record.
    if (!c.records->loadSlot(slot) || c.app->rx1.isEmpty()) continue;
    if (o.pageBreak) doc.pageBreak();
    doc.title(q(c.app->rx1.data.displayName));
    doc.paragraph(q(reportName(kind)), TReportStyle::kNote);
    if (o.info) infoBlock(doc, c);
    switch (kind) {
      case 0:
        distributionReport(doc, c, record);
        break;
      case 1:
        aspectReport(doc, c, false, false);
        break;
      case 2:
        signReport(doc, c);
        break;
      case 3:
        itemReport(doc, c);
        break;
      case 4:
        aspectReport(doc, c, o.aspectDescription, o.aspectDetails);
        break;
      case 7:
        tendencyReport(doc, c, o);
        break;
    }
    // record counts only the reported slots; distributionReport uses it in its picture names.
    ++record;
  }
  c.records->finished();
}

}  // namespace morvelt
