/*
 * Builds two groups of controls alike, one for instruction fetches and one for stores, and turns
 * clicks in them into stop settings of the machine. Each handler reads its whole group into a
 * plain struct, hands that to the stops module together with the machine's stops, and copies the
 * Enabled flag back to the check box. Typing an address sets nothing up by itself; that takes a
 * click on a control of the group.
 */
#include "desktop/ui/StopsForm.h"

#include "machine/Machine.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <algorithm>

namespace orvix::ui {

namespace {

struct TGroupControls {
  QCheckBox* Enabled;
  QLineEdit* Addr;
  QRadioButton* Stop;
  QRadioButton* Trace;
};

constexpr const char* FetchPrompt = "On instruction fetch from:";
constexpr const char* AlterPrompt = "On Store to location:";
constexpr int AddrWidth = 58;
constexpr int GroupHeight = 90;

// The room for the prompts with the window's font: at least the 130 pixels
// the window was drawn for.
int PromptWidth(const QWidget* P) {
  const QFontMetrics M = P->fontMetrics();
  return std::max({130, M.horizontalAdvance(QString::fromUtf8(FetchPrompt)) + 4,
                   M.horizontalAdvance(QString::fromUtf8(AlterPrompt)) + 4});
}
// With the smallest prompt room this is 8 + 130 + 2 + 58 + 9 = 207 pixels.
int GroupWidth(int Prompt) { return 8 + Prompt + 2 + AddrWidth + 9; }

TGroupControls Group(QWidget* P, const char* Title, const char* Prompt, int X, int PW) {
  auto* G = new QGroupBox(QString::fromUtf8(Title), P);
  G->setGeometry(X, 2, GroupWidth(PW), GroupHeight);
  TGroupControls C;
  C.Enabled = new QCheckBox(QStringLiteral("Enabled"), G);
  C.Enabled->setGeometry(8, 18, 100, 18);
  auto* L = new QLabel(QString::fromUtf8(Prompt), G);
  L->setGeometry(8, 40, PW, 20);
  C.Addr = new QLineEdit(G);
  C.Addr->setGeometry(8 + PW + 2, 40, AddrWidth, 20);
  // Lets in at most six octal digits and also an empty box, so the code that reads the text must
  // cope with no address.
  C.Addr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-7]{0,6}")), C.Addr));
  C.Stop = new QRadioButton(QStringLiteral("Stop"), G);
  C.Stop->setGeometry(8, 64, 70, 18);
  C.Trace = new QRadioButton(QStringLiteral("Trace"), G);
  C.Trace->setGeometry(80, 64, 70, 18);
  // Both radio buttons have the group box as parent, so they exclude each other within the group
  // without touching the other group's pair.
  C.Trace->setChecked(true);
  return C;
}

stops::TStopGroup Read(const TGroupControls& C) {
  stops::TStopGroup G;
  G.Enabled = C.Enabled->isChecked();
  G.AddrText = C.Addr->text().toStdString();
  G.Stop = C.Stop->isChecked();
  G.Trace = C.Trace->isChecked();
  return G;
}

}  // namespace

TStopsForm::TStopsForm(forms::TFormRegistry& R, TMachine& M)
    : TForm(R, forms::FISTOPS, QStringLiteral("RID 7094 Azedazud - Process Stops and Tracing")), Mach(M) {
  const int PW = PromptWidth(this);
  const TGroupControls F = Group(this, "Instruction Fetch Stop", FetchPrompt, 4, PW);
  const TGroupControls A = Group(this, "Store to Address Stop", AlterPrompt, 4 + GroupWidth(PW) + 5, PW);
  // Never narrower than the groups, whatever size the settings file gives.
  setMinimumSize(4 + 2 * GroupWidth(PW) + 5 + 4, GroupHeight + 6);
  CBFetchEnab = F.Enabled, EBFetchAddr = F.Addr, RBFetchStop = F.Stop, RBFetchTrace = F.Trace;
  CBAlterEnab = A.Enabled, EBAlterAddr = A.Addr, RBAlterStop = A.Stop, RBAlterTrace = A.Trace;
  // The machine starts with no address to stop at, in step with the empty address boxes.
  Mach.Stops.FetchStopAddr = NoAddr;
  Mach.Stops.AlterStopAddr = NoAddr;

  // The clicked signal comes from the operator, not from setChecked, so a handler that corrects
  // its check box does not call itself again. The casts give the list one common element type.
  for (QAbstractButton* B : {static_cast<QAbstractButton*>(CBFetchEnab), static_cast<QAbstractButton*>(RBFetchStop),
                             static_cast<QAbstractButton*>(RBFetchTrace)})
    connect(B, &QAbstractButton::clicked, this, [this, B] { SetupFetchStop(B); });
  for (QAbstractButton* B : {static_cast<QAbstractButton*>(CBAlterEnab), static_cast<QAbstractButton*>(RBAlterStop),
                             static_cast<QAbstractButton*>(RBAlterTrace)})
    connect(B, &QAbstractButton::clicked, this, [this, B] { SetupAlterStop(B); });
  // The address boxes set their groups up when clicked, like the other controls.
  EBFetchAddr->installEventFilter(this);
  EBAlterAddr->installEventFilter(this);
}

bool TStopsForm::eventFilter(QObject* O, QEvent* E) {
  // The click is acted on and then passed on, so the box still handles the mouse release itself.
  if (E->type() == QEvent::MouseButtonRelease) {
    if (O == EBFetchAddr) SetupFetchStop(O);
    if (O == EBAlterAddr) SetupAlterStop(O);
  }
  return TForm::eventFilter(O, E);
}

void TStopsForm::SetupFetchStop(QObject* Sender) {
  stops::TStopGroup G = Read({CBFetchEnab, EBFetchAddr, RBFetchStop, RBFetchTrace});
  // The last argument tells a click on the check box from a click elsewhere in the group.
  // G.Enabled is read after the call, so the check box shows what the call left there.
  stops::SetupFetchStop(Mach.Stops, G, Sender == CBFetchEnab);
  CBFetchEnab->setChecked(G.Enabled);
}

void TStopsForm::SetupAlterStop(QObject* Sender) {
  stops::TStopGroup G = Read({CBAlterEnab, EBAlterAddr, RBAlterStop, RBAlterTrace});
  stops::SetupAlterStop(Mach.Stops, G, Sender == CBAlterEnab);
  CBAlterEnab->setChecked(G.Enabled);
}

}  // namespace orvix::ui
