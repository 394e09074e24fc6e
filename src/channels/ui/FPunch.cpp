/*
 * Builds the card punch window over a punch view, whose CardsList holds the lines the deck display
 * draws. Scrolling sends the top line to the view, and the view turns it into a card number for
 * the label. PunchChanged runs RefreshDisplay, which sets caption, position and counts from the
 * view and hands back the number of lines that fit. The window is reachable through DesktopHooks
 * from the end of its constructor until its destructor.
 */
#include "channels/ui/FPunch.h"

#include "machine/Machine.h"

#include <QCheckBox>
#include <QLabel>

#include "channels/Device.h"
#include "views/PunchView.h"
#include "channels/ui/UnitControls.h"
#include "desktop/ui/DesktopHooks.h"
#include "desktop/ui/UnitRecordDisplay.h"

namespace orvix::ui {

namespace {
constexpr int CtrlHeight = 28;
constexpr int LargeFont = 8;
constexpr int SmallFont = 6;
}  // namespace

TPunchForm::TPunchForm(forms::TFormRegistry& F, TMachine& M, punview::TPunchView& V)
    : TForm(F, forms::FIPUNCH, QStringLiteral("IBM 721 Card Punch")), Mach(M), View(V) {
  auto* Ctrl = new QWidget(this);
  Ctrl->setFixedHeight(CtrlHeight);
  BIClear = MakeKey(Ctrl, "BIClear", tr("Clear"), tr("Empty the stacker (the cards not saved are lost)"),
                    {4, 4, 50, 20}, Mach.Control, [this] { punview::ClearDeck(Mach); });
  BISave = MakeKey(Ctrl, "BISave", tr("Save"), tr("Save the punched deck as a column binary card file"),
                   {58, 4, 50, 20}, Mach.Control, [this] { punview::SaveDeck(Mach); });
  CBSize = MakeCaptioned<QCheckBox>(Ctrl, "CBSize", tr("Large"), tr("Use large characters"), {116, 4, 60, 20});
  // Checked before the handler is connected: SetDeckFont uses Deck, which is not made until
  // further down. The explicit call after that applies the size.
  CBSize->setChecked(true);
  connect(CBSize, &QCheckBox::toggled, this, [this] { SetDeckFont(); });
  const QString Count = tr("Number of cards punched");
  MakeLabel(Ctrl, "LACard", tr("Card:"), {190, 5, 34, 18}, Count);
  LACardNum = MakeLabel(Ctrl, "LACardNum", QStringLiteral("0"), {226, 5, 50, 18}, Count);
  MakeLabel(Ctrl, "LAOf", tr("of"), {278, 5, 16, 18}, Count);
  LACardCount = MakeLabel(Ctrl, "LACardCount", QStringLiteral("0"), {296, 5, 60, 18}, Count);

  // RN is a line of the list, not a card number, so the label asks CardAtTop. PositionChange comes
  // first because CardAtTop works from the view alone and must find the new top line there.
  Deck = MakeRecordDisplay(this, "Deck", cmps::URMPUN, &View.CardsList, [this](int RN) {
    punview::PositionChange(View, RN);
    LACardNum->setText(QString::number(punview::CardAtTop(View)));
  });
  SetDeckFont();
  StackRows(this, {Ctrl}, Deck);
  DesktopHooks().Punch = this;
}

TPunchForm::~TPunchForm() {
  // A hook that already names another punch window is left alone.
  if (DesktopHooks().Punch == this) DesktopHooks().Punch = nullptr;
}

void TPunchForm::Initialize() { punview::Initialize(View, Mach); }

void TPunchForm::DeviceCreated(chan::TDevice& D) {
  if (D.DevType == chan::DT721) punview::Attach(View, D);
}

void TPunchForm::PunchChanged() { RefreshDisplay(); }

void TPunchForm::RefreshDisplay() {
  setWindowTitle(QString::fromStdString(View.Caption));
  // The display goes back to character position 1 on each refresh, whether or not the top line has
  // moved.
  Deck->SetDisplayPosition(1, View.TopLine);
  Deck->update();
  LACardNum->setText(QString::number(punview::CardAtTop(View)));
  LACardCount->setText(QString::number(View.CardCount));
  View.LinesPerPage = Deck->View().LinesPerPage;
}

void TPunchForm::SetDeckFont() {
  // Starts from the deck's present font, so only the point size changes and the family stays.
  QFont F = Deck->font();
  F.setPointSize(CBSize->isChecked() ? LargeFont : SmallFont);
  Deck->setFont(F);
  View.LinesPerPage = Deck->View().LinesPerPage;
}

void TPunchForm::resizeEvent(QResizeEvent* E) {
  TForm::resizeEvent(E);
  View.LinesPerPage = Deck->View().LinesPerPage;
}

}  // namespace orvix::ui
