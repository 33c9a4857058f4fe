/*
 * Fills a combo box with a free-colour entry and nine named colours, each item carrying its QColor
 * as item data, and entry 0's data and icon holding the custom colour. UstawKolorACI and
 * DajKolorACI map between the box and colour text, while unknown_ keeps an unreadable text until
 * OnActivated clears it on the user's next pick.
 */
#include "UACADColorBox.h"

#include <QPixmap>

#include "NumText.h"
#include "StdDialogs.h"

namespace {

struct AciEntry {
  const char* name;
  int r, g, b;
};

const AciEntry kEntries[10] = {{"Custom...", 0, 0, 0},   {"Red", 255, 0, 0},        {"Yellow", 255, 255, 0},
                               {"Green", 0, 128, 0},     {"Cyan", 0, 255, 255},     {"Blue", 0, 0, 255},
                               {"Magenta", 255, 0, 255}, {"White/Black", 255, 255, 255},
                               {"DarkGray", 128, 128, 128}, {"LightGray", 192, 192, 192}};

QIcon Swatch(const QColor& c) {
  QPixmap p(16, 12);
  p.fill(c);
  return QIcon(p);
}

}  // namespace

TACADColorBox::TACADColorBox(QWidget* owner) : QComboBox(owner) {
  for (const auto& e : kEntries) {
    QColor c(e.r, e.g, e.b);
    addItem(Swatch(c), e.name, c);
  }
  setCurrentIndex(7);
  connect(this, qOverload<int>(&QComboBox::activated), this, &TACADColorBox::OnActivated);
}

QColor TACADColorBox::CustomColor() const { return itemData(0).value<QColor>(); }

void TACADColorBox::SetCustomColor(const QColor& c) {
  setItemData(0, c);
  setItemIcon(0, Swatch(c));
}

namespace {
// Colour texts hold plain decimal numbers only.
bool Decimal(std::string_view s, int& n) {
  // At most nine digits, so n stays below 1,000,000,000 and fits an int.
  if (s.empty() || s.size() > 9) return false;
  n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  return true;
}
}  // namespace

void TACADColorBox::UstawKolorACI(const std::string& Value) {
  int n = 0;
  unknown_.reset();
  // Example: "T255" gives n = 255, so red 255, green 0, blue 0; "T" alone or "T16777216" fail both
  // tests and end in unknown_.
  if (!Value.empty() && Value[0] == 'T' && Decimal(std::string_view(Value).substr(1), n) && n <= 0xFFFFFF) {
    SetCustomColor(QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF));
    setCurrentIndex(0);
    return;
  }
  if (Decimal(Value, n) && n >= 1 && n <= 9) {
    setCurrentIndex(n);
    return;
  }
  // A text the box cannot show is kept as it was until the user picks a
  // colour (never "-1", never the colour of the record shown before).
  unknown_ = Value;
}

std::string TACADColorBox::DajKolorACI() const {
  if (unknown_) return *unknown_;
  int i = currentIndex();
  if (i == 0) {
    QColor c = CustomColor();
    // Example: green 128 alone gives 256 * 128, so "T32768", the inverse of the parsing in
    // UstawKolorACI.
    return "T" + std::to_string(c.red() + 256 * c.green() + 65536 * c.blue());
  }
  return std::to_string(i);
}

void TACADColorBox::OnActivated(int index) {
  unknown_.reset();
  if (index != 0) return;
  // A cancelled colour dialog keeps the previous custom colour, with entry 0 still selected.
  if (auto c = ColorDialog().PickColor(this, CustomColor())) SetCustomColor(*c);
}
