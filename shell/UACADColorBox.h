#pragma once
// Drop-down of the nine basic AutoCAD Color Index colours plus one free
// colour. Turns a choice into the colour text the settings files store ("1"
// to "9", or "T" followed by red + 256 * green + 65536 * blue) and back.
#include <QColor>
#include <QComboBox>
#include <optional>
#include <string>

class TACADColorBox : public QComboBox {
  Q_OBJECT
 public:
  // Entry 0 is the free colour ("Custom..."), entries 1 to 9 the ACI colours
  // of that number; entry 7 is selected.
  explicit TACADColorBox(QWidget* owner);

  // Selects the entry of a colour text; any other text (empty, an index
  // outside 1 to 9, a bad "T" value) leaves the selection as it was and is
  // given back unchanged by DajKolorACI until the user picks a colour.
  void UstawKolorACI(const std::string& Value);
  std::string DajKolorACI() const;

  QColor CustomColor() const;
  void SetCustomColor(const QColor& c);

 private:
  void OnActivated(int index);
  std::optional<std::string> unknown_;
};
