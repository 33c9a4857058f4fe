#pragma once
// The program's application object.
#include <QApplication>

// An error that escapes the handler of a command or an event is shown in a
// message, and the program goes on with its open documents as they are,
// instead of ending with every unsaved window lost.
class TMeridexApplication : public QApplication {
 public:
  TMeridexApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
};
