#include "MAIN.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <QPointer>
#include <QTableView>
#include <algorithm>

#include "CommandTable.h"
#include "Dialogs.h"
#include "EditingDialogs.h"
#include "FileSys.h"
#include "SelectionDialogs.h"
#include "UCompanySetup.h"
#include "UKody.h"
#include "UKonf.h"
#include "UObiekty.h"
#include "UOgolne.h"
#include "UPointsF.h"
#include "ModalAbove.h"
#include "MainWindowHost.h"
#include "UShortcuts.h"
#include "WorkArea.h"

TMainForm* MainForm = nullptr;

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
const char* const kPickText = "Choose point (Esc - cancel)";

// The point window of a sub-window; none while that sub-window is being
// destroyed (its own destructor has run, only its QWidget part is left),
// which focus and activation signals can reach during a close.
TPointsF* PointsOf(QMdiSubWindow* sub) {
  auto* live = qobject_cast<QMdiSubWindow*>(static_cast<QObject*>(sub));
  return live ? qobject_cast<TPointsF*>(live->widget()) : nullptr;
}

std::vector<TModuleRegistrar>& Modules() {
  static std::vector<TModuleRegistrar> modules;
  return modules;
}

// The window menu's tiles: Qt::Horizontal puts the open point windows side by
// side, each as high as the frame ("Tile Vertically"); Qt::Vertical stacks
// them, each as wide as the frame ("Tile Horizontally"). Minimised windows
// keep a row along the bottom edge.
void TileSubWindows(QMdiArea& area, Qt::Orientation direction) {
  std::vector<QMdiSubWindow*> open;
  int iconRow = 0;
  for (QMdiSubWindow* s : area.subWindowList(QMdiArea::CreationOrder)) {
    if (s->isHidden()) continue;
    if (s->isMinimized())
      iconRow = std::max(iconRow, s->height());
    else
      open.push_back(s);
  }
  if (open.empty()) return;
  QRect r = area.viewport()->rect();
  r.setBottom(std::max(r.top(), r.bottom() - iconRow));
  const int n = static_cast<int>(open.size());
  const bool sideBySide = direction == Qt::Horizontal;
  const int length = sideBySide ? r.width() : r.height();
  for (int i = 0; i < n; ++i) {
    QMdiSubWindow* s = open[static_cast<size_t>(i)];
    if (s->isMaximized()) s->showNormal();
    const int from = length * i / n, to = length * (i + 1) / n;
    s->setGeometry(sideBySide ? QRect(r.left() + from, r.top(), to - from, r.height())
                              : QRect(r.left(), r.top() + from, r.width(), to - from));
  }
}

// The last window opened that shows its normal frame, or none.
const QMdiSubWindow* LastOpenSubWindow(const QMdiArea& area) {
  const QList<QMdiSubWindow*> all = area.subWindowList(QMdiArea::CreationOrder);
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (!(*it)->isHidden() && !(*it)->isMinimized() && !(*it)->isMaximized()) return *it;
  return nullptr;
}

// A new point window opens inside the visible workspace, title bar and
// buttons included: one title bar below and right of the last window opened
// (the cascade), taking what is left of the workspace there; where not even
// its smallest size is left, back in the top-left corner, no larger than the
// workspace. A workspace not shown yet has no size to keep to.
void PlaceInsideWorkspace(const QMdiArea& area, QMdiSubWindow& sub, const QMdiSubWindow* last) {
  if (!area.isVisible()) return;
  const QRect view = area.viewport()->rect();
  const QSize smallest = sub.minimumSizeHint();
  QPoint at = view.topLeft();
  QSize size = sub.size().boundedTo(view.size());
  if (last) {
    const int step = sub.contentsMargins().top();
    const QPoint next = last->pos() + QPoint(step, step);
    const QSize room(view.right() - next.x() + 1, view.bottom() - next.y() + 1);
    if (view.contains(next) && room.width() >= smallest.width() && room.height() >= smallest.height()) {
      at = next;
      size = size.boundedTo(room);
    }
  }
  sub.setGeometry(QRect(at, size.expandedTo(smallest)));
}

