#pragma once
// The chart wheel as a picture file: PNG, SVG or PDF, drawn by the same renderer as the screen,
// laid out on a wheel of a fixed height and scaled to the size asked for, so every size keeps
// the proportions of the wheel on a screen. The file is replaced in one step.

#include <optional>
#include <string>

#include "drawing/WheelInput.h"

namespace morvelt {

// Height of the picture the wheel is laid out on before it is scaled.
inline constexpr int kWheelPictureHeight = 900;
// Pictures are 5:4, leaving the side lists room beside the wheel.
inline constexpr int kWheelPictureWidth = kWheelPictureHeight * 5 / 4;

enum class TPictureKind { kPng, kSvg, kPdf };

// By the file's extension (any letter case); nothing for another extension.
std::optional<TPictureKind> pictureKindOf(const std::string& path);

// The name a picture of a chart is offered under: the record's name and the chart's civil date,
// "Ana Pérez 1980-03-21", with the characters a file name cannot hold (/ \\ : * ? " < > |)
// and control characters left out. Empty for an empty name.
std::string pictureFileStem(const std::string& name, double dayNumber);

// Writes the picture `height` pixels high and 5/4 of that wide. False with the reason in error
// when the file could not be written; an existing file then stays as it was.
bool writeWheelPicture(const std::string& path, TPictureKind kind, int height,
                       const TWheelInput& in, std::string& error);

}  // namespace morvelt
