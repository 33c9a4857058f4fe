#pragma once
// Qt implementation of the platform's progress: a dialog that appears when
// an operation looks set to last, and is painted at each step. Only events
// other than the user's are handled meanwhile, so nothing the user does can
// reach the document while the operation works on it.
#include <QProgressDialog>
#include <memory>

#include "Progress.h"

class TQtProgressUI : public IProgressUI {
 public:
  void Begin(const std::string& text) override;
  void Step(int percent) override;
  void End() override;
  // The dialog of the operation under way; none between operations.
  QProgressDialog* Dialog() const { return dialog_.get(); }

 private:
  std::unique_ptr<QProgressDialog> dialog_;
};
