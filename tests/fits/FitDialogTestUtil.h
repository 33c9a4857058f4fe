#pragma once
// What the headless tests of the fit, intersection and measurement windows
// read off a dialog (label texts, grid cells, the current grid row) and
// the main window they run in.
#include <QLabel>
#include <QTableView>
#include <algorithm>
#include <initializer_list>
#include <string>

#include "ShellFixture.h"
#include "ShellTestSupport.h"
#include "UObiekty.h"

inline std::string LabelText(QObject* dlg, const char* name) { return Child<QLabel>(dlg, name)->text().toStdString(); }

inline void SelectRow(QObject* dlg, const char* grid, int row) {
  auto* g = Child<QTableView>(dlg, grid);
  g->setCurrentIndex(g->model()->index(row, 0));
}

inline std::string Cell(QObject* dlg, const char* grid, int row, int column) {
  auto* g = Child<QTableView>(dlg, grid);
  return g->model()->index(row, column).data().toString().toStdString();
}

// A main window with the dialogs a module registers and one point window
// holding the given points; numbers written with 3 decimals.
class ToolWindowTest : public ShellTest {
 protected:
  void Open(TModuleRegistrar Register, std::initializer_list<TPktXYZ> Points) {
    AddModule(Register);
    ShellTest::SetUp();
    MngOb.CurrentSubJob.Precision = 3;
    MngOb.CurrentSubJob.PrecisionDefl = 3;
    w = main->OpenChildWindow();
    for (const TPktXYZ& p : Points) w->PlikPTS().AddPoint(p);
    w->RefreshGrid();
  }
  void TearDown() override {
    MngOb.CurrentSubJob.Precision = 0;
    MngOb.CurrentSubJob.PrecisionDefl = 0;
    ShellTest::TearDown();
  }
  TPlikPTS& Doc() { return w->PlikPTS(); }
  // A log line holds Part.
  bool LogHas(const std::string& Part) {
    return std::any_of(Doc().Log.begin(), Doc().Log.end(),
                       [&](const std::string& l) { return l.find(Part) != std::string::npos; });
  }
  TPointsF* w = nullptr;
};
