#pragma once
// Messages and questions shown to the user. The shell installs a Qt
// implementation at start-up; tests install their own.
#include <string>
#include <vector>

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Button set flags (combinable).
enum TMsgDlgBtn : unsigned {
  mbYes = 1u << 0,
  mbNo = 1u << 1,
  mbOK = 1u << 2,
  mbCancel = 1u << 3,
  mbAbort = 1u << 4,
  mbRetry = 1u << 5,
  mbIgnore = 1u << 6,
  mbAll = 1u << 7,
};
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;

// Results of a question.
enum TModalResult : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrAll = 8,
};

class IMessageUI {
 public:
  virtual ~IMessageUI() = default;
  virtual void ShowMessage(const std::string& text) = 0;
  virtual int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) = 0;
};

// Installs the implementation used by ShowMessage/MessageDlg; nullptr restores
// the default one, which writes to stderr and answers every question with its
// most cautious button (Cancel, else No, else OK).
void SetMessageUI(IMessageUI* ui);
IMessageUI& MessageUI();

void ShowMessage(const std::string& text);
int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons);

// The result a dialog gives when it is closed without a choice.
int CautiousAnswer(TMsgDlgButtons buttons);
