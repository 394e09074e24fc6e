// TErrorForm: the modal red error panel through which failures of control,
// device, trace and script requests reach the operator. orvix::ShowErrorPanel
// ends the current script and then has the desktop host show this panel.
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

namespace orvix::ui {

class TErrorForm : public QDialog {
  Q_OBJECT

 public:
  TErrorForm();
  ~TErrorForm() override;

  // The panel headed ES + " Error" with the message EM, centred on the
  // screen; returns when the operator presses OK.
  void ShowPanel(const QString& ES, const QString& EM);

  // The program's error panel, or null before it exists.
  static TErrorForm* Current();

  QLabel* PAHead;
  QLabel* LAMesg;
  QPushButton* PBOK;
};

}  // namespace orvix::ui
