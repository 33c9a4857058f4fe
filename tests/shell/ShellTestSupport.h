/*
 * FakeMainWindow registers itself as the main-window host for exactly its lifetime. It returns the
 * actions a test adds and counts each request made of it. Child, SetText, TextOf and Click reach
 * named controls in a dialog and record a test failure naming any control they cannot find.
 */
#pragma once
// Shared pieces of the headless dialog tests: a stand-in main window and
// small helpers to reach a dialog's controls by name.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "MainWindowHost.h"

class FakeMainWindow : public IMainWindowHost {
 public:
  FakeMainWindow() { SetMainWindowHost(this); }
  // The destructor sets the host back to null, so no dangling fake stays registered.
  ~FakeMainWindow() override { SetMainWindowHost(nullptr); }
  QAction* Add(const char* name, const char* caption, const QKeySequence& shortcut = {}) {
    // Actions are parented to owner and deleted with the fake. The vector keeps them in the order
    // added, and Actions() returns that order.
    auto* a = new QAction(QString::fromUtf8(caption), &owner);
    a->setObjectName(name);
    a->setShortcut(shortcut);
    actions.push_back(a);
    return a;
  }
  QAction* Find(const char* name) const {
    // Returns the first action with that object name, or null when there is none.
    for (QAction* a : actions)
      if (a->objectName() == name) return a;
    return nullptr;
  }
  std::vector<QAction*> Actions() override { return actions; }
  bool CloseAllPointWindows() override {
    ++closeRequests;
    // pointWindowsClose lets a test decide whether closing all point windows succeeds.
    return pointWindowsClose;
  }
  void HideToolWindows() override { ++hideRequests; }
  void ApplyFontSizes() override { ++fontUpdates; }
  void RequestClose() override { ++closeMainRequests; }

  QObject owner;
  std::vector<QAction*> actions;
  bool pointWindowsClose = true;
  int closeRequests = 0, hideRequests = 0, fontUpdates = 0, closeMainRequests = 0;
};

template <class T = QWidget>
T* Child(QObject* parent, const char* name) {
  T* w = parent->findChild<T*>(name);
  // The failure message names the missing control, and the null pointer is still returned.
  EXPECT_NE(w, nullptr) << name;
  return w;
}

inline void SetText(QObject* dlg, const char* edit, const std::string& text) {
  Child<QLineEdit>(dlg, edit)->setText(QString::fromStdString(text));
}
inline std::string TextOf(QObject* dlg, const char* edit) {
  return Child<QLineEdit>(dlg, edit)->text().toStdString();
}
inline void Click(QObject* dlg, const char* button) { Child<QPushButton>(dlg, button)->click(); }
