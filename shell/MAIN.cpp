#include "MAIN.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QTableView>

#include "Dialogs.h"
#include "FileSys.h"
#include "UCompanySetup.h"
#include "UKody.h"
#include "UKonf.h"
#include "UObiekty.h"
#include "UPointsF.h"

TMainForm* MainForm = nullptr;

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
const char* const kPickText = "Choose point (Esc - cancel)";
}  // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle("MERIDEX");
  resize(908, 594);
  mdi_ = new QMdiArea(this);
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdi_);
  connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { ActionList1Update(); });
  BuildActions();
  BuildMenus();
  if (!MainForm) MainForm = this;
}

TMainForm::~TMainForm() {
  // Point windows (also closed ones not yet deleted) go first, while the
  // command tables their signals reach still exist.
  destroying_ = true;
  delete mdi_;
  if (MainForm == this) MainForm = nullptr;
}

TPointsF* TMainForm::FindActiveChild() const {
  if (destroying_) return nullptr;
  // currentSubWindow stays set while a tool window has the focus.
  QMdiSubWindow* sub = mdi_->currentSubWindow();
  return sub ? qobject_cast<TPointsF*>(sub->widget()) : nullptr;
}

std::vector<TPointsF*> TMainForm::PointWindows() const {
  std::vector<TPointsF*> out;
  if (destroying_) return out;
  for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder))
    if (auto* p = qobject_cast<TPointsF*>(sub->widget())) out.push_back(p);
  return out;
}

bool TMainForm::ChildWindowExists(const std::string& Caption) const {
  if (Caption.empty()) return !PointWindows().empty();
  return FindChildByCaption(Caption) != nullptr;
}

TPointsF* TMainForm::FindChildByCaption(const std::string& Caption) const {
  TPointsF* found = nullptr;
  for (TPointsF* p : PointWindows())
    if (p->windowTitle().toStdString() == Caption) found = p;
  return found;
}

TPointsF* TMainForm::OpenChildWindow() {
  auto* child = new TPointsF;
  QMdiSubWindow* sub = mdi_->addSubWindow(child);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  child->show();
  mdi_->setActiveSubWindow(sub);
  connect(child, &QObject::destroyed, this, [this] { ActionList1Update(); });
  ActionList1Update();
  return child;
}

void TMainForm::ActivateChildWindow(TPointsF* child) {
  for (QMdiSubWindow* sub : mdi_->subWindowList())
    if (sub->widget() == child) {
      mdi_->setActiveSubWindow(sub);
      sub->raise();
    }
}

void TMainForm::BeginPickPoint(IPickRequester* Requester) {
  TPointsF* current = FindActiveChild();
  if (!current) return;
  PickRequester = Requester;
  ActivateChildWindow(current);
  current->Grid()->setFocus();
  PickMode = true;
  ActionList1Update();
}

void TMainForm::FinishPickPoint() {
  PickMode = false;
  IPickRequester* requester = PickRequester;
  TPktXYZ picked = PickedPoint;
  PickRequester = nullptr;
  ClearPoint(PickedPoint);
  ActionList1Update();
  if (requester) requester->ReceivePoint(picked);
}

void TMainForm::ResetPickPoint() {
  PickMode = false;
  PickRequester = nullptr;
  ClearPoint(PickedPoint);
  ActionList1Update();
}

// Pending window messages are not processed here: nothing may re-enter a
// document while a command starts.
void TMainForm::CancelPickPoint() { ResetPickPoint(); }
void TMainForm::PrepareActionExecute() { CancelPickPoint(); }

void TMainForm::ForgetRequester(IPickRequester* Requester) {
  if (PickRequester == Requester) ResetPickPoint();
}

