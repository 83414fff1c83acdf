#pragma once
// The pure engines take plain options; this is where the program-wide settings turn into them,
// and where chart calculation is told to fill house placement after every chart.

#include "core/Aspects.h"
#include "core/ChartCalc.h"
#include "core/Dignities.h"
#include "core/Settings.h"

namespace morvelt {

// OrbConj50, OrbConjPlaOcu, OrbConjCusp of section Data.
TDignityOptions dignityOptions(const TSettings& settings);

// TipoOrbe, OrbeFijo, PesoFijo of the analysis settings; the filter and the structural-opposition
// switch belong to the analysis window and are kept from base.
TAspectOptions aspectOptions(const TSettings& settings, TAspectOptions base = {});

// Cusp second signs and occupied and ruled houses of a chart with the settings' dignity matrix,
// natal conjunction orb and options.
void fillHousePlacement(TDataAstro& chart, const TSettings& settings);

// Makes every chart the calculation computes fill its house placement from these settings, read
// at each calculation so later changes to them apply. The settings must outlive the calculation.
void wireHousePlacement(TChartCalc& calc, const TSettings& settings);

}  // namespace morvelt
