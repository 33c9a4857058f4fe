#pragma once
// The "Single Hub Fit" tool window.
#include "HubDialogBase.h"

class THubSingleFitF : public THubDialogBase {
  Q_OBJECT
 public:
  explicit THubSingleFitF(QWidget* owner = nullptr) : THubDialogBase(owner, "Single Hub Fit", true) {}
};

extern THubSingleFitF* HubSingleFitF;
