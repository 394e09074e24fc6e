/*
 * Lays out the operator's console in fixed pixels, wires its keys to the console actions, and
 * copies machine state onto lamps and registers. The constructor walks down the window with a
 * running Y, so each row's place depends on the rows built before it. The reset, clear, load and
 * start keys go through Act, which reports a failure and then calls ConsoleChanged for status
 * text, key visibility and switch lamps. UpdateDisplays is the separate path for the running
 * machine and draws only when a frame is due. The form registers itself in DesktopHooks and
 * withdraws on destruction.
 */
#include "desktop/ui/ConsoleForm.h"

#include "machine/Machine.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <algorithm>
#include <exception>

#include "channels/XChanDevs.h"
#include "views/AboutPanel.h"
#include "operator/ConsoleActions.h"
#include "views/ConsolePanel.h"
#include "operator/FormRegistry.h"
#include "base/Host.h"
#include "desktop/ui/ButnInd.h"
#include "desktop/ui/DesktopHooks.h"
#include "desktop/ui/DispReg.h"
#include "desktop/ui/FixedFont.h"
#include "processor/XCPU.h"

namespace orvix::ui {

namespace {

const char* const AddrLegend = "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15";
const char* const WordLegend =
    "S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 "
    "34 35";
const char* const ACLegend =
    "S - . Q P 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 "
    "32 33 34 35";

// Panel colours (0x00BBGGRR).
constexpr cmps::TColor KeyColor = 0xD8D8D8;     // a key at rest
constexpr cmps::TColor LitColor = 0x00FFFF;     // a lit lamp, a key held: yellow
constexpr cmps::TColor DarkColor = 0x909090;    // a dark lamp
constexpr cmps::TColor CheckColor = 0x0000FF;   // a check lamp: red
constexpr cmps::TColor FlashColor = 0x0000FF;   // a sense switch being tested: red
constexpr cmps::TColor SwitchOnColor = 0x00FF00;  // a sense switch on: lime

constexpr int Margin = 4;
constexpr int LabelWidth = 30;
constexpr int RightColumn = 256;  // the second column of 15-bit displays
constexpr int StatusBarHeight = 22;
constexpr int CountRowHeight = 20;  // the instruction count and machine time, above the status bar

QLabel* Caption(QWidget* P, const char* Text, int X, int Y, int W, int H) {
  auto* L = new QLabel(QString::fromUtf8(Text), P);
  L->setGeometry(X, Y, W, H);
  QFont F = L->font();
  // The size is in pixels, not points, because the rectangles are in pixels too and must hold the
  // text at any font scaling.
  F.setPixelSize(11);
  F.setBold(true);
  L->setFont(F);
  return L;
}

TButnInd* Lamp(QWidget* P, const char* On, const char* Off, const char* Hint, QRect G,
               cmps::TColor OnColor = LitColor) {
  auto* B = new TButnInd(P);
  B->setGeometry(G);
  QFont F = B->font();
  F.setPixelSize(10);
  F.setBold(true);
  B->setFont(F);
  B->SetOnCaption(QString::fromUtf8(On));
  B->SetOfCaption(QString::fromUtf8(Off));
  B->SetONColor(OnColor);
  B->SetOFColor(DarkColor);
  B->setToolTip(QString::fromUtf8(Hint));
  return B;
}

TButnInd* Key(QWidget* P, const char* On, const char* Off, const char* Hint, QRect G) {
  TButnInd* B = Lamp(P, On, Off, Hint, G);
  // Replaces the dark lamp colour set by Lamp; the lit colour stays, so a key whose state is on
  // shows yellow.
  B->SetOFColor(KeyColor);
  B->SetRoundX(6);
  B->SetRoundY(6);
  return B;
}

// A register display with the console's settings, its label to its left.
TDispReg* Register(QWidget* P, const cmps::TPanelOptions& Panel, const char* Label, const char* Legend,
                   const char* Hint, int X, int Y) {
  auto* R = new TDispReg(P);
  R->SetPanelOptions(&Panel);
  R->SetShowLgd(true);
  R->SetCompact(true);
  R->SetBitWidth(10);
  R->SetLedWidth(8);
  R->SetBitHeight(16);
  R->SetLedHeight(12);
  R->SetBitFont(FixedPitch("Terminal", 7));
  R->SetValFont(LucidaConsole(8));
  R->SetLegend(QString::fromLatin1(Legend));
  R->move(X, Y);
  R->setToolTip(QString::fromUtf8(Hint));
  // The label copies the display's height, so it is made after the bit and LED sizes are set.
  auto* L = Caption(P, Label, X - LabelWidth, Y, LabelWidth - 1, R->height());
  L->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  L->setToolTip(R->toolTip());
  return R;
}

void Separator(QWidget* P, int Y) {
  auto* Line = new QFrame(P);
  Line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  // The line's length comes from the parent's width, so the form must have its width before the
  // first separator.
  Line->setGeometry(Margin, Y, P->width() - 2 * Margin, 3);
}

}  // namespace

TConsoleForm::TConsoleForm(forms::TFormRegistry& F, TMachine& M, console::TConsolePanel& V, const cmps::TPanelOptions& Panel)
    : TForm(F, forms::FICONSOLE, QStringLiteral("RID 7094 Azedazud V") +
                                  QString::fromStdString(about::ReleaseText())), Mach(M), View(V) {
  SetNoCaptionButtons();
  // Sets the width that the separators read; the height is only a minimum, raised further down if
  // the rows need more.
  setFixedSize(510, 501);
  const int Col1 = Margin + LabelWidth;
  const int Col2 = RightColumn + LabelWidth;

  // Button row.
  int Y = 3;
  const char* const KeyHint[6] = {"Reset System",
                                  "Reset System and Clear Core Storage ",
                                  "Load program from Cards",
                                  "Load program from Tape",
                                  "Start/Resume execution.  Single step if not in Auto mode",
                                  "Shut down Emulator"};
  // Y is captured by reference and read at each call. Six keys of 78 at a step of 84 end at 4 + 5
  // * 84 + 78 = 502, inside the width of 510.
  auto KeyAt = [&](int I) { return QRect(Margin + I * 84, Y, 78, 22); };
  BIReset = Key(this, "Reset", "Reset", KeyHint[0], KeyAt(0));
  BIClear = Key(this, "Clear", "Clear", KeyHint[1], KeyAt(1));
  BILoadCard = Key(this, "Load Card", "Load Card", KeyHint[2], KeyAt(2));
  BILoadTape = Key(this, "Load Tape", "Load Tape", KeyHint[3], KeyAt(3));
  // The on caption is Stop, so the key offers Stop while StartLamp is set and Start otherwise.
  BIStart = Key(this, "Stop", "Start", KeyHint[4], KeyAt(4));
  BIPowerOff = Key(this, "Power Off", "Pwr Off", KeyHint[5], KeyAt(5));
  BIPowerOff->SetOFColor(0x8080FF);
  BILoadCard->setProperty("tag", console::LoadCardTag);
  BILoadTape->setProperty("tag", console::LoadTapeTag);
  Y += 24;
  Separator(this, Y);
  Y += 3;

  // Register panel: IC with the lamps beside it, then SR, AC, MQ, SI.
  DRIC = Register(this, Panel, "IC", AddrLegend, "Address of current instruction", Col1, Y);
  {
    // Centres the 18 pixel lamps on the register's height; with a height of 30 they would start 6
    // below Y.
    const int LY = Y + (DRIC->height() - 18) / 2;
    auto At = [&](int I) { return QRect(Col1 + DRIC->width() + 8 + I * 38, LY, 36, 18); };
    BICPUChk = Lamp(this, "CHECK", "", "Indicates CPU/Machine Check", At(0), CheckColor);
    BIRun = Lamp(this, "RUN", "wait", "Indicates CPU Run State", At(1));
    BITTMode = Lamp(this, "Trap", "Trap", "Indicates Transfer Trap Mode active", At(2));
    BIOVFInd = Lamp(this, "OVF", "OVF", "Accumulator Overflow Indicator", At(3));
    BIDVCInd = Lamp(this, "DVC", "DVC", "Divide Check Indicator", At(4));
    BIIOCInd = Lamp(this, "IOC", "IOC", "I/O Check Indicator", At(5));
    BIHexMode = Key(this, "hex", "oct", "Select Hex/Octal display format", At(6));
  }
  Y += DRIC->height();
  DRSR = Register(this, Panel, "SR", WordLegend, "Stoarge Regsiter - Current instruction", Col1, Y);
  Y += DRSR->height();
  DRAC = Register(this, Panel, "AC", ACLegend, "Accumulator register", Col1, Y);
  Y += DRAC->height();
  DRMQ = Register(this, Panel, "MQ", WordLegend, "Multiplier Quotient register", Col1, Y);
  Y += DRMQ->height();
  DRSI = Register(this, Panel, "SI", WordLegend, "Sense Indiicators register", Col1, Y);
  Y += DRSI->height() + 1;
  Separator(this, Y);
  Y += 3;

  // Index registers: 1 to 4 on the left, 5 to 7 on the right.
  for (int I = 1; I <= 7; ++I) {
    const QByteArray N = QByteArray::number(I), Label = "IR" + N, Hint = "Index Register " + N;
    // Rows count 0 to 3 in each column: 4 gives row 3 on the left, 5 gives row 0 on the right.
    // Register 1 has to take offset 0 without reading DRIR[1], which is still being made; the
    // others step by its height.
    const int Row = (I - 1) % 4;
    DRIR[I] = Register(this, Panel, Label.constData(), AddrLegend, Hint.constData(), I <= 4 ? Col1 : Col2,
                       Y + Row * (I == 1 ? 0 : DRIR[1]->height()));
  }
  // The left column is the longer one, four rows against three, so its last display sets where the
  // next panel starts.
  Y = DRIR[4]->y() + DRIR[4]->height() + 1;
  Separator(this, Y);
  Y += 3;

  // Channel panel: lamps, the channel buttons, the channel's registers.
  {
    auto At = [&](int I) { return QRect(Margin + I * 37, Y, 35, 18); };
    BIChnChk = Lamp(this, "CHECK", "CHECK", "Indicates Channel Check", At(0), CheckColor);
    BIChnAct = Lamp(this, "RUN", "RUN",
                    "Indicates Selected Channel is active. Click to exit channel loop.", At(1));
    BIChnStop = Key(this, "Stop", "Stop", "Click to cancel channel loop.", At(2));
    BIChnTrp = Lamp(this, "Trap", "Trap", "Indicates Data Channel Trap is enabled", At(3));
    BIChnLCH = Lamp(this, "CMD", "CMD", "Indicates Channel Command trap flag is set", At(4));
    BIChnTCK = Lamp(this, "TCK", "TCK", "Indicates Tape Check trap flag is set", At(5));
    BIChnEOF = Lamp(this, "EOF", "EOF", "Indicates End of File trap flag is set", At(6));
    // Stays hidden until UpdateDisplays finds ChnlActive set.
    BIChnStop->hide();
    for (int I = 1; I <= 8; ++I) {
      const QString Letter(QChar('A' + I - 1));
      auto* R = new QRadioButton(Letter, this);
      // Starts after the seven lamp slots at 4 + 259 + 4 = 267; the eighth button ends at 267 +
      // 210 + 30 = 507, just inside 510.
      R->setGeometry(Margin + 7 * 37 + 4 + (I - 1) * 30, Y, 30, 18);
      R->setToolTip(QStringLiteral("Display Channel ") + Letter);
      R->setProperty("tag", I);
      RBCh[I] = R;
    }
    RBCh[1]->setChecked(true);
    Y += 20;
  }
  DRCLR = Register(this, Panel, "CLR", AddrLegend,
                   "Channel Location Register - Address of Current channel command", Col1, Y);
  DRCAR = Register(this, Panel, "CAR", AddrLegend,
                   "Channel Address Register - Address of word being transferred", Col2, Y);
  Y += DRCLR->height();
  DRCCR = Register(this, Panel, "CCR", AddrLegend,
                   "Channel Command Register - Currently executing channel command", Col1, Y);
  DRCWR = Register(this, Panel, "CWR", AddrLegend, "Channel Word Register - Word count left to transfer",
                   Col2, Y);
  Y += DRCCR->height();
  DRCDR = Register(this, Panel, "CDR", WordLegend,
                   "Channel Data Register - Data word currently being transferred", Col1, Y);
  Y += DRCDR->height() + 1;
  Separator(this, Y);
  Y += 3;

  // Sense panel.
  {
    Caption(this, "Sense", Margin, Y, 40, 18);
    Caption(this, "Lights", Margin + 40, Y, 40, 18);
    for (int I = 1; I <= 4; ++I) {
      const QByteArray N = QByteArray::number(I), Hint = "Sense Light " + N;
      BISL[I] = Lamp(this, N.constData(), N.constData(), Hint.constData(),
                     QRect(Margin + 80 + (I - 1) * 24, Y, 22, 18));
    }
    QLabel* Switches = Caption(this, "Switches:", Margin + 184, Y, 62, 18);
    Switches->setToolTip(QStringLiteral("Switches flash when SWT test them (long flash on first test)"));
    for (int I = 1; I <= 6; ++I) {
      const QByteArray Hint = "Sense Switch " + QByteArray::number(I);
      // A switch is a key with its own on colour; its state, set in ConsoleChanged, is the
      // machine's switch setting.
      CBSS[I] = Key(this, "ON", "off", Hint.constData(), QRect(Margin + 246 + (I - 1) * 32, Y, 30, 18));
      CBSS[I]->SetONColor(SwitchOnColor);
      CBSS[I]->setProperty("tag", I);
    }
    CBSSAsk = new QCheckBox(QStringLiteral("Show"), this);
    CBSSAsk->setGeometry(Margin + 246 + 6 * 32 + 4, Y, 60, 18);
    CBSSAsk->setToolTip(QStringLiteral("Indicate when Sense Switches are tested (slower)"));
    Y += 20;
  }

  // The drive Load Tape loads from: A1 as on the machine, or another for a
  // system kept there.
  {
    Separator(this, Y);
    Y += 3;
    Caption(this, "Load Tape from:", Margin, Y + 1, 100, 18);
    CBLoadUnit = new QComboBox(this);
    CBLoadUnit->setGeometry(Margin + 100, Y, 64, 20);
    CBLoadUnit->setToolTip(QStringLiteral("The tape drive Load Tape loads from"));
    // Eight letters with ten units each make 80 entries; U % 10 writes unit 10 as 0, so the last
    // entry for A is A0. BILoadClick turns the chosen text into a drive address.
    for (char C = 'A'; C <= 'H'; ++C)
      for (int U = 1; U <= 10; ++U) CBLoadUnit->addItem(QString(QChar(C)) + QString::number(U % 10));
    Y += 22;
  }
  // Y now marks the end of the rows. The window grows when Y + 20 + 22 passes 501, and the bottom
  // rows are placed from the final height, so this has to come before them.
  setFixedSize(width(), std::max(height(), Y + CountRowHeight + StatusBarHeight));

  // Bottom: the instruction count and machine time on a row of their own, so
  // that the status bar below keeps its whole width for the messages (a
  // store stop's is long), and Show Control.
  auto* CountRow = new QWidget(this);
  CountRow->setGeometry(0, height() - StatusBarHeight - CountRowHeight, width(), CountRowHeight);
  auto* CountLine = new QHBoxLayout(CountRow);
  CountLine->setContentsMargins(Margin, 0, Margin, 0);
  SBStatus = new QStatusBar(this);
  SBStatus->setSizeGripEnabled(false);
  SBStatus->setGeometry(0, height() - StatusBarHeight, width(), StatusBarHeight);
  auto* CountCaption = new QLabel(QStringLiteral("Instruction Count:"), CountRow);
  LAInstCount = new QLabel(CountRow);
  LAInstCount->setFont(LucidaConsole(11));
  // Room for 18 digits plus a small gap, so the row does not shift as the count grows.
  LAInstCount->setMinimumWidth(QFontMetrics(LAInstCount->font()).horizontalAdvance(QString(18, QLatin1Char('0'))) + 4);
  LAInstCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  PBShowControl = new QPushButton(QStringLiteral("Show Control"), SBStatus);
  PBShowControl->setToolTip(QStringLiteral("Show the Control form"));
  PBShowControl->hide();
  SBStatus->addPermanentWidget(PBShowControl);
  LAMachineTime = new QLabel(CountRow);
  LAMachineTime->setFont(LAInstCount->font());
  LAMachineTime->setToolTip(QStringLiteral("Machine time: how long the real machine would have run"));
  CountLine->addStretch();
  for (QWidget* W : {static_cast<QWidget*>(CountCaption), static_cast<QWidget*>(LAInstCount),
                     static_cast<QWidget*>(LAMachineTime)})
    CountLine->addWidget(W);

  // Wiring.
  BIReset->SetOnClick([this] { BIResetClick(); });
  BIClear->SetOnClick([this] { BIClearClick(); });
  BILoadCard->SetOnClick([this] { BILoadClick(console::LoadCardTag); });
  BILoadTape->SetOnClick([this] { BILoadClick(console::LoadTapeTag); });
  BIStart->SetOnClick([this] { BIStartClick(); });
  BIPowerOff->SetOnClick([this] {
    // Tested at the click, so the callback may be set after the form is built, or left empty.
    if (PowerOff) PowerOff();
  });
  BIHexMode->SetOnClick([this] { BIHexModeClick(); });
  // The channel's RUN lamp, as its hint says, cancels a channel loop too.
  for (TButnInd* B : {BIChnStop, BIChnAct}) B->SetOnClick([this] { console::BIChnStopClick(Mach); });
  // clicked, unlike toggled, is not raised by setChecked, so checking channel A in code leaves the
  // machine's displayed channel alone.
  for (int I = 1; I <= 8; ++I) connect(RBCh[I], &QRadioButton::clicked, this, [this, I] { RBChanClick(I); });
  for (int I = 1; I <= 6; ++I) CBSS[I]->SetOnClick([this, I] { CBSSClick(I); });
  connect(CBSSAsk, &QCheckBox::clicked, this, [this] { Mach.Proc.SSAlert = CBSSAsk->isChecked(); });
  connect(PBShowControl, &QPushButton::clicked, this, [this] { console::PBShowControlClick(View, Forms); });

  // F1 anywhere in the console shows the control panel.
  installEventFilter(this);
  // A key press goes first to the widget with focus, so the filter sits on each child as well.
  // This has to come after the last control is built: widgets added later are not covered by this
  // call.
  for (QWidget* W : findChildren<QWidget*>()) W->installEventFilter(this);

  LAInstCount->clear();
  LAMachineTime->clear();
  DesktopHooks().Console = this;
}

TConsoleForm::~TConsoleForm() {
  // Another console may have registered since; its entry must not be cleared.
  if (DesktopHooks().Console == this) DesktopHooks().Console = nullptr;
}

void TConsoleForm::Initialize() { RBCh[1]->setChecked(true); }

bool TConsoleForm::eventFilter(QObject* O, QEvent* E) {
  if (E->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(E)->key() == Qt::Key_F1) {
    console::ShowControlPanel(Forms);
    // Swallows the key, so the focused widget does not see it as well.
    return true;
  }
  return TForm::eventFilter(O, E);
}

void TConsoleForm::Act(const std::function<void()>& F) {
  try {
    F();
  } catch (const std::exception& E) {
    Host().MessageBox(E.what(), "Orvix", TMsgButtons::OK, TMsgIcon::Error);
  }
  // Runs after a failure too, because the action may have changed the machine before it threw.
  ConsoleChanged();
}

void TConsoleForm::BIResetClick() { Act([this] { console::BIResetClick(Mach); }); }

void TConsoleForm::BIClearClick() { Act([this] { console::BIClearClick(Mach); }); }

void TConsoleForm::BILoadClick(int Tag) {
  // The tape key takes its drive from the combo box, so LoadTapeFrom stands in for the general
  // load action. The text is read before the action starts.
  if (Tag == console::LoadTapeTag) {
    const int32_t Drive = chan::TapeUnitAddress(CBLoadUnit->currentText().toStdString());
    Act([this, Drive] { console::LoadTapeFrom(Mach, Drive); });
  } else {
    Act([this, Tag] { console::BILoadClick(Mach, Tag); });
  }
}

void TConsoleForm::BIStartClick() { Act([this] { console::BIStartClick(Mach); }); }

void TConsoleForm::BIHexModeClick() {
  const bool HM = console::BIHexModeClick(View);
  BIHexMode->SetState(HM);
  for (TDispReg* R : {DRIC, DRSR, DRAC, DRMQ, DRIR[1], DRIR[2], DRIR[3], DRIR[4], DRIR[5], DRIR[6],
                      DRIR[7], DRCLR, DRCCR, DRCAR, DRCWR, DRCDR})
    R->SetHexMode(HM);
}

void TConsoleForm::RBChanClick(int Tag) {
  Mach.Console.DispChan = static_cast<uint8_t>(Tag);
  // Shows the new channel without waiting for the next tick, though still only when PanelDrawDue
  // allows the draw.
  UpdateDisplays();
}

// The new setting is the opposite of the machine's own register, not of the lamp, which
// ConsoleChanged sets from the same register.
void TConsoleForm::CBSSClick(int Tag) { console::SetSenseSwitch(Mach, Tag, !Mach.Proc.RegSS[Tag]); }

// Every TrueFact instructions while the machine runs: the held lamps and
// the thinned updates count every call; the panel is drawn once a frame.
void TConsoleForm::UpdateDisplays() {
  // This call and NextTick must stay ahead of the early return below; behind it they would run
  // only for drawn frames.
  console::FollowChannelLamps(View, Mach);
  const console::TTickDue Due = console::NextTick(Mach);
  // A due count is remembered until a frame is drawn. If it falls due on one call and PanelDrawDue
  // first agrees three calls later, the text is still written then.
  CountDue = CountDue || Due.InstCount;
  if (Due.CoreView) Hooks().CoreRefresh();
  if (!console::PanelDrawDue(View, Mach)) return;
  DRIC->SetValue(Mach.Proc.InstCtr);
  DRSR->SetValue(Mach.Proc.StorReg);
  DRAC->SetValue(console::ACDisplayValue(Mach));
  DRMQ->SetValue(Mach.Proc.RegMQ);
  DRSI->SetValue(Mach.Proc.RegSI);
  BITTMode->SetState(Mach.Proc.TrapMode);
  BIOVFInd->SetState(Mach.Proc.OvfInd);
  BIDVCInd->SetState(Mach.Proc.DvcInd);
  BIIOCInd->SetState(Mach.Proc.IOCInd);
  BICPUChk->SetState(Mach.Proc.CPUCheck);
  for (int I = 1; I <= 7; ++I) DRIR[I]->SetValue(Mach.Proc.XegXR[I]);
  BIChnChk->SetState(Mach.Registry.ChnCheck);
  BIChnStop->setVisible(Mach.Proc.ChnlActive);
  // With no channel to display, the channel registers and these lamps keep their last values.
  if (const chan::TChannel* Ch = console::DisplayedChannel(Mach)) {
    DRCLR->SetValue(Ch->LocnReg);
    DRCCR->SetValue(Ch->ComdReg);
    DRCAR->SetValue(Ch->AddrReg);
    DRCWR->SetValue(Ch->WordReg);
    DRCDR->SetValue(Ch->DataReg);
    BIChnTrp->SetState(Ch->TrapCtrlInd);
    // This lamp and the three after it come from the view's held states rather than straight from
    // the channel like the trap lamp; a brief flag could otherwise fall between two drawn frames.
    BIChnAct->SetState(View.BIChnAct_Ctr.Lit);
    BIChnLCH->SetState(View.BIChnLch_Ctr.Lit);
    BIChnTCK->SetState(View.BIChnTck_Ctr.Lit);
    BIChnEOF->SetState(View.BIChnEOF_Ctr.Lit);
  }
  for (int I = 1; I <= 4; ++I) BISL[I]->SetState(Mach.Proc.RegSL[I]);
  if (CountDue) {
    LAInstCount->setText(QString::fromStdString(console::InstCountText(Mach.Proc.InstCount)));
    const std::string Time = console::MachineTimeText(Mach.Proc.Cycles, Mach.Proc.CPUType);
    LAMachineTime->setText(QString::fromStdString(Time));
  }
  CountDue = false;
}

void TConsoleForm::ConsoleChanged() {
  const QString Status = QString::fromStdString(Mach.Console.StatusText);
  if (SBStatus->currentMessage() != Status) {
    SBStatus->showMessage(Status);
    SBStatus->setToolTip(Status);  // the whole of a message too long for the bar
  }
  BILoadCard->setVisible(Mach.Console.LoadKeysShown);
  BILoadTape->setVisible(Mach.Console.LoadKeysShown);
  for (TButnInd* B : {BIReset, BIClear, BIPowerOff}) B->setVisible(Mach.Console.RunKeysShown);
  BIStart->SetState(Mach.Console.StartLamp);
  BIRun->SetState(Mach.Console.RunLamp);
  PBShowControl->setVisible(View.ShowControlShown);
  for (int I = 1; I <= 6; ++I) CBSS[I]->SetState(Mach.Proc.RegSS[I]);
}

void TConsoleForm::SenseSwitchTested(int SW) { console::SenseFlash(Mach, SW); }

void TConsoleForm::SenseSwitchFlash(int SW, bool Red) {
  // The switches sit at indexes 1 to 6; the constructor fills in no other index, so other numbers
  // must not reach the array.
  if (SW < 1 || SW > 6) return;
  // Both colours change, so the flash shows whether the switch is on or off; afterwards each goes
  // back to its resting value, lime for on and grey for off.
  CBSS[SW]->SetONColor(Red ? FlashColor : SwitchOnColor);
  CBSS[SW]->SetOFColor(Red ? FlashColor : KeyColor);
}

void TConsoleForm::closeEvent(QCloseEvent* Event) {
  // The close event is refused in each case: the window is hidden, or PowerOff is left to do the
  // shutting down, or a No leaves the console open.
  Event->ignore();
  // Hiding the last control window would leave the operator with no window to control the machine
  // from, so in that case the question is asked instead.
  if (!forms::LastControlWindow(Forms, forms::FICONSOLE)) {
    forms::HideForm(Forms, forms::FICONSOLE);
    return;
  }
  if (Host().MessageBox(LastWindowQuestion, "Power Off", TMsgButtons::YesNo, TMsgIcon::Warning) == TMsgResult::Yes &&
      PowerOff)
    PowerOff();
}

QString TConsoleForm::StatusText() const { return SBStatus->currentMessage(); }

}  // namespace orvix::ui
