/*
 * Holds the dialogs that exchange point files as text and DXF: DXF to MRDX conversion, TXT import
 * and export, the scale question before an M01 import, M01 and SC4W export, and the conversion of
 * old coordinate files. Each dialog collects file names and options from its widgets and checks
 * them in its button handler. It then passes a plain options structure to a converter or text
 * builder. Exports read the point window that is active at the moment of the click; imports open a
 * new captioned window and discard it when the import fails. TRadioGroup supplies numbered radio
 * groups, and ScaleOf turns a scale group's index into a factor for every group that shares the
 * same first entries.
 */
#include "TextFileDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <ctime>

#include "Dialogs.h"
#include "ExchangeCommands.h"
#include "FileDialogs.h"
#include "FileSys.h"
#include "MAIN.h"
#include "NumText.h"
#include "TextCodec.h"
#include "UExportDXF.h"
#include "UObiekty.h"
#include "UOgolne.h"
#include "UPointExports.h"
#include "UPointImports.h"
#include "UPointsF.h"

namespace {

// Warnings here use one OK button, and handlers return right after them.
void Warn(const std::string& text) { MessageDlg(text, TMsgDlgType::mtWarning, mbOK); }

// The TXT import and export dialogs share these entries, so their indices match the cases of
// ScaleOf: 0 none, 1 x0.001, 2 x1000, 3 custom.
const std::vector<const char*> kScaleItems = {"no scale", "mm   --->   m   (x0.001)", "m     --->   mm (x1000)",
                                              "Custom x"};

// The factor of a scale group: 1, 0.001, 1000 or the custom text read with
// "."; nothing when the custom text is not a number.
std::optional<long double> ScaleOf(int item, const QLineEdit* custom) {
  // Only item 3 reads the edit, so a group with three or fewer entries may pass nullptr. An index
  // of -1 (nothing checked) falls to the default. For example, custom text " 2.5 " is trimmed and
  // parsed to 2.5.
  switch (item) {
    case 1: return 0.001L;
    case 2: return 1000.0L;
    case 3: {
      long double v = 0;
      if (!ParseFloat(Trimmed(S(custom->text())), v)) return std::nullopt;
      return v;
    }
    default: return 1.0L;
  }
}

// The save dialog of an export dialog's target: in the survey folder,
// proposing the active document's name; nothing without an active window.
void ChooseExportTarget(TMainForm& main, QLineEdit* edit, const char* ext, const char* filter) {
  TPointsF* w = main.FindActiveChild();
  if (!w) return;
  // The proposed name comes from the active window, and the edit changes only when a file was
  // chosen.
  if (auto f = PromptSaveFile("Save", SurveyDir, ProposedName(*w), ext, filter)) edit->setText(Q(*f));
}

}  // namespace

// Builds a titled group box whose radio buttons have ids equal to their item index, so ItemIndex
// and SetItemIndex work in item positions. With name "RadioGroup2", for example, the third button
// is named "RadioGroup2_2".
TRadioGroup::TRadioGroup(QWidget* owner, const char* name, const char* caption, const std::vector<const char*>& items,
                         int chosen)
    : Box(new QGroupBox(caption, owner)), Buttons(new QButtonGroup(owner)) {
  Box->setObjectName(name);
  auto* l = new QVBoxLayout(Box);
  for (size_t i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], Box);
    b->setObjectName(QString(name) + "_" + QString::number(i));
    Buttons->addButton(b, static_cast<int>(i));
    l->addWidget(b);
  }
  // A chosen index of -1, or any index without a button, checks nothing, so ItemIndex then reports
  // -1 until the user picks an entry.
  SetItemIndex(chosen);
}

// QButtonGroup reports -1 when no button is checked.
int TRadioGroup::ItemIndex() const { return Buttons->checkedId(); }

void TRadioGroup::SetItemIndex(int i) {
  if (QAbstractButton* b = Buttons->button(i)) b->setChecked(true);
}

// ---------------------------------------------------------------- DXF->MRDX

