#pragma once
// The main window: an MDI frame of point windows with the program's commands,
// the current-window services and point picking.
#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "UPunkty.h"

class QAction;
class QKeySequence;
class QMdiArea;
class QMdiSubWindow;
class TPointsF;

// A tool that waits for a point picked in a point window.
class IPickRequester {
 public:
  virtual ~IPickRequester() = default;
  virtual void ReceivePoint(const TPktXYZ& P) = 0;
};

class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // Current-window services.
  TPointsF* FindActiveChild() const;
  bool HasActivePointsWindow() const { return FindActiveChild() != nullptr; }
  std::vector<TPointsF*> PointWindows() const;  // child order
  bool ChildWindowExists(const std::string& Caption) const;
  TPointsF* FindChildByCaption(const std::string& Caption) const;  // last of equal captions
  // Always a new point window, returned to the caller (never looked up by caption).
  TPointsF* OpenChildWindow();
  void ActivateChildWindow(TPointsF* child);
  QMdiArea* MdiArea() const { return mdi_; }

  // Point picking.
  bool PickMode = false;
  IPickRequester* PickRequester = nullptr;
  TPktXYZ PickedPoint;
  void BeginPickPoint(IPickRequester* Requester);
  void FinishPickPoint();
  void ResetPickPoint();
  void CancelPickPoint();
  void PrepareActionExecute();
  // A requester that goes away must not be called later.
  void ForgetRequester(IPickRequester* Requester);

  bool FirstActivation = false;
  int NewWindowCounter = 0;

  // Commands by action name (also the keys of the shortcut file).
  QAction* Action(const std::string& name) const;
  std::vector<QAction*> Actions() const { return actionList_; }
  // Runs an action as the user would: only when it has a handler and its
  // enabling rule allows it.
  bool Execute(const std::string& name);
  // Runs the first enabled action, in list order, that carries this key.
  bool ExecuteFirstWithShortcut(const QKeySequence& key);
  // Gives a command its handler (commands without one stay disabled).
  void Handle(const std::string& name, std::function<void()> execute);
  // Applies every action's enabling rule (and the pick-mode status text).
  void ActionList1Update();

  // Starts a new row of tool bars wherever the next one would pass the width,
  // so that no tool bar hides buttons in an overflow menu.
  void ArrangeToolBars(int width);

  // Start-up steps of the first show; the title after the job manager.
  void FormShow();
  void FormActivate();
  std::string BaseTitle() const;
  void SetTitleAfterJobManager();

  // File and exchange commands.
  TPointsF* AFileNew1Execute();
  TPointsF* AFileOpen1Execute();
  TPointsF* OpenPointFile(const std::string& file);
  void AFileSave1Execute();
  void SaveAs(const std::string& ext, const std::string& filter);
  void AAppendFileExecute();
  void SaveSelectedPoints(bool AsDkp);
  void AUndoExecute();
  std::string AUndoHint() const;
  void AChangeXYExecute();
  // The AutoCAD script writer, installed when the exchange layer is present;
  // without it no save offers a script.
  std::function<void(const std::string& file, TPointsF& window)> WriteScript;

  // Installed by start-up: the dialogs of the first activation.
  std::function<void()> RunYourNameDialog;
  std::function<void()> RunJobManager;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool RuleAllows(const struct TCommandDef& def) const;
  void BuildActions();
  void BuildFileCommands();
  void BuildDialogCommands();
  bool AskForScript();
  void WriteScriptAfterSave(TPointsF& w);
  QMdiSubWindow* CurrentSubWindow() const;
  void BuildMenus();
  std::vector<class QToolBar*> toolBars_;  // left to right
  void ACloseActiveWindowExecute();
  void SetSortMode(int mode);
  void ForCurrent(const std::function<void(TPointsF&)>& f);

  QMdiArea* mdi_;
  std::vector<QAction*> actionList_;
  std::map<std::string, QAction*> actions_;
  std::map<std::string, std::function<void()>> handlers_;
  std::unique_ptr<class IMainWindowHost> host_;
  bool destroying_ = false;
};

extern TMainForm* MainForm;

// The fit, flange, exchange and transformation dialogs live in modules above
// the shell. Each module adds one function that gives its commands their
// handlers; every main window calls them, in the order added, once its own
// commands are built. Commands no module handles stay disabled.
using TModuleRegistrar = void (*)(TMainForm& main);
void AddModule(TModuleRegistrar registrar);

// Starts the firm's converter program, which must lie in the program folder,
// with Params as its one argument; "No .exe file!" when it is not there.
bool RunCustomerProgram(const std::string& ExeName, const std::string& Params);
