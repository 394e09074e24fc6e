/*
 * Builds the small controls that unit windows are put together from, each one named and handed to
 * its Qt parent. A key is a lamp with one caption whose click goes through RunAction, so a failing
 * operator action ends on the error panel instead of in Qt's event loop.
 */
#include "channels/ui/UnitControls.h"

#include <QVBoxLayout>
#include <exception>

#include "operator/ErrorPanel.h"
#include "desktop/ui/UnitRecordDisplay.h"

namespace orvix::ui {

TButnInd* MakeLamp(QWidget* Parent, const char* Name, const QString& OnCaption,
                   const QString& OfCaption, const QString& Hint, const QRect& R) {
  auto* B = new TButnInd(Parent);
  B->setObjectName(QLatin1String(Name));
  B->SetOnCaption(OnCaption);
  B->SetOfCaption(OfCaption);
  B->SetONColor(LampLitColor);
  B->SetOFColor(LampOutColor);
  B->setToolTip(Hint);
  B->setGeometry(R);
  return B;
}

TButnInd* MakeKey(QWidget* Parent, const char* Name, const QString& Caption, const QString& Hint,
                  const QRect& R, const msg::TControlLine& L, std::function<void()> Action) {
  TButnInd* B = MakeLamp(Parent, Name, Caption, Caption, Hint, R);
  // L is captured by reference, so the control line must outlive the key; the action itself is
  // moved into the key's handler.
  B->SetOnClick([&L, Action = std::move(Action)] { RunAction(L, Action); });
  return B;
}

QLabel* MakeLabel(QWidget* Parent, const char* Name, const QString& Text, const QRect& R,
                  const QString& Hint) {
  auto* L = new QLabel(Text, Parent);
  L->setObjectName(QLatin1String(Name));
  L->setGeometry(R);
  if (!Hint.isEmpty()) L->setToolTip(Hint);
  return L;
}

TUnitRecordDisplay* MakeRecordDisplay(QWidget* Parent, const char* Name, cmps::TURMode M,
                                      std::vector<std::string>* Records, std::function<void(int)> OnPosition) {
  auto* D = new TUnitRecordDisplay(Parent);
  D->setObjectName(QLatin1String(Name));
  D->SetURMode(M);
  D->SetRecords(Records);
  D->SetOnPositionChange([OnPosition = std::move(OnPosition)](TUnitRecordDisplay*, int RN) { OnPosition(RN); });
  return D;
}

void StackRows(QWidget* Form, std::initializer_list<QWidget*> Rows, QWidget* Fill) {
  auto* L = new QVBoxLayout(Form);
  L->setContentsMargins(0, 0, 0, 0);
  L->setSpacing(0);
  // Rows get stretch 0 and Fill stretch 1, so extra height goes to Fill.
  for (QWidget* R : Rows) L->addWidget(R);
  L->addWidget(Fill, 1);
}

QFont FixedFont(const QString& Family, int PointSize) {
  QFont F(Family, PointSize);
  // The style hint lets Qt pick another typewriter face where the family is not installed.
  F.setStyleHint(QFont::TypeWriter);
  F.setFixedPitch(true);
  return F;
}

void RunAction(const msg::TControlLine& L, const std::function<void()>& Action) {
  try {
    Action();
  } catch (const std::exception& E) {
    ShowErrorPanel(L, "Control Execution", E.what());
  }
}

}  // namespace orvix::ui
