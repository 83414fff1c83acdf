/*
 * Runs every test inside one QApplication, registering the glyph font from the data folder before
 * gtest starts.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "drawing/GlyphFont.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  morvelt::registerGlyphFont(MORVELT_DATA_DIR);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
