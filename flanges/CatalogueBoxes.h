#pragma once
// The five catalogue lists of a flange dialog (type, class, face, size,
// flange end) as combo boxes over one cascade: a change by the user refills
// the lists after it and then tells the dialog.
#include <QObject>
#include <functional>

#include "UFlangeCatalogue.h"

class QComboBox;
class QGridLayout;
class QWidget;

class TCatalogueBoxes : public QObject {
  Q_OBJECT
 public:
  // Adds the five labelled lists to Layout from Row on, named Names.
  TCatalogueBoxes(QWidget* owner, QGridLayout* layout, int row, const char* const names[5],
                  std::function<void()> changed);

  TFlangeCatalogue Db;
  TFlangeCascade Lists{Db, true, true};
  QComboBox* Box(TFlangeCascade::Level level) const { return boxes_[level]; }
  // Reconnects to the catalogue; a failure is shown.
  void Connect();
  // Every list empty, then the type list filled.
  void Reset();
  // Shows the cascade's lists without raising change signals.
  void Show();
  void SetEnabled(bool enabled);
  std::string Text(TFlangeCascade::Level level) const;

 private:
  QComboBox* boxes_[5];
  std::function<void()> changed_;
  bool filling_ = false;
};
