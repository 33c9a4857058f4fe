#include "UFlangeFitRecalculate.h"

#include <QComboBox>

#include "Dialogs.h"
#include "QtText.h"
#include "UFlangeFitF.h"
#include "UPointsF.h"

void RecalculateAllFlanges(TPointsF& Window) {
  if (MessageDlg("Recalculate all flanges?\r\rAll non standard bearings will be lost.", TMsgDlgType::mtWarning,
                 mbYesNoCancel) != mrYes)
    return;
  TFlangeFitF* f = FlangeFitF;
  if (!f) return;
  // The document the run started on, whatever window becomes active meanwhile.
  f->SetTargetWindow(&Window);
  f->hide();
  f->show();  // the show handler: catalogue, reset, code list
  f->ResetDialog();
  const QStringList numbers = f->CodeListItems();
  for (const QString& n : numbers) {
    f->ComboBox4->setEditText(n);
    f->ComboBox4Exit();
    f->Interactive = false;
    f->BitBtn1Click();
  }
  f->SetTargetWindow(nullptr);
  ShowMessage("Done");
}
