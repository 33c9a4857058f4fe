#pragma once
// A delegate that keeps the option a view hands it for every item it paints:
// what the view asks to be drawn (text, rectangle, elide mode).
#include <QStyledItemDelegate>
#include <vector>

class ItemOptionRecorder : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    painted.push_back(o);
    QStyledItemDelegate::paint(p, option, index);
  }
  mutable std::vector<QStyleOptionViewItem> painted;
};
