#pragma once
// Small pieces the point-set transformation windows share.
#include <string>

class QGroupBox;
class QLineEdit;
class QRadioButton;
class QWidget;
class TPointsF;
struct TOpResult;

QLineEdit* NamedEdit(QWidget* parent, const char* name, const char* text = "");
// "All points in a file" / "Selected points in a file" under a heading; the
// windows show it only in the advanced mode.
QGroupBox* PointsChoiceGroup(QWidget* parent, const char* heading, QRadioButton*& All, QRadioButton*& Selected);
// The active point window, or null.
TPointsF* ActiveWindow();
// After a computation: its warning when refused, else the window refreshed.
bool Finish(TPointsF* Window, const TOpResult& Result);
