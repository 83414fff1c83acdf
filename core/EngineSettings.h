#pragma once
// The pure engines take plain options; this is where the program-wide settings turn into them,
// and the house placement every chart goes through.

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

// The house placement the settings ask for: their dignity matrix, natal conjunction orb and
// options.
THousePlacement housePlacement(const TSettings& settings);

// Cusp second signs and occupied and ruled houses of a chart with the settings' placement.
void fillHousePlacement(TDataAstro& chart, const TSettings& settings);

// Gives the calculation the placement the settings ask for now; every chart it computes from
// then on is placed with it. Call it again after the settings change (the chart refresh does so
// before each calculation).
void wireHousePlacement(TChartCalc& calc, const TSettings& settings);

}  // namespace morvelt
