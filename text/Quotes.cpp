/*
 * Holds a fixed table of sayings with their authors, and picks and formats them by index.
 * TQuoteChooser::next either advances in order, wrapping at the end, or draws at random. Both
 * formatters fold any int index, negatives included, into the table's range, so an out-of-range
 * index never reads outside the array.
 */
#include "text/Quotes.h"

namespace morvelt {

namespace {

// Short sayings of authors who died more than seventy years ago; those first written in another
// language are our own Spanish renderings.
constexpr std::array<TQuote, kQuoteCount> kQuotes{{
    {"Nadie se baña dos veces en el mismo río.", "Heráclito"},
    {"Una vida sin examen no merece ser vivida.", "Sócrates"},
    {"Todos los hombres desean por naturaleza saber.", "Aristóteles"},
    {"El hombre es la medida de todas las cosas.", "Protágoras"},
    {"El arte es largo y la vida breve.", "Hipócrates"},
    {"Dadme un punto de apoyo y moveré el mundo.", "Arquímedes"},
    {"Aprovecha el día y confía lo menos posible en el mañana.", "Horacio"},
    {"La fortuna ayuda a los audaces.", "Virgilio"},
    {"El amor todo lo vence.", "Virgilio"},
    {"Ningún viento es favorable para quien no sabe a qué puerto se dirige.", "Séneca"},
    {"No es pobre el que tiene poco, sino el que desea más.", "Séneca"},
    {"Ama y haz lo que quieras.", "Agustín de Hipona"},
    {"La medida del amor es amar sin medida.", "Bernardo de Claraval"},
    {"La paciencia todo lo alcanza.", "Teresa de Jesús"},
    {"El que lee mucho y anda mucho, ve mucho y sabe mucho.", "Miguel de Cervantes"},
    {"Lo bueno, si breve, dos veces bueno.", "Baltasar Gracián"},
    {"Toda la vida es sueño, y los sueños, sueños son.", "Pedro Calderón de la Barca"},
    {"Poderoso caballero es don Dinero.", "Francisco de Quevedo"},
    {"Hay más cosas en el cielo y en la tierra, Horacio, de las que sueña tu filosofía.",
     "William Shakespeare"},
    {"Estamos hechos de la misma materia que los sueños.", "William Shakespeare"},
    {"Pienso, luego existo.", "René Descartes"},
    {"El corazón tiene razones que la razón no conoce.", "Blaise Pascal"},
    {"Si he visto más lejos, es porque estaba subido a hombros de gigantes.", "Isaac Newton"},
    {"Hay que cultivar nuestro jardín.", "Voltaire"},
    {"La duda no es un estado agradable, pero la certeza es absurda.", "Voltaire"},
    {"Dos cosas llenan el ánimo de admiración: el cielo estrellado sobre mí y la ley moral en mí.",
     "Immanuel Kant"},
    {"Quien tiene un porqué para vivir soporta casi cualquier cómo.", "Friedrich Nietzsche"},
    {"Sin música, la vida sería un error.", "Friedrich Nietzsche"},
    {"El que no sabe lo que busca no entiende lo que encuentra.", "Claude Bernard"},
    {"Caminante, no hay camino, se hace camino al andar.", "Antonio Machado"},
    {"Yo soy yo y mi circunstancia.", "José Ortega y Gasset"},
    {"La imaginación es más importante que el conocimiento.", "Albert Einstein"},
    {"Lo esencial es invisible a los ojos.", "Antoine de Saint-Exupéry"},
}};

}  // namespace

const std::array<TQuote, kQuoteCount>& quotes() { return kQuotes; }

int TQuoteChooser::next() {
  if (sequential_) {
    // In sequential mode the last entry wraps back to 0.
    current_ = (current_ + 1) % kQuoteCount;
  } else {
    // Both bounds are inclusive, so every entry can be drawn. Repeats, including the same entry
    // twice in a row, are possible.
    std::uniform_int_distribution<int> pick(0, kQuoteCount - 1);
    current_ = pick(random_);
  }
  return current_;
}

std::string quoteText(int index, bool withNumber) {
  // C++ % keeps the sign of the dividend: -1 % n is -1, adding n gives n - 1, and a second % n
  // keeps positive values in range. So -1 picks the last entry.
  const TQuote& q = kQuotes[std::size_t(((index % kQuoteCount) + kQuoteCount) % kQuoteCount)];
  std::string text(q.text);
  // The number shown is index + 1 before folding, so an out-of-range index shows a label that
  // differs from the entry it prints.
  return withNumber ? std::to_string(index + 1) + ". " + text : text;
}

std::string quoteAuthorLine(int index) {
  const TQuote& q = kQuotes[std::size_t(((index % kQuoteCount) + kQuoteCount) % kQuoteCount)];
  // The author is set between dashes and followed by three blanks of padding.
  return "- " + std::string(q.author) + " -   ";
}

}  // namespace morvelt
