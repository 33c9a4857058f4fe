/*
 * Declarations of the exchange dialogs: each form derives from TExchangeToolForm, is built for the
 * main form, and exposes its widgets as public pointer fields next to handlers named after the
 * buttons and radio groups they serve. TRadioGroup pairs a QGroupBox with a QButtonGroup, and
 * forms hold it by value, so each one is built together with its form. TScaleDlg is the one plain
 * QDialog here: it keeps the chosen scale in its own field and reacts to being shown.
 */
#pragma once
// Dialogs of the text exchange formats, the DXF import and the old file
// conversion.
#include <optional>

#include "ExchangeForms.h"

class QButtonGroup;
class QGroupBox;
class QVBoxLayout;

// A titled group of radio buttons with an item index, -1 when none is chosen.
class TRadioGroup {
 public:
  // Declaring this constructor removes the implicit default one, so every form holding a
  // TRadioGroup must build it in its constructor's member initialisers.
  TRadioGroup(QWidget* owner, const char* name, const char* caption, const std::vector<const char*>& items,
              int chosen);
  int ItemIndex() const;
  void SetItemIndex(int i);
  // Box is the visible frame. Buttons groups the radio buttons inside it, and ItemIndex is read
  // through them.
  QGroupBox* Box;
  QButtonGroup* Buttons;
};

class TDXF_MRDXF : public TExchangeToolForm {
  Q_OBJECT
 public:
  explicit TDXF_MRDXF(TMainForm& main);
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  void Button1Click();
  void Button2Click();
  void BitBtn1Click();
};

class TImportTxtF : public TExchangeToolForm {
  Q_OBJECT
 public:
  explicit TImportTxtF(TMainForm& main);
  QLineEdit* Edit1;
  // Built in declaration order before the constructor body runs, so it is usable there.
  TRadioGroup Format;
  // Fixed at five entries, in the order given in the trailing note.
  QCheckBox* Separators[5];  // Tab, Semicolon, Comma, Space, Other
  QLineEdit* Edit2;
  TRadioGroup ScaleGroup;
  QLineEdit* Edit3;
  TRadioGroup Decimal;
  QCheckBox* CheckBox6;
  void Button1Click();
  void RadioGroup3Click();
  void BitBtn1Click();
};

class TExportTxtF : public TExchangeToolForm {
  Q_OBJECT
 public:
  explicit TExportTxtF(TMainForm& main);
  QLineEdit* Edit1;
  TRadioGroup Format;
  TRadioGroup Separator;
  QLineEdit* Edit2;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  TRadioGroup ScaleGroup;
  QLineEdit* Edit3;
  TRadioGroup Decimal;
  TRadioGroup Which;
  void Button1Click();
  void RadioGroup2Click();
  void BitBtn1Click();
};

// "Set scale", shown modally before an M01 import.
class TScaleDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TScaleDlg(QWidget* parent);
  // Starts at 0 until the dialog sets a scale.
  double Scale = 0;
  TRadioGroup Group;
  QLineEdit* Edit1;
  void BitBtn1Click();

 protected:
  // Overridden so the dialog can prepare its controls each time it is shown, not only when it is
  // built.
  void showEvent(QShowEvent* e) override;
};

class TExportToM01F : public TExchangeToolForm {
  Q_OBJECT
 public:
  explicit TExportToM01F(TMainForm& main);
  QLineEdit* Edit1;
  TRadioGroup ScaleGroup;
  void Button1Click();
  void Button2Click();
};

class TExportToSC4WF : public TExchangeToolForm {
  Q_OBJECT
 public:
  explicit TExportToSC4WF(TMainForm& main);
  QLineEdit* Edit1;
  QCheckBox* CheckBox1;
  void Button1Click();
  void Button2Click();
};

class TConvertOldFilesF : public TExchangeToolForm {
  Q_OBJECT
 public:
  explicit TConvertOldFilesF(TMainForm& main);
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  void Button1Click();
  void Button2Click();
  void BitBtn1Click();
};
