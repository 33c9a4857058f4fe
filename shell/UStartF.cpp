/*
 * The start window reloads the company setup on every show and, when that setup names a readable
 * start logo, shows the logo and grows to fit it. The About box fills its captions from the same
 * setup and opens its link when clicked. Each window clears its global pointer in its destructor
 * if that pointer still names it.
 */
#include "UStartF.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPixmap>

#include "Desktop.h"
#include "FileSys.h"
#include "UCompanySetup.h"
#include "UKonf.h"
#include "UOgolne.h"
#include "ui_TAboutBox.h"
#include "ui_TStartF.h"

TStartF* StartF = nullptr;
TAboutBox* AboutBox = nullptr;

TStartF::TStartF(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TStartF>()) {
  ui_->setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

TStartF::~TStartF() {
  if (StartF == this) StartF = nullptr;  // the global never outlives the window
}

void TStartF::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

// Runs on each show, before the base show event. HasLogo is reset first, so a logo removed from
// the setup since the last show is no longer reported.
void TStartF::FormShow() {
  CompanySetup.Load();
  HasLogo = false;
  if (CompanySetup.LogoForStart.empty()) return;
  const fs::path file = ResolveNoCase(ConfigurationFolder() / CompanySetup.LogoForStart);
  QPixmap logo(QString::fromStdString(file.string()));
  if (logo.isNull()) return;  // an unreadable logo is simply not shown
  HasLogo = true;
  ui_->Image2->setPixmap(logo);
  ui_->Label7->setVisible(true);
  ui_->Image2->setVisible(true);
  // Only the height changes: a 300x200 window with an 80-pixel-high logo becomes 300x280.
  resize(width(), height() + logo.height());
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TAboutBox>()) {
  ui_->setupUi(this);
  connect(ui_->OKButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->Label8, &QLabel::linkActivated, this, [this] { Label8Click(); });
}

TAboutBox::~TAboutBox() {
  if (AboutBox == this) AboutBox = nullptr;  // the global never outlives the window
}

void TAboutBox::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void TAboutBox::FormShow() {
  ui_->ProductName->setText("MERIDEX");
  ui_->Version->setText(ProgramVersion);
  // Each '|' in the setup text starts a new line.
  ui_->Contact->setText(QString::fromStdString(CompanySetup.AboutContact).replace('|', '\n'));
  const QString link = QString::fromStdString(CompanySetup.AboutLink);
  // The link is HTML-escaped both as target and as caption. With no link, the label is emptied and
  // hidden.
  ui_->Label8->setText(link.isEmpty() ? QString() : "<a href=\"" + link.toHtmlEscaped() + "\">" + link.toHtmlEscaped() + "</a>");
  ui_->Label8->setVisible(!link.isEmpty());
}

void TAboutBox::Label8Click() {
  if (!CompanySetup.AboutLink.empty()) Desktop().OpenUrl(CompanySetup.AboutLink);
}
