#include "EditingDialogs.h"

#include <QTableView>
#include <algorithm>

#include "CommandTable.h"
#include "Dialogs.h"
#include "MAIN.h"
#include "PointEditing.h"
#include "StdDialogs.h"
#include "UChangeCodeF.h"
#include "UCircleF.h"
#include "UCommentF.h"
#include "UDeletePointsF.h"
#include "UDuplicateF.h"
#include "UEditPointsNoF.h"
#include "UEditSinglePointF.h"
#include "UInputPointF.h"
#include "UPointsF.h"

namespace {

void ShowTool(QDialog* d) {
  d->show();
  d->raise();
  d->activateWindow();
}

// Every selected point in document order, or else the point of the grid's
// current row (the first row until the user moves it, as a grid always has
// a current row); nothing when the grid shows no point.
std::vector<int> PointsToEdit(TPointsF& w) {
  std::vector<int> out;
  const int current = w.PointOfRow(std::max(0, w.Grid()->currentIndex().row()));
  if (current < 0) return out;
  const TLstPkt& pts = w.PlikPTS().Points;
  for (size_t i = 0; i < pts.size(); ++i)
    if (pts[i].Selected) out.push_back(static_cast<int>(i));
  if (out.empty()) out.push_back(current);
  return out;
}

}  // namespace

void RegisterEditingDialogs(TMainForm& main) {
  // The dialogs belong to this main window; the globals may be taken over by
  // a later one (tests make several).
  auto* changeCode = ChangeCodeF = new TChangeCodeF(&main);
  auto* deletePoints = DeletePointsF = new TDeletePointsF(&main);
  auto* editSingle = EditSinglePointF = new TEditSinglePointF(&main);
  auto* comment = CommentF = new TCommentF(&main);
  auto* inputPoint = InputPointF = new TInputPointF(&main);
  auto* renumber = EditPointsNoF = new TEditPointsNoF(&main);
  EditPointsNoDupF = new TEditPointsNoDupF(&main);
  auto* duplicates = DuplicateF = new TDuplicateF(&main);
  auto* circles = CircleF = new TCircleF(&main);
  auto* planes = PlaneF = new TPlaneF(&main);
  TMainForm* m = &main;

  main.Handle("AChangeCode", [m, changeCode] {
    if (m->FindActiveChild()) ShowModal(*changeCode);
  });
  main.Handle("ADeletePoints", [m, deletePoints] {
    TPointsF* w = m->FindActiveChild();
    if (!w) return;
    for (const TPktXYZ& p : w->PlikPTS().Points)
      if (p.Selected) {
        ShowModal(*deletePoints);
        return;
      }
    MessageDlg("No points selected", TMsgDlgType::mtInformation, mbOK);
  });
  main.Handle("AEditSinglePoint", [m, editSingle] {
    TPointsF* w = m->FindActiveChild();
    if (!w) return;
    for (int index : PointsToEdit(*w)) {
      editSingle->PointsWindow = w;
      editSingle->PointIndex = index;
      ShowModal(*editSingle);
    }
  });
  auto objectList = [m](TObjectListF* dialog) {
    return [m, dialog] {
      TPointsF* w = m->FindActiveChild();
      if (!w) return;
      dialog->PointsWindow = w;
      ShowModal(*dialog);
    };
  };
  main.Handle("ACircles", objectList(circles));
  main.Handle("APlanes", objectList(planes));
  main.Handle("AAddComment", [comment] { ShowTool(comment); });
  main.Handle("ADuplicate", [duplicates] { ShowTool(duplicates); });
  main.Handle("AEditPointsNo", [renumber] { ShowTool(renumber); });
  for (const TCommandDef& def : CommandTable())
    if (std::string(def.DialogClass) == "TInputPointF") {
      const int page = def.Page;
      main.Handle(def.Name, [inputPoint, page] { inputPoint->ShowOnPage(page); });
    }
  // The listing writes the log only; the grid is not refreshed.
  for (bool onlySelected : {false, true})
    main.Handle(onlySelected ? "AListSel" : "AListAll", [m, onlySelected] {
      if (TPointsF* w = m->FindActiveChild()) ListPoints(w->PlikPTS(), onlySelected, w->SortMode);
    });
}