QAction* TMainForm::Action(const std::string& name) const {
  auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

QAction* TMainForm::AddAction(const std::string& name, const std::string& caption, const std::string& hint) {
  auto* a = new QAction(Q(caption), this);
  a->setObjectName(Q(name));
  if (!hint.empty()) {
    // "Short|Long": the short part is the tool tip, the long one the status tip.
    QString h = Q(hint);
    a->setToolTip(h.section('|', 0, 0));
    a->setStatusTip(h.section('|', -1));
  }
  a->setEnabled(false);  // until a later step gives the command its handler
  actions_[name] = a;
  actionList_.push_back(a);
  connect(a, &QAction::triggered, this, [this, name] { Execute(name); });
  return a;
}

void TMainForm::Bind(const std::string& name, std::function<void()> execute, std::function<bool()> enabled,
                     bool prepare) {
  commands_[name] = Command{std::move(execute), std::move(enabled), prepare};
}

bool TMainForm::Execute(const std::string& name) {
  auto it = commands_.find(name);
  if (it == commands_.end()) return false;
  Command& c = it->second;
  // The rule is checked again just before the command runs.
  if (c.enabled && !c.enabled()) return false;
  if (c.prepare) PrepareActionExecute();
  c.execute();
  ActionList1Update();
  return true;
}

void TMainForm::ActionList1Update() {
  if (destroying_) return;
  const QString pick = PickMode ? QString(kPickText) : QString();
  for (TPointsF* p : PointWindows()) p->SetPickText(pick);
  for (auto& [name, action] : actions_) {
    auto it = commands_.find(name);
    action->setEnabled(it != commands_.end() && (!it->second.enabled || it->second.enabled()));
  }
  if (TPointsF* w = FindActiveChild()) {
    if (QAction* a = Action("AOrderOFF")) a->setChecked(w->SortMode == 0);
    if (QAction* a = Action("AOrderABC")) a->setChecked(w->SortMode == 1);
    if (QAction* a = Action("AOrder123")) a->setChecked(w->SortMode == 2);
  }
}

void TMainForm::ForCurrent(const std::function<void(TPointsF&)>& f) {
  if (TPointsF* w = FindActiveChild()) f(*w);
}

void TMainForm::SetSortMode(int mode) {
  ForCurrent([mode](TPointsF& w) {
    w.SortMode = mode;
    w.RefreshGrid();
  });
}

void TMainForm::BuildActions() {
  const auto W = [this] { return HasActivePointsWindow(); };
  const auto always = [] { return true; };
  const auto anyChild = [this] { return !mdi_->subWindowList().isEmpty(); };

  struct Simple {
    const char* name;
    const char* caption;
    void (TPointsF::*op)();
  };
  const Simple family3[] = {{"ASelectAll", "Select all points", &TPointsF::SelectAllVisible},
                            {"ADeselectAll", "Deselect all points", &TPointsF::DeselectAll},
                            {"ASelectMarkedPoints", "Select marked points", &TPointsF::SelectMarked},
                            {"AUnselectMarkedPoints", "Deselect marked points", &TPointsF::DeselectMarked},
                            {"ASelectDeselect", "Select/Deselect", &TPointsF::ToggleMarked},
                            {"ASelectDeselectAll", "Select/Deselect All", &TPointsF::InvertAllVisible}};
  for (const auto& s : family3) {
    AddAction(s.name, s.caption);
    auto op = s.op;
    Bind(s.name, [this, op] { ForCurrent([op](TPointsF& w) { (w.*op)(); }); }, W, false);
  }
  AddAction("ATurnONFiltering", "Filtering ON/OFF", "Turn ON/OFF filtering");
  Bind("ATurnONFiltering",
       [this] {
         ForCurrent([](TPointsF& w) {
           w.Filter.Filtering = !w.Filter.Filtering;
           if (!w.RefreshGrid()) w.Filter.Filtering = !w.Filter.Filtering;
         });
       },
       W, false);
  AddAction("AFilterSelected", "Filtering selected points", "Filtering - selected points");
  Bind("AFilterSelected",
       [this] {
         ForCurrent([](TPointsF& w) {
           w.Filter.NumberFilter.clear();
           w.Filter.CodeFilter.clear();
           w.Filter.FilterSelected = !w.Filter.FilterSelected;
           w.Filter.Filtering = w.Filter.FilterSelected;
           w.RefreshGrid();
         });
       },
       W, false);
  const std::pair<const char*, const char*> sorts[] = {{"AOrderOFF", "Sort OFF"}, {"AOrderABC", "Sort ABC"},
                                                       {"AOrder123", "Sort 123"}};
  const char* sortHints[] = {"Turn off order", "Order ABC", "Order 123"};
  for (int m = 0; m < 3; ++m) {
    AddAction(sorts[m].first, sorts[m].second, sortHints[m])->setCheckable(true);
    Bind(sorts[m].first, [this, m] { SetSortMode(m); }, W, false);
  }
  AddAction("AOrderChange", "Sort - change method", "Change sort method");
  Bind("AOrderChange", [this] { ForCurrent([this](TPointsF& w) { SetSortMode((w.SortMode + 1) % 3); }); }, W, false);
  AddAction("ASetFocusOnList", "Set focus on list of points");
  Bind("ASetFocusOnList",
       [this] {
         ForCurrent([this](TPointsF& w) {
           activateWindow();
           ActivateChildWindow(&w);
           w.Grid()->setFocus();
         });
       },
       W, false);

  AddAction("HelpAbout1", "&About...");
  AddAction("FileExit1", "E&xit", "Exit|Exit application");
  Bind("FileExit1", [this] { close(); }, always, false);
  AddAction("ACloseActiveWindow", "Close active window");
  Bind("ACloseActiveWindow", [this] { ACloseActiveWindowExecute(); }, always, false);
  QAction* esc = AddAction("APrzerwijTool", "");
  esc->setShortcut(QKeySequence(Qt::Key_Escape));
  esc->setShortcutContext(Qt::ApplicationShortcut);
  // Esc closes the tool window in front, then ends pick mode.
  Bind("APrzerwijTool",
       [this] {
         ACloseActiveWindowExecute();
         CancelPickPoint();
       },
       always, false);
  addAction(esc);

  const std::pair<const char*, const char*> windows[] = {{"WindowCascade1", "&Cascade"},
                                                         {"WindowTileItem", "Tile &Horizontally"},
                                                         {"WindowTileItem2", "Tile &Vertically"},
                                                         {"WindowMinimizeAll1", "&Minimize All"},
                                                         {"WindowArrangeAll1", "&Arrange All"}};
  for (const auto& [name, caption] : windows) AddAction(name, caption);
  Bind("WindowCascade1", [this] { mdi_->cascadeSubWindows(); }, anyChild, false);
  Bind("WindowTileItem", [this] { mdi_->tileSubWindows(); }, anyChild, false);
  Bind("WindowTileItem2", [this] { mdi_->tileSubWindows(); }, anyChild, false);
  Bind("WindowMinimizeAll1",
       [this] {
         for (QMdiSubWindow* s : mdi_->subWindowList()) s->showMinimized();
       },
       anyChild, false);
  Bind("WindowArrangeAll1", [this] { mdi_->tileSubWindows(); }, anyChild, false);
}

void TMainForm::BuildMenus() {}

void TMainForm::ACloseActiveWindowExecute() {
  QWidget* w = QApplication::activeWindow();
  if (w && w != this && w->isWindow()) w->close();
}

std::string TMainForm::BaseTitle() const { return "MERIDEX ver. 1.66c" + CompanySetup.GetCustomizedText(); }

void TMainForm::FormShow() {
  std::string title = BaseTitle();
  if (Konf.ExtensionTS) title += "  EXTENSION_TS";
  setWindowTitle(Q(title));
  FirstActivation = true;
  NewWindowCounter = 0;
  ResetPickPoint();
  InitCodePatterns();
  if (QAction* a = Action("AGSI_OBSCust")) a->setText(Q("RAYS-ARAYS for " + CompanySetup.CompanyName));
  if (QAction* a = Action("ASpoolTransform")) a->setVisible(Konf.ExtensionTS);
}

void TMainForm::FormActivate() {
  if (!FirstActivation) return;
  FirstActivation = false;
  if (RunYourNameDialog) RunYourNameDialog();
  if (RunJobManager) RunJobManager();
}

void TMainForm::SetTitleAfterJobManager() {
  setWindowTitle(Q(BaseTitle() + " [" + MngOb.CurrentClient.FolderName + "-" + MngOb.CurrentSubJob.FolderName + "]"));
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // Each point window, in child order, may refuse (its save question).
  for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder)) {
    QPointer<QMdiSubWindow> guard(sub);
    if (!sub->close()) {
      event->ignore();
      return;
    }
  }
  event->accept();
}

void TMainForm::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    if (!isMaximized() && shown_) showMaximized();
    FormActivate();
  }
  QMainWindow::changeEvent(event);
}

void TMainForm::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) CancelPickPoint();
  QMainWindow::mousePressEvent(event);
}
