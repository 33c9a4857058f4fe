#include "CutMarkHeader.h"

#include <QStyleOptionHeader>
#include <QTableView>
#include <algorithm>

void TCutMarkHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
  QHeaderView::initStyleOptionForIndex(option, logicalIndex);
  // The section's rectangle is set only after this; the label's room in it
  // is what the style leaves of a section of that size.
  QStyleOptionHeader section = *option;
  section.rect = QRect(0, 0, sectionSize(logicalIndex), height());
  const int room = style()->subElementRect(QStyle::SE_HeaderLabel, &section, this).width();
  option->text = option->fontMetrics.elidedText(option->text, Qt::ElideRight, std::max(0, room));
}

void UseCutMarkHeader(QTableView& grid) {
  QHeaderView* old = grid.horizontalHeader();
  auto* header = new TCutMarkHeader(&grid);
  header->setSectionsClickable(old->sectionsClickable());
  header->setHighlightSections(old->highlightSections());
  header->setVisible(!old->isHidden());
  grid.setHorizontalHeader(header);
}