// "Arrange All": the minimised windows in rows along the bottom edge, left to
// right; open windows stay where they are.
void ArrangeIcons(QMdiArea& area) {
  const QRect r = area.viewport()->rect();
  int x = r.left(), bottom = r.bottom() + 1, rowHeight = 0;
  for (QMdiSubWindow* s : area.subWindowList(QMdiArea::CreationOrder)) {
    if (s->isHidden() || !s->isMinimized()) continue;
    if (x > r.left() && x + s->width() > r.right() + 1) {
      x = r.left();
      bottom -= rowHeight;
      rowHeight = 0;
    }
    s->move(x, bottom - s->height());
    x += s->width();
    rowHeight = std::max(rowHeight, s->height());
  }
}
}  // namespace

void AddModule(TModuleRegistrar registrar) {
  for (TModuleRegistrar r : Modules())
    if (r == registrar) return;
  Modules().push_back(registrar);
}

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle("MERIDEX");
  resize(908, 594);
  // Every dialog of the program opens inside the screen's work area, and a
  // modal one above every other window of the program.
  FitWindowsOnShow(this);
  KeepModalWindowsAbove(this);
  mdi_ = new QMdiArea(this);
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdi_);
  connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { ActionList1Update(); });
  // Qt has no idle time: enabling is applied again whenever the focus or the
  // active window changes (a modal dialog that closed, another tool window).
  connect(qApp, &QApplication::focusChanged, this, [this] { ActionList1Update(); });
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { ActionList1Update(); });
  BuildActions();
  BuildFileCommands();
  BuildDialogCommands();
  RegisterSelectionDialogs(*this);
  RegisterEditingDialogs(*this);
  for (TModuleRegistrar r : Modules()) r(*this);
  BuildMenus();
  if (!MainForm) MainForm = this;
  ActionList1Update();
}

TMainForm::~TMainForm() {
  // Point windows (also closed ones not yet deleted) go first, while the
  // command tables their signals reach still exist.
  destroying_ = true;
  // Focus changes while the children go must not reach this half-destroyed
  // window.
  disconnect(qApp, nullptr, this, nullptr);
  delete mdi_;
  SetMainWindowHost(nullptr);
  if (MainForm == this) MainForm = nullptr;
}

TPointsF* TMainForm::FindActiveChild() const {
  if (destroying_) return nullptr;
  // currentSubWindow stays set while a tool window has the focus.
  QMdiSubWindow* sub = mdi_->currentSubWindow();
  return sub ? PointsOf(sub) : nullptr;
}

QMdiSubWindow* TMainForm::CurrentSubWindow() const { return destroying_ ? nullptr : mdi_->currentSubWindow(); }

std::vector<TPointsF*> TMainForm::PointWindows() const {
  std::vector<TPointsF*> out;
  if (destroying_) return out;
  for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder))
    if (TPointsF* p = PointsOf(sub)) out.push_back(p);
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
  const QMdiSubWindow* last = LastOpenSubWindow(*mdi_);
  QMdiSubWindow* sub = mdi_->addSubWindow(child);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  // The frame grows around the point window's own client size.
  const QMargins frame = sub->contentsMargins();
  sub->resize(TPointsF::ClientSize.grownBy(frame));
  PlaceInsideWorkspace(*mdi_, *sub, last);
  child->show();
  mdi_->setActiveSubWindow(sub);
  connect(child, &QObject::destroyed, this, [this] { ActionList1Update(); });
  // Changes a tool window makes to the document, outside any command.
  connect(child, &TPointsF::DocumentStateChanged, this, [this] { ActionList1Update(); });
  ActionList1Update();
  return child;
}

