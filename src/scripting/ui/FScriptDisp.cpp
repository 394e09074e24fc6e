#include "scripting/ui/FScriptDisp.h"

#include <QKeyEvent>
#include <algorithm>
#include <QMouseEvent>
#include <QPushButton>

#include "operator/FormRegistry.h"
#include "desktop/ui/DesktopHooks.h"
#include "desktop/ui/PanelColor.h"
#include "scripting/ScriptDialogState.h"
#include "scripting/ui/ReportFailure.h"

namespace orvix::ui {

namespace {
constexpr int ButtonWidth = 75, ButtonHeight = 25;
constexpr int ButtonMargin = 36;  // from the bottom edge to a button's top
constexpr int CancelRight = 89;   // from the right edge to Cancel's left
constexpr int LabelRight = 5;     // from a line's end to the right edge at the least

void SetColour(QWidget* W, QPalette::ColorRole Role, uint32_t C) {
  QPalette P = W->palette();
  P.setColor(Role, PanelColor(C));
  W->setPalette(P);
}
}  // namespace

TDialogItemLabel::TDialogItemLabel(const QString& Text, QWidget* Parent, std::function<void()> OnClick)
    : QLabel(Text, Parent), Click(std::move(OnClick)) {}

void TDialogItemLabel::mouseReleaseEvent(QMouseEvent* Event) {
  if (Click && Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint())) {
    // The click may clear the dialog (the script goes on at once): the
    // label goes only once this event is over.
    const auto Action = Click;
    ReportFailure(Action);
    return;
  }
  QLabel::mouseReleaseEvent(Event);
}

TScriptForm::TScriptForm(forms::TFormRegistry& F, script::TScriptDialogState& D)
    : TForm(F, forms::FISCRIPT, QStringLiteral("IBM Emulation OCL Script")), Dialog(D) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
  setMinimumSize(200, 100);
  PADisp = new QWidget(this);
  PADisp->setObjectName(QStringLiteral("PADisp"));
  PADisp->setAutoFillBackground(true);
  PBContinue = new QPushButton(QStringLiteral("C&ontinue"), PADisp);
  PBContinue->setObjectName(QStringLiteral("PBContinue"));
  PBContinue->setDefault(true);
  PBCancel = new QPushButton(QStringLiteral("C&ancel"), PADisp);
  PBCancel->setObjectName(QStringLiteral("PBCancel"));
  for (QPushButton* B : {PBContinue, PBCancel}) B->resize(ButtonWidth, ButtonHeight);
  connect(PBContinue, &QPushButton::clicked, this, [this] { ReportFailure([this] { Dialog.PBContinueClick(); }); });
  connect(PBCancel, &QPushButton::clicked, this, [this] { ReportFailure([this] { Dialog.PBCancelClick(); }); });
  PlaceButtons();
  DesktopHooks().ScriptDialog = this;
  ScriptDialogChanged();
}

TScriptForm::~TScriptForm() {
  if (DesktopHooks().ScriptDialog == this) DesktopHooks().ScriptDialog = nullptr;
}

void TScriptForm::ScriptDialogChanged() {
  if (Dialog.Items.size() < ItemsShown) ClearLabels();
  AddLabels();
  setWindowTitle(QString::fromStdString(Dialog.Caption));
  PBContinue->setVisible(Dialog.ShowPbContinue);
  PBCancel->setVisible(Dialog.ShowPbCancel);
  SetColour(PADisp, QPalette::Window, Dialog.FormColour);
  SetColour(this, QPalette::Window, Dialog.FormColour);
}

void TScriptForm::ClearLabels() {
  for (TDialogItemLabel* L : Labels) {
    L->hide();
    L->deleteLater();
  }
  Labels.clear();
  ItemsShown = 0;
  PADisp->update();
}

void TScriptForm::AddLabels() {
  for (; ItemsShown < Dialog.Items.size(); ++ItemsShown) {
    const script::TDialogItem& It = Dialog.Items[ItemsShown];
    if (It.Kind == script::DIBLANKLINE) continue;
    std::function<void()> Click;
    if (It.Kind == script::DICLIKLABEL) Click = [this, Tag = It.Tag] { Dialog.ClickHandler(Tag); };
    auto* L = new TDialogItemLabel(QString::fromStdString(It.Text), PADisp, Click);
    QFont F = L->font();
    F.setPointSize(10);
    F.setBold(It.Bold);
    L->setFont(F);
    SetColour(L, QPalette::WindowText, It.Colour);
    if (Click) L->setCursor(Qt::PointingHandCursor);
    L->adjustSize();
    L->move(It.X, It.Y);
    L->show();
    Labels.push_back(L);
  }
  WidenForLabels();
}

// The width rule allows 6.55 pixels a character; where the font draws a line
// wider than that, the window takes the line's width so nothing is cut off.
void TScriptForm::WidenForLabels() {
  int Need = 0;
  for (const TDialogItemLabel* L : Labels) Need = std::max(Need, L->x() + L->width() + LabelRight);
  if (Need > width()) resize(Need, height());
}

void TScriptForm::PlaceButtons() {
  PADisp->setGeometry(rect());
  PBContinue->move(8, height() - ButtonMargin);
  PBCancel->move(width() - CancelRight, height() - ButtonMargin);
}

void TScriptForm::resizeEvent(QResizeEvent* Event) {
  TForm::resizeEvent(Event);
  PlaceButtons();
}

void TScriptForm::keyPressEvent(QKeyEvent* Event) {
  // None of the dialog's controls takes F1: it reaches the window wherever
  // the focus is.
  if (Event->key() == Qt::Key_F1) {
    forms::ShowForm(Forms, forms::FICONFIG);
    return;
  }
  // Continue is the default button.
  if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) && PBContinue->isVisible()) {
    PBContinue->click();
    return;
  }
  TForm::keyPressEvent(Event);
}

}  // namespace orvix::ui
