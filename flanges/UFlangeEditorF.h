#pragma once
// "Flanges Editor": the flange catalogue as a table, narrowed by the four
// catalogue choices, with the current row's dimensions on a flange drawing.
// Rows can be edited, added and deleted only when AdvanceMode is on.
#include <QDialog>
#include <map>
#include <memory>
#include <string>

#include "UFlangeCatalogue.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class TFlangeTableModel;

class TFlangeEditorF : public QDialog {
  Q_OBJECT
 public:
  explicit TFlangeEditorF(QWidget* parent = nullptr);
  ~TFlangeEditorF() override;

  // Reconnects to the catalogue (writable with AdvanceMode), clears the
  // choices and opens the table.
  void FormShow();
  // A choice list changed: refill the lists after it and filter the table.
  void ChoiceChanged(TFlangeCascade::Level level);
  void ApplyFilter();
  void SetColumnWidths();

  // Navigator.
  void First();
  void Prior();
  void Next();
  void Last();
  void Insert();
  void Delete();
  void Edit();
  bool Post();
  void Cancel();
  void Refresh();

  TFlangeTableModel* Model() const { return model_; }
  QTableView* Grid() const { return grid_; }
  QComboBox* ChoiceBox(TFlangeCascade::Level level) const { return boxes_[level]; }
  // The value a drawing label shows for the current row ("" without one).
  std::string DimensionLabel(const std::string& caption) const;

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void OpenTable();
  void MoveTo(int row);
  void ShowCurrentRow();
  void UpdateNavigator();

  TFlangeCatalogue db_;
  TFlangeCascade lists_{db_, false, false, true};
  TFlangeTableModel* model_;
  QTableView* grid_;
  QComboBox* boxes_[4];
  std::map<std::string, QLabel*> dimLabels_;
  std::map<std::string, QPushButton*> nav_;
};

extern TFlangeEditorF* FlangeEditorF;