TDXF_MRDXF::TDXF_MRDXF(TMainForm& main) : TExchangeToolForm(main, "DXF_MRDXF", "DXF->MRDX") {
  auto* g = new QGridLayout(this);
  Edit1 = AddEdit(g, 0, "Open DXF file:", "Edit1");
  connect(AddButton(g, 0, 2, "...", "Button1"), &QPushButton::clicked, this, [this] { Button1Click(); });
  Edit2 = AddEdit(g, 1, "Save MRDX file:", "Edit2");
  connect(AddButton(g, 1, 2, "...", "Button2"), &QPushButton::clicked, this, [this] { Button2Click(); });
  g->addWidget(new QLabel("Layer with points. If empty then \"Survey\" is default:", this), 2, 0, 1, 3);
  Edit3 = AddEdit(g, 3, "", "Edit3");
  Edit3->setText("Survey");
  g->addWidget(new QLabel("All texts on layer above will be converted as points.", this), 4, 0, 1, 3);
  g->addWidget(new QLabel("Only points are converted.", this), 5, 0, 1, 3);
  connect(AddButton(g, 6, 2, "Convert", "BitBtn1"), &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TDXF_MRDXF::Button1Click() {
  if (auto f = PromptOpenFile("Open", SurveyDir, "DXF files (*.DXF)|*.DXF|All files (*.*)|*.*", "DXF"))
    Edit1->setText(Q(*f));
}

void TDXF_MRDXF::Button2Click() {
  if (auto f = PromptSaveFile("Save", SurveyDir, "", "MRDX",
                              "MRDX files (*.MRDX)|*.MRDX|DKP files (*.DKP)|*.DKP|All files (*.*)|*.*"))
    Edit2->setText(Q(*f));
}

void TDXF_MRDXF::BitBtn1Click() {
  // PrepareActionExecute runs before the paths are checked, so it happens even when a path is
  // missing.
  main_.PrepareActionExecute();
  // Both paths are trimmed; the layer name from Edit3 is passed as typed.
  const std::string dxf = Trimmed(S(Edit1->text())), mrdx = Trimmed(S(Edit2->text()));
  if (dxf.empty()) {
    ShowMessage("Enter DXF path");
    return;
  }
  if (mrdx.empty()) {
    ShowMessage("Enter MRDX path");
    return;
  }
  // The converter would replace the point file without asking.
  if (FileExists(mrdx) && !AskOverwrite(mrdx)) return;
  // The point-file path comes first, then the DXF path, then the layer.
  StartDxfImport(mrdx, dxf, S(Edit3->text()));
}

// ---------------------------------------------------------------- TXT import

TImportTxtF::TImportTxtF(TMainForm& main)
    : TExchangeToolForm(main, "ImportTxtF", "Import points from TXT file"),
      Format(this, "RadioGroup1", "Format of the file:",
             {"No  X  Y  Z  Code", "No  Code  X  Y  Z", "X  Y  Z  No Code", "No  X  Y  Z"}, -1),
      ScaleGroup(this, "RadioGroup2", "Scale factor", kScaleItems, 0),
      Decimal(this, "RadioGroup3", "Decimal separator:", {"Dot", "Comma"}, 0) {
  // Format starts with no choice (-1), so the user must pick a column order; the import refuses
  // until one is checked.
  auto* g = new QGridLayout(this);
  Edit1 = AddEdit(g, 0, "Read TXT file:", "Edit1");
  connect(AddButton(g, 0, 2, "...", "Button1"), &QPushButton::clicked, this, [this] { Button1Click(); });
  g->addWidget(Format.Box, 1, 0, 1, 3);
  g->addWidget(new QLabel("Columns separator:", this), 2, 0);
  // The boxes are named CheckBox1 to CheckBox5 in this order, and Tab and Space start checked.
  // Positions 0 to 3 match the delimiter strings in BitBtn1Click; position 4 is Other, whose text
  // is Edit2 beside it in row 7.
  const char* names[5] = {"Tab", "Semicolon", "Comma", "Space", "Other"};
  for (int i = 0; i < 5; ++i) {
    Separators[i] = new QCheckBox(names[i], this);
    Separators[i]->setObjectName(QString("CheckBox%1").arg(i + 1));
    g->addWidget(Separators[i], 3 + i, 0);
  }
  Separators[0]->setChecked(true);
  Separators[3]->setChecked(true);
  Edit2 = new QLineEdit(this);
  Edit2->setObjectName("Edit2");
  g->addWidget(Edit2, 7, 1);
  g->addWidget(ScaleGroup.Box, 8, 0, 1, 2);
  Edit3 = new QLineEdit(this);
  Edit3->setObjectName("Edit3");
  // Edit3 holds the factor that is read only when Custom x is chosen.
  g->addWidget(Edit3, 8, 2);
  g->addWidget(Decimal.Box, 9, 0, 1, 3);
  CheckBox6 = new QCheckBox("Skip first line", this);
  CheckBox6->setObjectName("CheckBox6");
  g->addWidget(CheckBox6, 10, 0);
  connect(AddButton(g, 11, 2, "Import", "BitBtn1"), &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  // idClicked follows user clicks, so the comma box keeps its starting state until the decimal
  // group is clicked.
  connect(Decimal.Buttons, &QButtonGroup::idClicked, this, [this] { RadioGroup3Click(); });
}

void TImportTxtF::Button1Click() {
  if (auto f = PromptOpenFile("Open", SurveyDir, "TXT files (*.txt)|*.txt|All files (*.*)|*.*"))
    Edit1->setText(Q(*f));
}

void TImportTxtF::RadioGroup3Click() {
  // A decimal comma cannot also separate columns.
  const bool comma = Decimal.ItemIndex() == 1;
  // The comma box is unchecked on every click, even when Dot is chosen, and stays disabled while
  // Comma is the decimal separator.
  Separators[2]->setChecked(false);
  Separators[2]->setEnabled(!comma);
}

void TImportTxtF::BitBtn1Click() {
  const std::string file = Trimmed(S(Edit1->text()));
  // The checks run in order: file name, format, Other text, at least one separator. The first
  // failure warns and returns before any window exists.
  if (file.empty()) return Warn("Enter file name");
  if (Format.ItemIndex() < 0) return Warn("Select file format");
  const std::string other = Trimmed(S(Edit2->text()));
  if (Separators[4]->isChecked()) {
    if (other.empty()) return Warn("Enter separator first");
    // Other must be a single character as counted by Utf8Length, so "ab" is refused.
    if (Utf8Length(other) > 1) return Warn("Separator is longer than one character");
  }
  // A disabled comma box is always unchecked, because RadioGroup3Click clears it, so only usable
  // separators count here.
  if (std::none_of(Separators, Separators + 5, [](QCheckBox* c) { return c->isChecked(); }))
    return Warn("Choose column separator first");
  TImportRequest req;
  req.Kind = TImportKind::Txt;
  TTxtImportOptions& o = req.Txt;
  o.Delimiters.clear();
  const char* seps[4] = {"\t", ";", ",", " "};
  // Delimiters becomes a string of single-character delimiters; for example, Tab and Space checked
  // give "\t ". The isEnabled test also keeps the comma out when comma is the decimal separator.
  for (int i = 0; i < 4; ++i)
    if (Separators[i]->isChecked() && Separators[i]->isEnabled()) o.Delimiters += seps[i];
  if (Separators[4]->isChecked()) o.Delimiters += other;
  o.DecimalComma = Decimal.ItemIndex() == 1;
  o.SkipFirstLine = CheckBox6->isChecked();
  o.Format = Format.ItemIndex();
  const std::string name = ExtractFileNameNoExt(S(Edit1->text()));
  // This is the same open-window test as the other imports: the bare base name, or the name with a
  // point-file ending.
  if (main_.FindChildByCaption(name + ".DKP") || main_.FindChildByCaption(name + ".MRDX") ||
      main_.FindChildByCaption(name))
    return Warn("File " + name + " is already open.");
  // The scale is checked last, still before the window is created.
  const auto scale = ScaleOf(ScaleGroup.ItemIndex(), Edit3);
  if (!scale) return Warn("Scale is not a number");
  o.Scale = *scale;

  // The window is made first so that the importer can fill its point file. On failure, the
  // importer's error is shown and the window is discarded.
  TPointsF* w = NewCaptionedWindow(main_, name);
  const TImportResult r = ImportFile(w->PlikPTS(), file, req);
  w->RefreshGrid();
  if (!r.Ok) {
    ShowMessage(r.Error);
    DiscardWindow(w);
    return;
  }
  hide();
}

// ---------------------------------------------------------------- TXT export

TExportTxtF::TExportTxtF(TMainForm& main)
    : TExchangeToolForm(main, "ExportTxtF", "Export points to TXT file"),
      Format(this, "RadioGroup1", "File format:", {"No  X  Y  Z  Code", "No  Code  X  Y  Z", "X  Y  Z  No Code"}, 0),
      Separator(this, "RadioGroup2", "Columns separator:", {"Tab", "Semicolon", "Comma", "Space", "Other"}, 3),
      ScaleGroup(this, "RadioGroup3", "Scale factor", kScaleItems, 0),
      Decimal(this, "RadioGroup4", "Decimal separator:", {"Dot", "Comma"}, 0),
      Which(this, "Export", "Export:", {"All points in a file", "Selected points in a file"}, 0) {
  auto* g = new QGridLayout(this);
  Edit1 = AddEdit(g, 0, "Export to TXT file:", "Edit1");
  connect(AddButton(g, 0, 2, "...", "Button1"), &QPushButton::clicked, this, [this] { Button1Click(); });
  // The choices in two columns, so that the window keeps to the height of a
  // laptop screen.
  auto* left = new QGridLayout;
  auto* right = new QGridLayout;
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right);
  g->addLayout(columns, 1, 0, 1, 3);
  left->addWidget(Format.Box, 0, 0, 1, 3);
  left->addWidget(Separator.Box, 1, 0, 1, 2);
  Edit2 = new QLineEdit(this);
  Edit2->setObjectName("Edit2");
  // Edit2 starts disabled because Space (3) is the starting separator; RadioGroup2Click enables it
  // only for Other.
  Edit2->setEnabled(false);
  left->addWidget(Edit2, 1, 2, Qt::AlignBottom);
  // Align starts enabled because Space is the starting choice; after each click on the separator
  // group, RadioGroup2Click keeps it in step.
  CheckBox1 = AddCheck(left, 2, "Align", "CheckBox1", true);
  CheckBox2 = AddCheck(left, 3, "Full precision", "CheckBox2", false);
  left->setRowStretch(4, 1);
  right->addWidget(ScaleGroup.Box, 0, 0, 1, 2);
  Edit3 = new QLineEdit(this);
  Edit3->setObjectName("Edit3");
  right->addWidget(Edit3, 0, 2, Qt::AlignBottom);
  right->addWidget(Decimal.Box, 1, 0, 1, 3);
  right->addWidget(Which.Box, 2, 0, 1, 3);
  right->setRowStretch(3, 1);
  connect(AddButton(g, 2, 2, "Export", "BitBtn1"), &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(Separator.Buttons, &QButtonGroup::idClicked, this, [this] { RadioGroup2Click(); });
}

void TExportTxtF::Button1Click() {
  if (auto f = PromptSaveFile("Save", SurveyDir, "", "txt", "TXT files (*.txt)|*.txt|All files (*.*)|*.*"))
    Edit1->setText(Q(*f));
}

void TExportTxtF::RadioGroup2Click() {
  // Align is offered only with a space separator, and the Other text only with Other.
  CheckBox1->setEnabled(Separator.ItemIndex() == 3);
  Edit2->setEnabled(Separator.ItemIndex() == 4);
}

void TExportTxtF::BitBtn1Click() {
  TPointsF* w = main_.FindActiveChild();
  // Without an active point window the click does nothing, not even a warning.
  if (!w) return;
  const std::string file = Trimmed(S(Edit1->text()));
  if (file.empty()) return Warn("Enter file name.");
  const std::string other = Trimmed(S(Edit2->text()));
  if (Separator.ItemIndex() == 4 && other.empty()) return Warn("Enter separator first.");
  TTxtExportOptions o;
  const char* seps[4] = {"\t", ";", ",", " "};
  // Other uses the trimmed text, which is not limited to one character here. Any other index is
  // clamped to 0 to 3, so -1 would give Tab.
  o.Separator = Separator.ItemIndex() == 4 ? other : seps[std::clamp(Separator.ItemIndex(), 0, 3)];
  o.Align = CheckBox1->isChecked();
  // Full precision writes 8 decimals; otherwise the current sub-job's precision is used.
  o.Decimals = CheckBox2->isChecked() ? 8 : MngOb.CurrentSubJob.Precision;
  const auto scale = ScaleOf(ScaleGroup.ItemIndex(), Edit3);
  if (!scale) return Warn("Scale is not a number");
  o.Scale = *scale;
  o.DecimalComma = Decimal.ItemIndex() == 1;
  // With no format checked, the first format is used.
  o.Format = std::max(0, Format.ItemIndex());
  o.OnlySelected = Which.ItemIndex() == 1;
  // The text is built from all points of the window, with OnlySelected passed to the builder, and
  // then written in one step; a failed write keeps the dialog open.
  if (!WriteExport(file, TxtExportText(w->PlikPTS().Points, o))) {
    ShowMessage("Error saving file: " + file);
    return;
  }
  hide();
}

// ------------------------------------------------------------ M01 and scale

TScaleDlg::TScaleDlg(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      Group(this, "RadioGroup1", "Scale factor:",
            {"none ---> (x1)", "mm   --->   m   (x0.001)", "m     --->   mm (x1000)", "Custom x"}, 0) {
  setObjectName("ScaleDlg");
  setWindowTitle("Set scale");
  setModal(true);
  auto* l = new QVBoxLayout(this);
  l->addWidget(Group.Box);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  l->addWidget(Edit1);
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("BitBtn1");
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("BitBtn2");
  l->addWidget(ok);
  l->addWidget(cancel);
  connect(ok, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TScaleDlg::showEvent(QShowEvent* e) {
  // Scale is set to 0 on every show, so after Cancel or closing it reads 0; only OK with a valid
  // factor sets it.
  Scale = 0;
  QDialog::showEvent(e);
}

void TScaleDlg::BitBtn1Click() {
  // For example, Custom x with "0.5" gives 0.5; unparseable text shows the error and keeps the
  // dialog open.
  const auto scale = ScaleOf(Group.ItemIndex(), Edit1);
  if (!scale) {
    ShowMessage("Error: custom scale factor");
    return;
  }
  Scale = static_cast<double>(*scale);
  accept();
}

TExportToM01F::TExportToM01F(TMainForm& main)
    : TExchangeToolForm(main, "ExportToM01F", "Export to M01"),
      ScaleGroup(this, "RadioGroup1", "Scale factor", {"none", "mm   --->   m   (x0.001)", "m     --->   mm (x1000)"}, 0) {
  auto* g = new QGridLayout(this);
  Edit1 = AddEdit(g, 0, "Export points to file:", "Edit1");
  connect(AddButton(g, 0, 2, "...", "Button1"), &QPushButton::clicked, this, [this] { Button1Click(); });
  g->addWidget(ScaleGroup.Box, 1, 0, 1, 3);
  connect(AddButton(g, 2, 2, "Export to M01", "Button2"), &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TExportToM01F::Button1Click() {
  ChooseExportTarget(main_, Edit1, "m01", "m01 files (*.m01)|*.m01|All files (*.*)|*.*");
}

void TExportToM01F::Button2Click() {
  TPointsF* w = main_.FindActiveChild();
  if (!w) return;
  // The group here has only three entries, so ScaleOf never reaches the custom case. The nullptr
  // edit is never read, and the optional always holds a value.
  const long double scale = *ScaleOf(ScaleGroup.ItemIndex(), nullptr);
  // The file name is trimmed for writing but shown untrimmed in the error.
  if (!WriteExport(Trimmed(S(Edit1->text())), M01ExportText(w->PlikPTS().Points, scale))) {
    ShowMessage("Error saving a file: " + S(Edit1->text()));
    return;
  }
  hide();
}

// ---------------------------------------------------------------------- SC4W

TExportToSC4WF::TExportToSC4WF(TMainForm& main) : TExchangeToolForm(main, "ExportToSC4WF", "Export points to SC4W") {
  auto* g = new QGridLayout(this);
  Edit1 = AddEdit(g, 0, "Export points to file:", "Edit1");
  connect(AddButton(g, 0, 2, "...", "Button1"), &QPushButton::clicked, this, [this] { Button1Click(); });
  CheckBox1 = AddCheck(g, 1, "Scale coordinates: mm --> m", "CheckBox1", true);
  connect(AddButton(g, 2, 2, "Export to SC4W", "Button2"), &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TExportToSC4WF::Button1Click() { ChooseExportTarget(main_, Edit1, "crd", "SC4W files (*.crd)|*.crd"); }

void TExportToSC4WF::Button2Click() {
  TPointsF* w = main_.FindActiveChild();
  if (!w) return;
  // The export text gets the local time of the click together with the sub-job date.
  const std::time_t t = std::time(nullptr);
  std::tm now{};
  localtime_r(&t, &now);
  bool ok = false;
  // An EDateError raised while the text is built counts as a failed save and gets the same message
  // as a write failure.
  try {
    // A checked box gives 0.001 (mm to m); otherwise the factor is 1.
    const std::string text = SC4WExportText(w->PlikPTS().Points, CheckBox1->isChecked() ? 0.001L : 1.0L,
                                            MngOb.CurrentSubJob.Date, now);
    ok = WriteExport(Trimmed(S(Edit1->text())), text);
  } catch (const EDateError&) {
    ok = false;
  }
  if (!ok) {
    ShowMessage("Error saving a file: " + S(Edit1->text()));
    return;
  }
  hide();
}

// ------------------------------------------------------- old file conversion

TConvertOldFilesF::TConvertOldFilesF(TMainForm& main)
    : TExchangeToolForm(main, "ConvertOldFilesF", "Convert old coordinate file to DKP") {
  auto* g = new QGridLayout(this);
  Edit1 = AddEdit(g, 0, "Old file:", "Edit1");
  connect(AddButton(g, 0, 2, "...", "Button1"), &QPushButton::clicked, this, [this] { Button1Click(); });
  Edit2 = AddEdit(g, 1, "New DKP file:", "Edit2");
  connect(AddButton(g, 1, 2, "...", "Button2"), &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(AddButton(g, 2, 2, "Convert", "BitBtn1"), &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TConvertOldFilesF::Button1Click() {
  if (auto f = PromptOpenFile("Open", SurveyDir, "All files (*.*)|*.*")) Edit1->setText(Q(*f));
}

void TConvertOldFilesF::Button2Click() {
  auto f = PromptSaveFile("Save", SurveyDir, ExtractFileNameNoExt(S(Edit1->text())), "DKP",
                          "DKP files (*.DKP)|*.DKP|All files (*.*)|*.*");
  if (!f) return;
  // The new file must lie inside the survey folder; a file elsewhere is refused and Edit2 keeps
  // its old text.
  if (!InFolder(*f, SurveyDir)) {
    ShowMessage("You can save DKP file only in SURVEY directory.");
    return;
  }
  // The overwrite question is asked here, at choosing time. BitBtn1Click does not ask again, so a
  // path typed straight into Edit2 gets no question.
  if (FileExists(*f) && !AskOverwrite(*f, mbYesNoCancel)) return;
  Edit2->setText(Q(*f));
}

void TConvertOldFilesF::BitBtn1Click() {
  std::string error;
  // Both paths are trimmed; on failure, ConvertOldFile's error text becomes the warning.
  if (ConvertOldFile(Trimmed(S(Edit1->text())), Trimmed(S(Edit2->text())), error))
    ShowMessage("OK");
  else
    Warn(error);
}
