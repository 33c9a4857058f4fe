#include "UFlangeFitRecalculate.h"

#include <QComboBox>
#include <QEventLoop>
#include <QPointer>

#include "Dialogs.h"
#include "QtText.h"
#include "UFlangeFitF.h"
#include "UInputSpecialFlangeF.h"
#include "UPointsF.h"

namespace {
// A special flange opens its input filled with the stored dimensions; it is
// stored only once the user has answered it.
void WaitForSpecialInput(TFlangeFitF* f) {
  TInputSpecialFlangeF* s = InputSpecialFlangeF;
  if (!s || !s->isVisible()) return;
  QEventLoop loop;
  QObject::connect(s, &QDialog::finished, &loop, &QEventLoop::quit);
  QObject::connect(s, &QObject::destroyed, &loop, &QEventLoop::quit);
  QObject::connect(f, &QObject::destroyed, &loop, &QEventLoop::quit);
  loop.exec();
}
}  // namespace

void RecalculateAllFlanges(TPointsF& Window) {
  if (MessageDlg("Recalculate all flanges?\r\rAll non standard bearings will be lost.", TMsgDlgType::mtWarning,
                 mbYesNoCancel) != mrYes)
    return;
  QPointer<TFlangeFitF> f = FlangeFitF;
  const QPointer<TPointsF> doc = &Window;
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
    WaitForSpecialInput(f);
    if (!f || !doc) return;  // closed while the input was open
    f->Interactive = false;
    f->BitBtn1Click();
  }
  f->SetTargetWindow(nullptr);
  ShowMessage("Done");
}
