/*
 * Builds five editable, labelled combo boxes, one per cascade level, in rows row to row+4 of the
 * layout. A user's choice goes to the cascade, which refills the later lists. Show then writes
 * every list back with filling_ set, so the refill's own index signals are ignored, and only after
 * that does the dialog's callback run.
 */
#include "CatalogueBoxes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "Dialogs.h"
#include "FlangeDialogUtil.h"
#include "QtText.h"

TCatalogueBoxes::TCatalogueBoxes(QWidget* owner, QGridLayout* layout, int row, const char* const names[5],
                                 std::function<void()> changed)
    : QObject(owner), changed_(std::move(changed)) {
  const char* captions[] = {"Type:", "Class:", "Flange Face:", "Size:", "Flange end:"};
  for (int l = 0; l < 5; ++l) {
    auto* b = new QComboBox(owner);
    b->setObjectName(names[l]);
    b->setEditable(true);
    b->lineEdit()->setPlaceholderText("Select...");
    layout->addWidget(new QLabel(captions[l], owner), row + l, 0);
    layout->addWidget(b, row + l, 1);
    boxes_[l] = b;
    const auto level = static_cast<TFlangeCascade::Level>(l);
    connect(b, &QComboBox::currentIndexChanged, this, [this, level] {
      // Set only during Show, so refilling the boxes doesn't re-enter this handler.
      if (filling_) return;
      TakeChoice(boxes_[level], Lists.List(level));
      Lists.Changed(level);
      Show();
      if (changed_) changed_();
    });
  }
}

void TCatalogueBoxes::Connect() {
  try {
    Db.Open(CatalogueFile(), false);
  } catch (const ECatalogueError& e) {
    // A failed open is reported in a message box and not rethrown.
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
  }
}

void TCatalogueBoxes::Reset() {
  Lists.Reset();
  Show();
}

void TCatalogueBoxes::Show() {
  filling_ = true;
  for (int l = 0; l < 5; ++l) ShowChoiceList(boxes_[l], Lists.List(static_cast<TFlangeCascade::Level>(l)));
  filling_ = false;
}

void TCatalogueBoxes::SetEnabled(bool enabled) {
  for (QComboBox* b : boxes_) b->setEnabled(enabled);
}

std::string TCatalogueBoxes::Text(TFlangeCascade::Level level) const { return S(boxes_[level]->currentText()); }
