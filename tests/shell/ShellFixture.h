/*
 * Each shell test starts from fresh core globals with file backups switched off, and gets a new
 * main window that is also installed as the global MainForm. The temporary folder and the scripted
 * UI doubles are members, so they live as long as the test. WindowWith and MarkRows build point
 * windows and select grid rows. TearDown clears every window's modified flag before the main
 * window is destroyed, so closing it asks nothing.
 */
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QTableView>
#include <memory>

#include "CoreInit.h"
#include "Dialogs.h"
#include "FileDialogs.h"
#include "FileSys.h"
#include "MAIN.h"
#include "PointMaker.h"
#include "ShellDoubles.h"
#include "TestSupport.h"
#include "UKonf.h"
#include "UPointsF.h"

// A main window over a temporary program folder, with scripted messages and
// file dialogs.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCoreGlobals();
    Konf.BackupFile = false;
    main = std::make_unique<TMainForm>();
    // Code that reaches the global MainForm sees this window. TearDown sets it back to null after
    // the reset so it never points at a deleted form.
    MainForm = main.get();
  }
  void TearDown() override {
    for (TPointsF* w : main->PointWindows()) w->PlikPTS().Modified = false;  // no close questions
    main.reset();
    MainForm = nullptr;
  }
  // Each number becomes a point at 1.5, 2, 3 with code "C", added in the given order. RefreshGrid
  // then shows them in the grid.
  TPointsF* WindowWith(std::initializer_list<const char*> numbers) {
    TPointsF* w = main->OpenChildWindow();
    for (const char* n : numbers) w->PlikPTS().AddPoint(Pt(n, 1.5, 2, 3, "C"));
    w->RefreshGrid();
    return w;
  }
  void MarkRows(TPointsF* w, int first, int last) {
    auto* g = w->Grid();
    g->clearSelection();
    // Any earlier selection is cleared first, then columns 0 through 5 of rows first..last are
    // selected.
    g->selectionModel()->select(QItemSelection(g->model()->index(first, 0), g->model()->index(last, 5)),
                                QItemSelectionModel::Select);
  }

  TempProgramFolder prog;
  ScopedMessageUI msgs;
  ScopedFileDialogs files;
  std::unique_ptr<TMainForm> main;
};
