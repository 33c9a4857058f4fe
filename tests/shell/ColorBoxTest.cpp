/*
 * Checks the TACADColorBox combo: ten fixed entries with Custom at index 0 and index 7 selected at
 * first, how UstawKolorACI turns a text into a selection and DajKolorACI gives a text back. Digits
 * select that index; "T" with a number r + 256*g + 65536*b sets the custom colour and selects
 * index 0; any other text keeps the selection but is returned unchanged. Choosing Custom opens the
 * colour dialog stood in by ScopedColorDialog.
 */
#include <gtest/gtest.h>

#include "ShellDoubles.h"
#include "StdDialogs.h"
#include "UACADColorBox.h"

TEST(ACADColorBox, EntriesAndStartingSelection) {
  TACADColorBox box(nullptr);
  ASSERT_EQ(box.count(), 10);
  EXPECT_EQ(box.itemText(0).toStdString(), "Custom...");
  EXPECT_EQ(box.itemText(3).toStdString(), "Green");
  EXPECT_EQ(box.itemData(3).value<QColor>(), QColor(0, 128, 0));
  EXPECT_EQ(box.itemText(7).toStdString(), "White/Black");
  EXPECT_EQ(box.DajKolorACI(), "7");
  box.UstawKolorACI("");
  EXPECT_EQ(box.currentIndex(), 7) << "an empty text leaves the selection as it was";
  EXPECT_EQ(box.DajKolorACI(), "") << "and is stored back unchanged";
}

TEST(ACADColorBox, ColourTextsRoundTrip) {
  TACADColorBox box(nullptr);
  box.UstawKolorACI("3");
  EXPECT_EQ(box.currentIndex(), 3);
  EXPECT_EQ(box.DajKolorACI(), "3");
  // 255 times 65536 puts 255 in the third byte, which comes back as the blue part.
  const std::string blue = "T" + std::to_string(255 * 65536);
  box.UstawKolorACI(blue);
  EXPECT_EQ(box.currentIndex(), 0);
  EXPECT_EQ(box.CustomColor(), QColor(0, 0, 255));
  EXPECT_EQ(box.DajKolorACI(), blue);
  box.UstawKolorACI("T" + std::to_string(1 + 256 * 2 + 65536 * 3));
  EXPECT_EQ(box.CustomColor(), QColor(1, 2, 3));
}

TEST(ACADColorBox, UnknownTextsKeepTheRecordsColourText) {
  TACADColorBox box(nullptr);
  box.UstawKolorACI("5");
  // Indices out of 1..9, T values beyond 16777215 or negative, and any non-decimal form all fail
  // to parse.
  for (const char* bad : {"10", "0", "-1", "x", "T", "Tabc", "T16777216", "T-5", "1,5", "$5", "T0x10"}) {
    box.UstawKolorACI(bad);
    EXPECT_EQ(box.currentIndex(), 5) << bad;
    // Never "-1" and never the colour of the record shown before.
    EXPECT_EQ(box.DajKolorACI(), bad) << bad;
  }
  box.setCurrentIndex(2);
  // An activated entry makes DajKolorACI follow the list again after the unknown texts.
  emit box.activated(2);  // the user picks a colour
  EXPECT_EQ(box.DajKolorACI(), "2");
}

TEST(ACADColorBox, ChoosingCustomAsksForAColour) {
  ScopedColorDialog dialogs;
  dialogs.dialog.answers = {QColor(10, 20, 30), std::nullopt};
  TACADColorBox box(nullptr);
  box.setCurrentIndex(0);
  emit box.activated(0);
  EXPECT_EQ(box.DajKolorACI(), "T" + std::to_string(10 + 256 * 20 + 65536 * 30));
  emit box.activated(0);  // cancelled: the colour stays
  EXPECT_EQ(box.CustomColor(), QColor(10, 20, 30));
  // The dialog starts from the current custom colour each time, black before any was set.
  EXPECT_EQ(dialogs.dialog.offered, (std::vector<QColor>{QColor(0, 0, 0), QColor(10, 20, 30)}));
}
