/*
 * Builds the card reader window and ties its keys, display mode buttons and deck list to a reader
 * view. Keys and mode buttons act on the view or the machine; ReaderChanged then redraws caption,
 * deck position and card count from the view. Scrolling reports the card number to the view and
 * the label. The constructor sets the boxes and buttons before connecting them, so building the
 * window sets off none of their handlers.
 */
#include "channels/ui/FReader.h"

#include "machine/Machine.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "channels/Device.h"
#include "views/ReaderDeck.h"
#include "channels/ui/UnitControls.h"
#include "desktop/ui/DesktopHooks.h"
#include "desktop/ui/UnitRecordDisplay.h"

namespace orvix::ui {

namespace {
constexpr int CtrlHeight = 50;
constexpr int LargeFont = 8;
constexpr int SmallFont = 4;
}  // namespace

TReaderForm::TReaderForm(forms::TFormRegistry& F, TMachine& M, rdrview::TReaderView& V)
    : TForm(F, forms::FIREADER, QStringLiteral("IBM 711 Card Reader")), Mach(M), View(V) {
  auto* Ctrl = new QWidget(this);
  Ctrl->setFixedHeight(CtrlHeight);
  BIOpen = MakeKey(Ctrl, "BIOpen", tr("Open"), tr("Open and load a new card file"), {4, 4, 50, 20}, Mach.Control,
                   [this] { rdrview::OpenDeck(Mach); });
  // RBBCD is made only after this key, but the handler reads the member when the key is pressed,
  // by which time it is set.
  BIReload = MakeKey(Ctrl, "BIReload", tr("Reload"), tr("Reload the current card file deck"),
                     {58, 4, 50, 20}, Mach.Control, [this] {
                       rdrview::ReloadDeck(View, Mach);
                       // The BCD button is checked with its signals held back, so its toggled
                       // handler does not ask for the display mode a second time. The button it
                       // replaces still reports going off, which the handler ignores.
                       const QSignalBlocker Quiet(RBBCD);
                       RBBCD->setChecked(true);
                     });
  BIClear = MakeKey(Ctrl, "BIClear", tr("Clear"), tr("Empty the reader (drops file)"), {112, 4, 50, 20}, Mach.Control,
                    [this] { rdrview::ClearDeck(Mach); });
  RBBCD = MakeCaptioned<QRadioButton>(Ctrl, "RBBCD", tr("BCD"), tr("Display as BCD characters"), {172, 4, 50, 20});
  RBOct = MakeCaptioned<QRadioButton>(Ctrl, "RBOct", tr("Oct"), tr("Display in Octal dump form"), {224, 4, 50, 20});
  RBHex = MakeCaptioned<QRadioButton>(Ctrl, "RBHex", tr("Hex"), tr("Display in Hex dump form"), {276, 4, 50, 20});
  RBBCD->setChecked(true);
  // Each connection captures the present Tag and then steps it: BCD gets DMBCD, Oct DMBCD + 1 and
  // Hex DMBCD + 2. The mode constants must therefore stay consecutive and in the order of this
  // button list.
  int Tag = rdrview::DMBCD;
  for (QRadioButton* RB : {RBBCD, RBOct, RBHex})
    connect(RB, &QRadioButton::toggled, this, [this, Tag = Tag++](bool On) {
      // One click toggles two buttons, the old one off and the new one on; acting only on the one
      // going on sets the mode once.
      if (On) RunAction(Mach.Control, [this, Tag] { rdrview::SetDispMode(View, Mach, Tag); });
    });
  CBSize = MakeCaptioned<QCheckBox>(Ctrl, "CBSize", tr("Large"), tr("Use large characters"), {332, 4, 60, 20});
  CBSize->setChecked(true);
  connect(CBSize, &QCheckBox::toggled, this, [this] { SetDeckFont(); });
  CBCBM = MakeCaptioned<QCheckBox>(Ctrl, "CBCBM", tr("Column Binary"), tr("This doesn't do anything yet"),
                                   {396, 4, 110, 20});
  CBCBM->setEnabled(false);
  MakeLabel(Ctrl, "LACard", tr("Card:"), {4, 28, 34, 18});
  LACardNum = MakeLabel(Ctrl, "LACardNum", QStringLiteral("1"), {40, 28, 50, 18});
  MakeLabel(Ctrl, "LAOf", tr("of"), {92, 28, 16, 18});
  LACardCount = MakeLabel(Ctrl, "LACardCount", QStringLiteral("0"), {110, 28, 60, 18});

  // A record of this list is one card, so RN is shown as the card number without conversion.
  Deck = MakeRecordDisplay(this, "Deck", cmps::URMRDR, &View.CardsList, [this](int RN) {
    rdrview::DeckPositionChange(View, RN);
    LACardNum->setText(QString::number(RN));
  });
  SetDeckFont();
  StackRows(this, {Ctrl}, Deck);
  DesktopHooks().Reader = this;
}

TReaderForm::~TReaderForm() {
  // Cleared only while the hook still points here, so a newer reader window stays registered.
  if (DesktopHooks().Reader == this) DesktopHooks().Reader = nullptr;
}

void TReaderForm::Initialize() { rdrview::Initialize(View, Mach); }

void TReaderForm::DeviceCreated(chan::TDevice& D) {
  if (D.DevType == chan::DT711) rdrview::Attach(View, D);
}

void TReaderForm::ReaderChanged() { RefreshDisplay(); }

void TReaderForm::RefreshDisplay() {
  setWindowTitle(QString::fromStdString(View.Caption));
  // Passing back the display's own LftChar keeps the sideways scroll; only the card position
  // follows the view.
  Deck->SetDisplayPosition(Deck->View().LftChar, View.BotCard);
  Deck->update();
  LACardCount->setText(QString::number(View.CardsList.size()));
}

void TReaderForm::SetDeckFont() {
  QFont F = Deck->font();
  F.setPointSize(CBSize->isChecked() ? LargeFont : SmallFont);
  Deck->setFont(F);
}

}  // namespace orvix::ui
