/*
 * Holds the main window's keyboard shortcuts as one fixed table built at compile time, and hands
 * it out read-only. Each entry pairs an action identifier with the key text the user sees and a
 * Spanish description of what the key does. Callers get a view over the whole table in the order
 * written here. Nothing can change it at run time.
 */
#include "mainwin/Shortcuts.h"

#include <array>

namespace morvelt {

namespace {

// The size in the type must match the rows below, which number exactly 49. Adding a row without
// raising the count does not compile. Raising the count without adding a row leaves
// value-initialized entries at the end, which a reader of the table would then meet. The key
// column is display text, not always a single key: the "Alt+A ... Alt+I" row stands for the nine
// chart-slot keys together, and "Mayús" is the Spanish word for Shift. Some descriptions name the
// module the key acts on before the colon.
constexpr std::array<TShortcutInfo, 49> kShortcuts{{
    {"ActionShowPendrel", "F1", "Pendrel: mostrar, traer al frente u ocultar"},
    {"ActionShowCorvath", "F2", "Corvath: mostrar, traer al frente u ocultar"},
    {"ActionMoveNextIdData", "F3", "Siguiente casilla de carta (después de I viene A)"},
    {"ActionMovePrevIdData", "Alt+F3", "Casilla de carta anterior (antes de A viene I)"},
    {"ActionShowMorvelt", "F4", "Ventana principal: alternar entre las páginas Datos y Plantillas"},
    {"ActionShowMorveltF4", "Mayús+F4", "Ventana principal: ir a la página Datos"},
    {"ActionShowKestrane", "F5", "Kestrane, la ventana de análisis"},
    {"ActionShowBrisolde", "Ctrl+F5", "Brisolde, perfiles de la lista de registros"},
    {"ActionShowNocturel", "F6", "Nocturel, el ciclo lunar"},
    {"ActionShowLudrix", "F7", "Ludrix, cálculos por lotes"},
    {"ActionShowFenwary", "F8", "Fenwary, agenda de tendencias"},
    {"ActionFenwaryOnlyGraph", "Ctrl+F8", "Fenwary: solo el gráfico, o volver a la vista completa"},
    {"ActionShowPallisk", "F9", "Pallisk: una frase nueva"},
    {"ActionCopyImage", "F10", "Copiar la imagen de la carta activa"},
    {"ActionCopyContext", "Ctrl+F10", "Kestrane: copiar la información contextual"},
    {"ActionLoadTemplate", "F11", "Aplicar otra vez la plantilla seleccionada"},
    {"ActionShowWhisprel", "F12", "Whisprel: mostrar (y generar el prompt) u ocultar"},
    {"ActionLoadDataA", "Alt+A ... Alt+I", "Cargar la carta de la casilla A ... I"},
    {"ActionIntReg", "Alt+T", "Intercambiar Radix 1 y Radix 2"},
    {"ActionDatePrev", "Mayús+Ctrl+Q", "Pendrel: retroceder la fecha del evento"},
    {"ActionDateNow", "Mayús+Ctrl+W", "Pendrel: el momento actual"},
    {"ActionDateNext", "Mayús+Ctrl+E", "Pendrel: avanzar la fecha del evento"},
    {"ActionAnimar", "Mayús+Ctrl+A", "Pendrel: animación sí/no"},
    {"ActionAnimarManual", "Ctrl+U", "Pendrel: modo manual sí/no"},
    {"ActionDirAnim", "Ctrl+G", "Pendrel: dirección de la animación"},
    {"ActionStepDeltaNext", "Ctrl+S", "Pendrel: siguiente tamaño de paso"},
    {"ActionStepDeltaPrev", "Mayús+Ctrl+S", "Pendrel: tamaño de paso anterior"},
    {"ActionItems", "Ctrl+I", "Panel de items del módulo activo sí/no"},
    {"ActionMoveMainPanel", "Ctrl+M", "Panel de items abajo o arriba"},
    {"ActionZoom", "Mayús+Ctrl+Z", "Zoom de la carta activa sí/no"},
    {"ActionDraw", "Ctrl+L", "Dibujo a mano alzada sobre la carta sí/no"},
    {"ActionMoveItem", "Ctrl+N", "Cambiar entre Rx1 y Rx2 en el módulo activo"},
    {"ActionTipHintNext", "Ctrl+O", "Kestrane: siguiente tipo de ayuda emergente"},
    {"ActionViewAspDetail", "Ctrl+D", "Kestrane: detalles de aspectos"},
    {"ActionViewHorizon", "Ctrl+H", "Kestrane: horizonte sí/no"},
    {"ActionViewHuman", "Mayús+Ctrl+H", "Kestrane: figura humana sí/no"},
    {"ActionActivateGrayAsp", "Mayús+Ctrl+T", "Kestrane: todos los aspectos en gris sí/no"},
    {"ActionShowContextual", "Ctrl+T", "Kestrane: ventana contextual sí/no"},
    {"ActionShowContextSigno", "Ctrl+F1", "Kestrane: contexto de signos sí/no"},
    {"ActionShowContextItem", "Ctrl+F2", "Kestrane: contexto de items sí/no"},
    {"ActionShowContextCasa", "Ctrl+F3", "Kestrane: contexto de casas sí/no"},
    {"ActionShowContextAsp", "Ctrl+F4", "Kestrane: contexto de aspectos sí/no"},
    {"ActionCopyData", "Ctrl+0", "Kestrane: copiar datos de nacimiento y planetas"},
    {"ActionCopyDataH", "Ctrl+1", "Kestrane: copiar las cúspides de las casas"},
    {"ActionSelectAllPrompt", "Ctrl+A", "Whisprel: seleccionar toda la plantilla de prompt"},
    {"ActionShowEclipses", "Mayús+Ctrl+L", "Herramientas: eclipses solares y lunares"},
    {"ActionShowPareja", "Mayús+Ctrl+C", "Herramientas: carta compuesta y Davison"},
    {"ActionShowRevoluciones", "Mayús+Ctrl+R", "Herramientas: revoluciones solares y lunares"},
    {"ActionShowIntercambio", "Mayús+Ctrl+I", "Herramientas: intercambio AAF / CSV"},
}};

}  // namespace

// The span views the namespace-scope array, which has static storage duration. It stays valid for
// the whole run and copies nothing. It always covers all 49 entries.
std::span<const TShortcutInfo> shortcutTable() { return kShortcuts; }

}  // namespace morvelt
