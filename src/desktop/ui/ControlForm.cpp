/*
 * Builds the control panel window and ties its keys and boxes to the control functions of the
 * core. For the window boxes, the true factor and Auto, a click goes to the core first and
 * ShowState then copies View back into the widgets, so they show what the core made of the click.
 * Notifications of the core take the same path. Initialize hands StartUp a set of callbacks and
 * initialises the other windows from one of them. Power Off comes back by timer until the machine
 * has stopped, then needs agreement and saving before it ends the event loop.
 */
#include "desktop/ui/ControlForm.h"

#include "machine/Machine.h"

#include <string>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <exception>
#include <functional>

#include "session/StartUp.h"
#include "views/ControlPanel.h"
#include "base/Host.h"
#include "operator/Settings.h"
#include "desktop/ui/ButnInd.h"
#include "desktop/ui/DesktopHooks.h"
#include "desktop/ui/SplashForm.h"
#include "desktop/ui/Windows.h"
#include "processor/XCPU.h"
#include "tracing/TraceLog.h"

namespace orvix::ui {

using namespace orvix::forms;

// Both arrows feed the one signal Stepped, false for left and true for right. With auto-repeat a
// held arrow goes on emitting clicked, so it steps again and again until released.
TUpDown::TUpDown(QWidget* Parent) : QWidget(Parent), Down(new QToolButton(this)), Up(new QToolButton(this)) {
  auto* L = new QHBoxLayout(this);
  L->setContentsMargins(0, 0, 0, 0);
  L->setSpacing(0);
  for (QToolButton* B : {Down, Up}) {
    B->setAutoRepeat(true);
    L->addWidget(B);
  }
  Down->setArrowType(Qt::LeftArrow);
  Up->setArrowType(Qt::RightArrow);
  Down->setToolTip(QStringLiteral("Refresh the displays more often (slower running)"));
  Up->setToolTip(QStringLiteral("Refresh the displays less often (faster running)"));
  connect(Down, &QToolButton::clicked, this, [this] { emit Stepped(false); });
  connect(Up, &QToolButton::clicked, this, [this] { emit Stepped(true); });
}

namespace {

// How often a Power Off pressed during a run looks whether the run has returned.
constexpr int PowerOffRetryMs = 10;

QPushButton* Button(QWidget* P, const char* Caption, const char* Hint, QRect G) {
  auto* B = new QPushButton(QString::fromUtf8(Caption), P);
  B->setToolTip(QString::fromUtf8(Hint));
  B->setGeometry(G);
  return B;
}

// An empty Hint leaves the box without a tool tip; Hint is dereferenced, so it must not be null.
// The box belongs to P, which deletes it.
QCheckBox* Box(QWidget* P, const char* Caption, const char* Hint, QRect G) {
  auto* B = new QCheckBox(QString::fromUtf8(Caption), P);
  if (*Hint) B->setToolTip(QString::fromUtf8(Hint));
  B->setGeometry(G);
  return B;
}

// A window box: its line in the group, and for two boxes on one line their
// column and narrower width.
constexpr int HalfLine = 68;
// Line counts rows of 18 pixels from the top of the group. A box that gives no Column and Width
// stands alone on its line.
struct TWindowBox {
  TFormID FI;
  const char* Caption;
  int Line;
  int Column = 0;
  int Width = 140;
};
// A group with fewer boxes leaves its last entries zeroed, and their null Caption is what the
// constructor skips by. A group with more boxes needs this number raised.
constexpr int BoxesPerGroup = 5;

// The three groups of window boxes, each with its boxes top to bottom (the
// reader's and the punch's on one line).
struct TWindowGroup {
  const char* Title;
  TWindowBox Boxes[BoxesPerGroup];
};
const TWindowGroup WindowGroups[3] = {
    {"Hardware windows:",
     {{FICONSOLE, "Console", 0}, {FIREADER, "Reader", 1, 0, HalfLine}, {FIPUNCH, "Punch", 1, 1, HalfLine},
      {FIPRINTER, "Printer", 2},
      {FITAPEDRVS, "TapeDrives", 3}}},
    {"Control windows:",
     {{FICONFIG, "Config", 0}, {FITEXTEDIT, "Editor", 1}, {FISCRIPT, "Script Dialog", 2},
      {FITAPEVIEW, "TapeViewer", 3}}},
    {"Miscellaneous windows:",
     {{FITRACE, "Trace", 0}, {FICOREVIEW, "CoreView", 1}, {FICOREPLOT, "CorePlot", 2}, {FISTOPS, "Stops", 3}}},
};

}  // namespace

TControlForm::TControlForm(forms::TFormRegistry& F, TMachine& M, control::TControlPanel& V, console::TConsolePanel& C,
                           config::TSettings& S, script::TOCLThread& T)
    : TForm(F, FICONTROL, QStringLiteral("RID 7094 Azedazud - Control Panel")), Mach(M), Settings(S), View(V),
      Console(C), Scripts(T) {
  // With CustomizeWindowHint only the hints named here apply, so the window has a title bar but no
  // close button in it.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
  setFixedSize(500, 187);

  PBAbout = Button(this, "About", "Show program information", {6, 6, 60, 25});
  PBEditor = Button(this, "Editor", "Show/Hide text editor window", {70, 6, 60, 25});
  PBStopScript = Button(this, "Stop Script", "Stop the running script", {134, 6, 80, 25});
  CBTraceScrs = Box(this, "Script Tracing", "Record each script command in the trace log", {222, 8, 108, 21});
  PBHide = Button(this, "Hide", "Hide this form (console can redisplay)", {334, 6, 60, 25});
  BIPwrOff = new TButnInd(this);
  BIPwrOff->setGeometry(410, 6, 84, 25);
  BIPwrOff->SetRoundX(8);
  BIPwrOff->SetRoundY(8);
  BIPwrOff->SetOnCaption(QStringLiteral("Power Off"));
  BIPwrOff->SetOfCaption(QStringLiteral("Pwr Off"));
  // The colours carry red in the lowest byte: 0x0000FF is full red, and 0x8080FF is full red with
  // half green and half blue.
  BIPwrOff->SetONColor(0x0000FF);   // red
  BIPwrOff->SetOFColor(0x8080FF);   // light red
  BIPwrOff->setToolTip(QStringLiteral("Shut down Emulator"));

  for (int G = 0; G < 3; ++G) {
    auto* Group = new QGroupBox(QString::fromUtf8(WindowGroups[G].Title), this);
    Group->setGeometry(6 + G * 164, 36, 158, 96);
    for (const TWindowBox& W : WindowGroups[G].Boxes) {
      if (!W.Caption) continue;
      const std::string Hint = std::string("Show/Hide the ") + W.Caption + " window";
      SetFormCB(W.FI, Box(Group, W.Caption, Hint.c_str(), {10 + W.Column * (HalfLine + 4), 18 + W.Line * 18, W.Width, 18}));
    }
  }

  auto* TFLabel = new QLabel(QStringLiteral("True factor:"), this);
  TFLabel->setGeometry(6, 140, 70, 18);
  UDTrueFact = new TUpDown(this);
  UDTrueFact->setGeometry(78, 139, 40, 20);
  UDTrueFact->setToolTip(QStringLiteral("Change \"True Factor\" - Less is more realistic, but slower"));
  STTrueFact = new QLabel(this);
  STTrueFact->setGeometry(124, 140, 44, 18);
  STTrueFact->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  STTrueFact->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  STTrueFact->setToolTip(QStringLiteral("\"True Factor\" - Number of instructions per display update"));
  auto* Note = new QLabel(QStringLiteral("(The number of data updates per actual display update)"), this);
  Note->setGeometry(6, 162, 360, 18);
  CBAuto = Box(this, "Auto", "On=Normal running, Off=Single Step", {390, 140, 100, 18});
  CBSlow = Box(this, "Slow", "Run system very slowly", {390, 162, 100, 18});
  PBSaveState = Button(this, "Save State...", "Save the whole machine to a file", {174, 136, 102, 24});
  PBRestoreState =
      Button(this, "Restore State...", "Restore the whole machine from a saved file", {280, 136, 106, 24});

  connect(PBAbout, &QPushButton::clicked, this, [this] {
    // About does nothing until SetAboutPanel has supplied the panel. The raise is for a panel
    // already shown but covered, which show alone would leave where it is.
    if (!AboutPanel) return;
    AboutPanel->show();
    AboutPanel->raise();
  });
  connect(PBEditor, &QPushButton::clicked, this, [this] { ShowHideForm(Forms, FITEXTEDIT); });
  connect(PBStopScript, &QPushButton::clicked, this, [this] { control::PBStopScriptClick(Scripts); });
  connect(CBTraceScrs, &QCheckBox::clicked, this, [this] { Mach.Log.TraceScrs = CBTraceScrs->isChecked(); });
  connect(PBHide, &QPushButton::clicked, this, [this] { control::PBHideClick(Console, Forms); });
  BIPwrOff->SetOnClick([this] { BIPowerOffClick(); });
  connect(PBSaveState, &QPushButton::clicked, this, [this] { control::SaveStateClick(Mach); });
  connect(PBRestoreState, &QPushButton::clicked, this, [this] { control::RestoreStateClick(Mach); });
  connect(UDTrueFact, &TUpDown::Stepped, this, &TControlForm::UDTrueFactClick);
  connect(CBAuto, &QCheckBox::clicked, this, [this](bool On) {
    control::CBAutoClick(View, Mach, On);
    ShowState();
  });
  connect(CBSlow, &QCheckBox::clicked, this, [this](bool On) { control::CBSlowClick(View, Mach, On); });

  // ShowState does not cover this box, so it gets its first state here. Setting it emits no
  // clicked, so the handler above does not run.
  CBTraceScrs->setChecked(Mach.Log.TraceScrs);
  ShowState();
  // Entered last, when every widget exists: the notifications end in ShowState, which uses the
  // widgets without checking most of them.
  DesktopHooks().Control = this;
}

TControlForm::~TControlForm() {
  // The entry is cleared only if it still points here, so that a form entered later keeps its
  // place.
  if (DesktopHooks().Control == this) DesktopHooks().Control = nullptr;
}

// The identifier is kept twice: as the index by which ShowState finds the box, and as the box's
// tag, from which CBWindowClick learns which window was meant.
void TControlForm::SetFormCB(TFormID FI, QCheckBox* Box) {
  FormCBList[FI] = Box;
  Box->setProperty("tag", int(FI));
  connect(Box, &QCheckBox::clicked, this, [this, Box] { CBWindowClick(Box); });
}

void TControlForm::CBWindowClick(QCheckBox* Sender) {
  control::SetFormCB(View, Mach, Forms, TFormID(Sender->property("tag").toInt()), Sender->isChecked());
  ShowState();
}

void TControlForm::UDTrueFactClick(bool Up) {
  control::UDTrueFactStep(View, Mach, Up);
  ShowState();
}

// Copies one way, from the core to the widgets. The handlers listen to clicked, which setChecked
// does not emit, so a refresh never comes back as an operator's click. Entries without a box, such
// as the control panel's, are null and skipped.
void TControlForm::ShowState() {
  for (int I = 1; I < FormCount; ++I) {
    QCheckBox* B = FormCBList[I];
    if (B && B->isChecked() != View.FormCB[I]) {
      const QSignalBlocker Quiet(B);
      B->setChecked(View.FormCB[I]);
    }
  }
  CBAuto->setChecked(View.AutoCB);
  CBSlow->setChecked(View.SlowCB);
  CBSlow->setEnabled(View.SlowEnabled);
  STTrueFact->setText(QString::number(Mach.Proc.TrueFact));
  // The arrows go by the position in View, not by the factor shown beside them; at either limit
  // the arrow leading past it is disabled.
  UDTrueFact->Down->setEnabled(View.UDPosition > control::MinTrueFact);
  UDTrueFact->Up->setEnabled(View.UDPosition < control::MaxTrueFact);
  PBStopScript->setVisible(View.StopScriptShown);
}

namespace {
// A step of the start-up that fails is reported and the start-up goes on:
// the emulator comes up with what it has (the default settings, say, when
// the settings file cannot be written).
void StartUpStep(const std::function<void()>& Step) {
  try {
    Step();
  } catch (const std::exception& E) {
    Host().MessageBox(E.what(), "Start-up", TMsgButtons::OK, TMsgIcon::Warning);
  }
}

// The splash hides itself two seconds after it was made. If that time ran
// out before it could be shown (a warning box at start-up held it up), it
// goes at once.
void WaitForSplash(TWindows& W) {
  // The cast gives null when there is no splash, and then there is nothing to wait for.
  auto* Splash = dynamic_cast<TSplashForm*>(W.Splash.get());
  if (!Splash) return;
  while (Splash->isVisible() && Splash->Timing()) {
    // Events must be handled here, or the splash could not act on its time running out while this
    // loop holds the thread. The short sleep keeps the wait from using a whole processor.
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
  Splash->hide();
}
}  // namespace

void TControlForm::Initialize(TWindows& W) {
  // The flag is only read here, not set.
  if (View.Initialized) return;
  TStartUp S;
  S.StepFailed = [](const std::exception& E) {
    Host().MessageBox(E.what(), "Start-up", TMsgButtons::OK, TMsgIcon::Warning);
  };
  S.SettingsRead = [&W] {
    if (auto* Splash = dynamic_cast<TSplashForm*>(W.Splash.get())) Splash->ShowAtFormHorPosn(W.Console.get());
  };
  S.PoweredOn = [this] { ShowState(); };
  S.Ready = [this, &W] {
    // Each window gets its own StartUpStep, so one that fails does not keep the rest from being
    // initialised. The boxes are brought up to date last, after the splash has gone.
    for (TForm* F : {W.Console.get(), W.Trace.get(), W.CoreView.get(), W.CorePlot.get(), W.Reader.get(),
                     W.TapeDrives.get(), W.Printer.get(), W.Punch.get(), W.TapeView.get()})
      if (F) StartUpStep([F] { F->Initialize(); });
    WaitForSplash(W);
    UpdateWindowCBs();
  };
  // Events are handled during the start-up, in WaitForSplash for one, so Power Off may already
  // have gone through; the start-up script is then not wanted.
  S.StartScriptWanted = [this] { return !FPoweredOff; };
  StartUp(Settings, Mach, View, Forms, Scripts, S);
}

void TControlForm::UpdateWindowCBs() {
  control::UpdateWindowCBs(View, Mach, Forms);
  ShowState();
}

void TControlForm::SetTraceOn() {
  control::SetTraceOn(View, Mach, Forms);
  ShowState();
}

void TControlForm::ScriptRunState(bool Running) {
  control::ScriptRunState(View, Running);
  ShowState();
}

// Called by the key, by the console's Power Off and by its own timer. The check of FPoweredOff
// makes a call that arrives after the shutdown do nothing.
void TControlForm::BIPowerOffClick() {
  if (FPoweredOff) return;
  BIPwrOff->SetState(true);
  if (control::StopForPowerOff(Mach)) {
    // A run started by a console key lies beneath this call on the same stack, so waiting here
    // would keep it from ever returning. The function leaves instead and tries again: for a run
    // that needs 35 ms to return, the tries at about 10, 20 and 30 ms leave again and the one at
    // 40 ms goes on.
    QTimer::singleShot(PowerOffRetryMs, this, [this] { BIPowerOffClick(); });
    return;
  }
  // Saving is tried only once the power off is agreed. A no at either point puts the key's light
  // out and leaves the emulator up.
  if (!control::PowerOffAgreed(Mach) || !PowerOffSaved()) {
    BIPwrOff->SetState(false);
    return;
  }
  FPoweredOff = true;
  hide();
  // The event loop ends here, whatever windows are shown: a quit would first
  // ask every shown window to close, and the windows refuse (they hide
  // instead), which would keep the program running. The program's entry
  // also looks at PoweredOff(), for a Power Off before the loop began.
  QCoreApplication::exit(0);
}

bool TControlForm::PowerOffSaved() {
  try {
    control::BIPowerOffClick(Settings, Mach, Forms, Scripts);
    return true;
  } catch (const std::exception& E) {
    // The failure may have come while the busy cursor was on, so it is taken off before the
    // operator is asked.
    Host().SetBusyCursor(false);
    const std::string Question =
        std::string(E.what()) + "\n\nPower off anyway? What could not be saved is lost.";
    if (Host().MessageBox(Question, "Power Off", TMsgButtons::YesNo, TMsgIcon::Warning) != TMsgResult::Yes)
      return false;
  }
  // Reached only after a failure answered with Yes; the shutdown steps are called again, this time
  // with the last argument true.
  control::BIPowerOffClick(Settings, Mach, Forms, Scripts, true);
  return true;
}

void TControlForm::closeEvent(QCloseEvent* Event) {
  // A close event arrives accepted, so without this Qt would go on to close the window itself.
  Event->ignore();
  control::PBHideClick(Console, Forms);
}

}  // namespace orvix::ui
