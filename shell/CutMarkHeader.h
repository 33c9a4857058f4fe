#pragma once
// A grid's column header whose captions end in "…" where a column is too
// narrow for them: a caption cut without a mark (" Number" showing as "umb")
// reads as another caption.
#include <QHeaderView>

class QTableView;

class TCutMarkHeader : public QHeaderView {
 public:
  explicit TCutMarkHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

 protected:
  void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
};

// Gives the grid such a header in place of its own, with the same settings.
void UseCutMarkHeader(QTableView& grid);
