/*
 * Drives the special flange and special hub dialogs through their named widgets. The tests type
 * texts, click OK or Cancel, and check three things: the message shown, whether the dialog stayed
 * open, and which numeric fields were read. Edits are read in a fixed order, and reading stops at
 * the first text that is not a number, so later fields keep their earlier values.
 */
#include <QComboBox>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "Dialogs.h"
#include "ShellTestSupport.h"
#include "UInputSpecialFlangeF.h"
#include "UInputSpecialHubF.h"

TEST(InputSpecialFlange, FlatFaceCopiesTheDiameterAndZeroRaisedFace) {
  ScopedMessageUI msgs;
  TInputSpecialFlangeF dlg;
  dlg.open();
  EXPECT_EQ(dlg.FaceCombo->currentText(), "RF");
  EXPECT_TRUE(dlg.DiaRFEdit->isEnabled());
  // Index 0 is the flat face, which disables both raised-face edits.
  dlg.FaceCombo->setCurrentIndex(0);
  EXPECT_FALSE(dlg.DiaRFEdit->isEnabled());
  EXPECT_FALSE(dlg.ThcRFEdit->isEnabled());
  SetText(&dlg, "DiaEdit", " 250.5 ");
  SetText(&dlg, "ThcExcRFEdit", "30");
  SetText(&dlg, "PCDEdit", "200");
  SetText(&dlg, "DiaBoltEdit", "-1");  // no range check
  Click(&dlg, "OKButton");
  EXPECT_TRUE(msgs.ui.shown.empty());
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  // With a flat face, OK copies the diameter text exactly as typed, spaces included, into the
  // raised-face diameter edit, and writes a raised-face thickness of zero with two decimals.
  EXPECT_EQ(TextOf(&dlg, "DiaRFEdit"), " 250.5 ");
  EXPECT_EQ(TextOf(&dlg, "ThcRFEdit"), "0.00");
  EXPECT_EQ(dlg.Dia, 250.5);
  EXPECT_EQ(dlg.DiaRF, 250.5);
  EXPECT_EQ(dlg.ThcRF, 0);
  EXPECT_EQ(dlg.ThcExcRF, 30);
  EXPECT_EQ(dlg.DiaBolt, -1);
  EXPECT_EQ(dlg.NoBolt, 0) << "no bolts is accepted";
}

TEST(InputSpecialFlange, TheFirstBadNumberStopsWithItsMessageAndKeepsWhatWasRead) {
  ScopedMessageUI msgs;
  TInputSpecialFlangeF dlg;
  // PCD is preset to 7 to show that it is not read once an earlier field fails.
  dlg.PCD = 7;
  dlg.open();
  SetText(&dlg, "DiaEdit", "300");
  SetText(&dlg, "DiaRFEdit", "200");
  SetText(&dlg, "ThcRFEdit", "2");
  SetText(&dlg, "ThcExcRFEdit", "");
  SetText(&dlg, "PCDEdit", "250");
  SetText(&dlg, "DiaBoltEdit", "x");
  Click(&dlg, "OKButton");
  // Dia, DiaRF and ThcRF are read before the empty ThcExcRF stops the reading.
  ASSERT_EQ(msgs.ui.Texts(), std::vector<std::string>{"Flange Thc. (exc RF) is not a number"});
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(dlg.Dia, 300);
  EXPECT_EQ(dlg.ThcRF, 2);
  EXPECT_EQ(dlg.PCD, 7) << "fields after the failure keep their values";
  // Cancel rejects the dialog but does not undo values already read.
  Click(&dlg, "CancelButton");
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  EXPECT_EQ(dlg.Dia, 300);
  SetText(&dlg, "ThcExcRFEdit", "20");
  msgs.ui.Clear();
  dlg.open();
  Click(&dlg, "OKButton");
  // Once ThcExcRF is valid, reading goes on past PCD and stops at the bolt diameter "x".
  EXPECT_EQ(msgs.ui.Texts(), std::vector<std::string>{"Bolt diameter is not a number"});
}

TEST(InputSpecialHub, ReadsFourNumbersOrNamesTheFirstBadOne) {
  ScopedMessageUI msgs;
  TInputSpecialHubF dlg;
  dlg.open();
  // With all four edits empty, the first one, the overall diameter, is named.
  Click(&dlg, "BitBtn2");
  EXPECT_EQ(msgs.ui.Texts(), std::vector<std::string>{"Overall Diameter is not a number"});
  EXPECT_TRUE(dlg.isVisible());
  const char* edits[] = {"LabeledEdit1", "LabeledEdit2", "LabeledEdit3", "LabeledEdit4"};
  const char* messages[] = {"Design Thickness is not a number", "Hub length is not a number",
                            "Deign Pipe Diameter is not a number"};
  // Each round fills one more edit with 100, 101 or 102, so the message moves on to the next edit
  // in order.
  for (int k = 0; k < 3; ++k) {
    SetText(&dlg, edits[k], std::to_string(100 + k));
    msgs.ui.Clear();
    Click(&dlg, "BitBtn2");
    EXPECT_EQ(msgs.ui.Texts(), std::vector<std::string>{messages[k]});
  }
  // Spaces around the text do not stop it being read as a number.
  SetText(&dlg, "LabeledEdit4", " 60.3 ");
  msgs.ui.Clear();
  Click(&dlg, "BitBtn2");
  EXPECT_TRUE(msgs.ui.shown.empty());
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.OverallDia, 100);
  EXPECT_EQ(dlg.DesignThc, 101);
  EXPECT_EQ(dlg.HubLength, 102);
  EXPECT_EQ(dlg.DesignPipeDia, 60.3);
  dlg.open();
  EXPECT_EQ(TextOf(&dlg, "LabeledEdit1"), "100") << "the texts stay between uses";
}
