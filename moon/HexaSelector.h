#pragma once
// The state of the hexagram selector: the mode, the pair shown, and the latest Colectivo and
// Personal pairs left by the moon-cycle drawing. Choosing a mode, a number or a trigram gives the
// pair to show; the windows only display it.

#include <chrono>
#include <random>

#include "moon/Hexagram.h"

namespace morvelt {

class THexaSelector {
 public:
  THexaSelector()
      : random_(
            static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

  THexaMode mode() const { return mode_; }
  const TTrigramPair& current() const { return current_; }
  const THexagrama& hexagram() const { return hexagramOf(current_.upper, current_.lower); }

  // The drawing of the cycle leaves the pairs of the moment here.
  void setPhases(const TTrigramPair& colectivo, const TTrigramPair& personal) {
    colectivo_ = colectivo;
    personal_ = personal;
  }

  // The pair of a mode: a new draw for "Azar", the latest pairs for the computed modes, the
  // trigram boxes for "Manual".
  const TTrigramPair& chooseMode(THexaMode mode) {
    mode_ = mode;
    return reread(true);
  }
  // The pair of the current mode again, as the moon-cycle paint asks; "Azar" keeps its draw.
  const TTrigramPair& reread(bool drawAgain = false) {
    switch (mode_) {
      case THexaMode::kAzar:
        if (drawAgain) current_ = randomTrigrams(random_);
        break;
      case THexaMode::kColectivo:
        current_ = colectivo_;
        break;
      case THexaMode::kPersonal:
        current_ = personal_;
        break;
      case THexaMode::kManual:
        current_ = manual_;
        break;
    }
    return current_;
  }
  // "Azar": a new random pair (the button works only in that mode).
  const TTrigramPair& drawRandom() {
    if (mode_ == THexaMode::kAzar) current_ = randomTrigrams(random_);
    return current_;
  }
  // Number box: the two trigrams of that hexagram.
  const TTrigramPair& chooseNumber(int number) {
    const THexagrama& h = hexagramNumber(number);
    manual_ = current_ = {h.upper, h.lower};
    return current_;
  }
  // Trigram boxes.
  const TTrigramPair& chooseTrigrams(int upper, int lower) {
    manual_ = current_ = {hexagramOf(upper, lower).upper, hexagramOf(upper, lower).lower};
    return current_;
  }

  std::mt19937& random() { return random_; }

 private:
  THexaMode mode_ = THexaMode::kColectivo;
  TTrigramPair current_{5, 5};
  TTrigramPair colectivo_{5, 5};
  TTrigramPair personal_{5, 5};
  TTrigramPair manual_{5, 5};
  std::mt19937 random_;
};

}  // namespace morvelt
