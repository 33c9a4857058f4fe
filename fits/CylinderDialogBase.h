#pragma once
// What the three cylinder fit tool windows share: each stores the two ends
// of the measured axis as "CYL_CNT" points.
#include "CylinderFitCalc.h"
#include "FitDialogBase.h"

// What the three share: a radial-deviation grid per list and the two
// axis-point numbers with "&FIT".
class TCylinderDialogBase : public TFitDialogBase {
  Q_OBJECT
 public:
  TCylinderDialogBase(QWidget* owner, const char* caption) : TFitDialogBase(owner, caption) {}

 protected:
  TFitListView MakeCylinderList(QVBoxLayout* Layout, TFitList& List, const TFitListNames& Names,
                                const char* CodeCaption, const std::function<void()>& Refit);
  void ShowCylinderList(TFitListView& V, const TFitStats& S);
  // "Clear list", and "Add points with code" or Enter in the code edit:
  // the list is cleared, filled by its code, and the focus moves on to
  // Next whether points were found or not.
  void WireCodeAndClear(TFitListView& V, std::function<void()> ClearList, std::function<bool()> AddByCode,
                        QWidget* Next);
  // "C1" + code and "C2" + code from the list's code edit.
  void ProposeNumbers(const TFitListView& V);
  // The two number edits and "&FIT" under the lists.
  void MakeStoreRow(QVBoxLayout* Layout, const char* Edit1, const char* Edit2, const char* Fit);
  // Runs Store on the current window's document with the two numbers and
  // writes them back; After runs when the document was changed.
  void StoreWith(const std::function<bool(TPlikPTS&, TCylinderEdits&)>& Store,
                 const std::function<void(TPointsF&)>& After);
  QLineEdit *CenterNo1 = nullptr, *CenterNo2 = nullptr;
  QPushButton* FitButton = nullptr;
};

