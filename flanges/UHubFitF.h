#pragma once
// The "Hub Set Fit" tool window.
#include "HubDialogBase.h"

class THubFitF : public THubDialogBase {
  Q_OBJECT
 public:
  explicit THubFitF(QWidget* owner = nullptr) : THubDialogBase(owner, "Hub Set Fit", false) {}
};

extern THubFitF* HubFitF;
