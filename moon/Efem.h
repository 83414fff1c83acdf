#pragma once
// One row of the ephemeris data file: an event between two bodies at a moment.

namespace morvelt {

// Event groups of the file.
inline constexpr int kGrupoNovilunio = 1;   // Sun and Moon conjunct
inline constexpr int kGrupoPlenilunio = 2;  // Sun and Moon opposed
inline constexpr int kGrupoSol = 3;         // the Sun enters a sign (not listed by the modules)

// Aspect ids of the events (kind index + 1): conjunction, opposition.
inline constexpr int kIdAspConjuncion = 1;
inline constexpr int kIdAspOposicion = 13;

struct TEfem {
  int idefem = 0;
  int idgrupo = 0;
  int idasp = 0;
  int idp1 = 0;        // 0 = Sun
  int idp2 = 1;        // 1 = Moon; -1 for a Sun ingress (the sign's first degree is posp2)
  double fecha = 0.0;  // day number, Universal Time
  double posp1 = 0.0;  // longitude of the first body, degrees
  double posp2 = 0.0;  // longitude of the second body (or the sign's start)
};

}  // namespace morvelt
