#pragma once
// The job manager: lists clients and their sub-jobs, finds them by typed
// prefix, creates new ones and makes a sub-job current for the program.
#include <QDialog>
#include <memory>
#include <vector>

namespace Ui {
class TJobMngF;
}

class TJobMngF : public QDialog {
  Q_OBJECT
 public:
  explicit TJobMngF(QWidget* parent = nullptr);
  ~TJobMngF() override;

  // Reloads the settings, rescans the job tree and selects the last client
  // and sub-job.
  void FormShow();
  void RefreshLists();
  void FillJobGrid(int clientRow);
  void ShowDetails(int jobRow);

  void SetActiveJobClick();
  void NewJobClick();
  void NewClientClick();
  // Case-insensitive prefix searches, "*" standing for any text.
  void ClientSearch();
  void JobSearch();

  int SelectedClientRow() const;
  int SelectedJobRow() const;

  // For each row of the sub-job grid, the index of its sub-job in MngOb.SubJobs.
  std::vector<int> JobRows;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void SelectClientRow(int row);
  void SelectJobRow(int row);
  void SelectByNames(const std::string& clientFolder, const std::string& subJobFolder);
  std::unique_ptr<Ui::TJobMngF> ui;
};

extern TJobMngF* JobMngF;