void TMainForm::ActivateChildWindow(TPointsF* child) {
  for (QMdiSubWindow* sub : mdi_->subWindowList())
    if (PointsOf(sub) == child) {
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

void TMainForm::Handle(const std::string& name, std::function<void()> execute) {
  handlers_[name] = std::move(execute);
}

bool TMainForm::RuleAllows(const TCommandDef& def) const {
  TPointsF* w = FindActiveChild();
  const bool J = !MngOb.CurrentSubJob.FolderName.empty();
  switch (def.Rule) {
    case TEnableRule::Always: return true;
    case TEnableRule::W:
    case TEnableRule::SpoolTransform:
    case TEnableRule::SortMode0:
    case TEnableRule::SortMode1:
    case TEnableRule::SortMode2: return w != nullptr;
    case TEnableRule::J:
    case TEnableRule::CustomConverter: return J;
    case TEnableRule::V: return !SurveyDir.empty();
    case TEnableRule::FileSaveModified: return w && w->PlikPTS().Modified;
    case TEnableRule::UndoNotEmpty: return w && !w->PlikPTS().UndoList.empty();
    case TEnableRule::HasFlanges: return w && !w->PlikPTS().Flanges.empty();
    case TEnableRule::ExtensionTSExport: return w && Konf.ExtensionTS;
    case TEnableRule::WindowCommands: return !mdi_->subWindowList().isEmpty();
  }
  return false;
}

bool TMainForm::Execute(const std::string& name) {
  const TCommandDef* def = FindCommand(name);
  auto it = handlers_.find(name);
  // A command without a handler cannot run; the rule is checked again just
  // before a command runs.
  if (!def || it == handlers_.end() || !RuleAllows(*def)) return false;
  if (def->PreparesAction) PrepareActionExecute();
  it->second();
  ActionList1Update();
  return true;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Shortcut) {
    auto* se = static_cast<QShortcutEvent*>(event);
    if (se->isAmbiguous()) {
      ExecuteFirstWithShortcut(se->key());
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

bool TMainForm::ExecuteFirstWithShortcut(const QKeySequence& key) {
  if (key.isEmpty()) return false;
  ActionList1Update();
  for (QAction* a : actionList_)
    if (a->shortcut() == key && a->isEnabled()) return Execute(a->objectName().toStdString());
  return false;
}

void TMainForm::ActionList1Update() {
  if (destroying_) return;
  const QString pick = PickMode ? QString(kPickText) : QString();
  for (TPointsF* p : PointWindows()) p->SetPickText(pick);
  for (const TCommandDef& def : CommandTable()) {
    QAction* action = Action(def.Name);
    action->setEnabled(handlers_.count(def.Name) && RuleAllows(def));
  }
  Action("AUndo")->setToolTip(QString::fromStdString(AUndoHint()));
  if (TPointsF* w = FindActiveChild()) {
    Action("AOrderOFF")->setChecked(w->SortMode == 0);
    Action("AOrderABC")->setChecked(w->SortMode == 1);
    Action("AOrder123")->setChecked(w->SortMode == 2);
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
  for (const TCommandDef& def : CommandTable()) {
    auto* a = new QAction(Q(def.Caption), this);
    a->setObjectName(def.Name);
    QString hint = Q(def.Hint);
    hint.remove('&');
    if (!hint.isEmpty()) {
      // "Short|Long": the short part is the tool tip, the long one the status text.
      a->setToolTip(hint.section('|', 0, 0));
      a->setStatusTip(hint.section('|', -1));
    }
    if (def.Rule == TEnableRule::SortMode0 || def.Rule == TEnableRule::SortMode1 ||
        def.Rule == TEnableRule::SortMode2)
      a->setCheckable(true);
    a->setEnabled(false);
    const std::string name = def.Name;
    connect(a, &QAction::triggered, this, [this, name] { Execute(name); });
    // Several actions may carry one key (Esc always does): as in an action
    // list, the first enabled one in list order runs.
    a->installEventFilter(this);
    // Keys typed in point windows and in the modeless tool windows reach the
    // commands too (a modal dialog still blocks them).
    a->setShortcutContext(Qt::ApplicationShortcut);
    actions_[name] = a;
    actionList_.push_back(a);
    addAction(a);  // shortcuts work wherever the main window has the focus chain
  }

  struct Simple {
    const char* name;
    void (TPointsF::*op)();
  };
  const Simple family3[] = {{"ASelectAll", &TPointsF::SelectAllVisible},
                            {"ADeselectAll", &TPointsF::DeselectAll},
                            {"ASelectMarkedPoints", &TPointsF::SelectMarked},
                            {"AUnselectMarkedPoints", &TPointsF::DeselectMarked},
                            {"ASelectDeselect", &TPointsF::ToggleMarked},
                            {"ASelectDeselectAll", &TPointsF::InvertAllVisible}};
  for (const auto& s : family3) {
    auto op = s.op;
    Handle(s.name, [this, op] { ForCurrent([op](TPointsF& w) { (w.*op)(); }); });
  }
  Handle("ATurnONFiltering", [this] {
    ForCurrent([](TPointsF& w) {
      w.Filter.Filtering = !w.Filter.Filtering;
      if (!w.RefreshGrid()) w.Filter.Filtering = !w.Filter.Filtering;
    });
  });
  Handle("AFilterSelected", [this] {
    ForCurrent([](TPointsF& w) {
      w.Filter.NumberFilter.clear();
      w.Filter.CodeFilter.clear();
      w.Filter.FilterSelected = !w.Filter.FilterSelected;
      w.Filter.Filtering = w.Filter.FilterSelected;
      w.RefreshGrid();
    });
  });
  Handle("AOrderOFF", [this] { SetSortMode(0); });
  Handle("AOrderABC", [this] { SetSortMode(1); });
  Handle("AOrder123", [this] { SetSortMode(2); });
  Handle("AOrderChange", [this] { ForCurrent([this](TPointsF& w) { SetSortMode((w.SortMode + 1) % 3); }); });
  Handle("ASetFocusOnList", [this] {
    ForCurrent([this](TPointsF& w) {
      activateWindow();
      ActivateChildWindow(&w);
      w.Grid()->setFocus();
    });
  });
  Handle("FileExit1", [this] { close(); });
  Handle("ACloseActiveWindow", [this] { ACloseActiveWindowExecute(); });
  // Esc closes the tool window in front, then ends pick mode.
  Handle("APrzerwijTool", [this] {
    ACloseActiveWindowExecute();
    CancelPickPoint();
  });
  Handle("WindowCascade1", [this] { mdi_->cascadeSubWindows(); });
  Handle("WindowTileHorizontal1", [this] { TileSubWindows(*mdi_, Qt::Vertical); });
  Handle("WindowTileVertical1", [this] { TileSubWindows(*mdi_, Qt::Horizontal); });
  Handle("WindowMinimizeAll1", [this] {
    for (QMdiSubWindow* s : mdi_->subWindowList()) s->showMinimized();
  });
  Handle("WindowArrange1", [this] { ArrangeIcons(*mdi_); });
}

namespace {
void AddMenuItems(QMenu* menu, const std::vector<TMenuItemDef>& items, const TMainForm& form) {
  for (const TMenuItemDef& item : items) {
    if (item.Separator) {
      menu->addSeparator();
    } else if (*item.Action == 0) {
      AddMenuItems(menu->addMenu(QString::fromUtf8(item.Caption)), item.Items, form);
    } else if (item.OwnCaption) {
      // An item with a caption of its own follows the action in all but the text.
      QAction* action = form.Action(item.Action);
      QAction* own = menu->addAction(QString::fromUtf8(item.Caption));
      QObject::connect(own, &QAction::triggered, action, &QAction::trigger);
      auto follow = [own, action] {
        own->setEnabled(action->isEnabled());
        own->setVisible(action->isVisible());
      };
      follow();  // from the start: a command without a handler is disabled already
      QObject::connect(action, &QAction::changed, own, follow);
    } else {
      menu->addAction(form.Action(item.Action));
    }
  }
}
}  // namespace

void TMainForm::BuildMenus() {
  for (const TMenuItemDef& top : MainMenuDef()) {
    QMenu* menu = menuBar()->addMenu(Q(top.Caption));
    AddMenuItems(menu, top.Items, *this);
    connect(menu, &QMenu::aboutToShow, this, [this] { ActionList1Update(); });
    if (top.WindowList) {
      QAction* separator = menu->addSeparator();
      // The open point windows are listed at the end of the window menu.
      connect(menu, &QMenu::aboutToShow, this, [this, menu, separator] {
        bool after = false;
        for (QAction* a : menu->actions()) {
          if (after) menu->removeAction(a), a->deleteLater();
          if (a == separator) after = true;
        }
        for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder)) {
          QAction* a = menu->addAction(sub->windowTitle());
          a->setCheckable(true);
          a->setChecked(sub == mdi_->currentSubWindow());
          connect(a, &QAction::triggered, this, [this, sub] { mdi_->setActiveSubWindow(sub); });
        }
      });
    }
  }
  for (const TToolBarDef& bar : ToolBarDefs()) {
    QToolBar* tb = addToolBar(Q(bar.Caption));
    tb->setObjectName(Q(bar.Caption));
    toolBars_.push_back(tb);
    for (const TToolButtonDef& b : bar.Buttons) {
      QAction* action = Action(b.Action);
      // A theme icon where one fits, with the hint (else the caption) as the
      // tool tip. Without an icon the button shows its caption.
      const QIcon icon = QIcon::fromTheme(ThemeIconName(b.Action));
      if (!icon.isNull()) action->setIcon(icon);
      if (action->toolTip().isEmpty()) action->setToolTip(action->text().remove('&'));
      if (b.DropDown.empty()) {
        tb->addAction(action);
        continue;
      }
      auto* popup = new QMenu(Q(b.PopupMenu), this);
      popup->setObjectName(Q(b.PopupMenu));
      for (const char* item : b.DropDown) popup->addAction(Action(item));
      auto* button = new QToolButton(tb);
      button->setDefaultAction(action);
      button->setMenu(popup);
      button->setPopupMode(QToolButton::MenuButtonPopup);
      tb->addWidget(button);
    }
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  ArrangeToolBars(screen ? screen->availableGeometry().width() : 1366);
}

void TMainForm::ArrangeToolBars(int width) {
  int used = 0;
  for (QToolBar* tb : toolBars_) {
    if (toolBarBreak(tb)) removeToolBarBreak(tb);
    const int w = tb->sizeHint().width();
    if (used > 0 && used + w > width) {
      insertToolBarBreak(tb);
      used = 0;
    }
    used += w;
  }
}

void TMainForm::ACloseActiveWindowExecute() {
  QWidget* w = QApplication::activeWindow();
  if (w && w != this && w->isWindow()) w->close();
}

std::string TMainForm::BaseTitle() const { return VersionTitle() + CompanySetup.GetCustomizedText(); }

void TMainForm::FormShow() {
  std::string title = BaseTitle();
  if (Konf.ExtensionTS) title += "  EXTENSION_TS";
  setWindowTitle(Q(title));
  FirstActivation = true;
  NewWindowCounter = 0;
  ResetPickPoint();
  InitCodePatterns();
  Action("AGSI_OBSCust")->setText(Q("RAYS-ARAYS for " + CompanySetup.CompanyName));
  for (const TCommandDef& def : CommandTable()) {
    if (def.Visible == TVisibleRule::ExtensionTS) Action(def.Name)->setVisible(Konf.ExtensionTS);
    if (def.Visible == TVisibleRule::CustomConverter) Action(def.Name)->setVisible(!CompanySetup.RawFileExe.empty());
  }
  TShortCuts::CopyDefaultIfMissing();
  ShortCuts.LoadFromFile();
  // Esc is fixed after the shortcut file: the file cannot take it away.
  Action("ACloseActiveWindow")->setShortcut(QKeySequence(Qt::Key_Escape));
  Action("APrzerwijTool")->setShortcut(QKeySequence(Qt::Key_Escape));
  ActionList1Update();
}

void TMainForm::FormActivate() {
  // Maximised at every activation, also after the user restored it.
  if (!isMaximized()) showMaximized();
  if (!FirstActivation) return;
  FirstActivation = false;
  if (RunYourNameDialog) RunYourNameDialog();
  if (!isVisible()) return;  // the operator-name dialog was cancelled: the program is ending
  if (RunJobManager) RunJobManager();
}

void TMainForm::SetTitleAfterJobManager() {
  setWindowTitle(Q(BaseTitle() + " [" + MngOb.CurrentClient.FolderName + "-" + MngOb.CurrentSubJob.FolderName + "]"));
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // Every point window is asked first, in child order; one refusal (Cancel,
  // a failed save) keeps the program running with all windows open.
  const std::vector<TPointsF*> windows = PointWindows();
  for (TPointsF* w : windows) {
    if (!w->FormCloseQuery()) {
      event->ignore();
      return;
    }
  }
  for (TPointsF* w : windows) {
    w->CloseApproved = true;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
  }
  event->accept();
}

void TMainForm::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
  QMainWindow::changeEvent(event);
}

void TMainForm::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) CancelPickPoint();
  QMainWindow::mousePressEvent(event);
}
