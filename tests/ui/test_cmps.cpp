// The panel display components as widgets: what they show, what they repaint
// and how they answer the operator.
#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "desktop/ui/Cmps.h"
#include "desktop/ui/PanelColor.h"
#include "support/TestViews.h"

using namespace orvix;
using namespace orvix::ui;

namespace {

// 40 marks, one for each position. Positions count from the right, so 35 stands at position 1 and
// S at position 40. Two of the positions carry no bit of the value, which leaves 38.
const QString ACLegend = QStringLiteral(
    "S - . Q P 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 "
    "31 32 33 34 35");
const QString AddrLegend = QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15");
// The top bit of the 38-bit value. Its lamp is at position 40, not 38, because of the two
// positions without a value bit.
constexpr qint64 SBit = qint64(1) << 37;

// A register display that keeps the screen areas it was asked to paint.
class TWatchedReg : public TDispReg {
 public:
  // Adds up the areas of all paint events since it was last emptied, so a test can compare the
  // total with the rectangles it expects.
  QRegion Painted;
  int PaintEvents = 0;

 protected:
  void paintEvent(QPaintEvent* E) override {
    Painted += E->region();
    ++PaintEvents;
    TDispReg::paintEvent(E);
  }
};

// The console's look: compact, cells 10 by 16, lamps 8 by 12, the panel's options.
void ConsoleLook(TDispReg& R, const QString& Legend) {
  R.SetPanelOptions(&Views.Panel);
  R.SetCompact(true);
  R.SetBitHeight(16);
  R.SetLedHeight(12);
  R.SetLegend(Legend);
}

// Shows R and lets it settle, then forgets what it has painted so far.
bool ShownAndSettled(TWatchedReg& R) {
  // Showing a window paints all of it. Pending events are run before the counters are cleared,
  // otherwise that first paint would count as the work of the step under test. Returns false when
  // the window never appears, so callers must check it.
  R.show();
  if (!QTest::qWaitForWindowExposed(&R)) return false;
  QCoreApplication::processEvents();
  R.Counts = {};
  R.Painted = QRegion();
  R.PaintEvents = 0;
  return true;
}

// A widget's picture, read in the widget's own pixels whatever the screen's
// pixel ratio.
class TShot {
 public:
  // The picture is taken once, here. Later changes to the widget do not show in it.
  explicit TShot(QWidget& W) : I(W.grab().toImage()), D(I.devicePixelRatio()), Width(W.width()) {}
  // Samples the middle of the widget's pixel. With a pixel ratio of 2, X = 3 covers picture
  // columns 6 and 7, and (3 + 0.5) * 2 reads column 7.
  QColor At(int X, int Y) const { return I.pixelColor(int((X + 0.5) * D), int((Y + 0.5) * D)); }
  QColor At(QPoint P) const { return At(P.x(), P.y()); }
  // A dark pixel in rows Top to Bottom (exclusive), left of any scroll bar.
  bool HasInk(int Top, int Bottom) const {
    // Starts at column 2 to stay clear of a left outline and stops 30 short of the right edge. On
    // a button 50 wide that leaves columns 2 to 19. A negative Top is raised to 0, since there are
    // no such rows.
    for (int Y = std::max(Top, 0); Y < Bottom; ++Y)
      for (int X = 2; X < Width - 30; ++X)
        if (At(X, Y).lightness() < 128) return true;
    return false;
  }

 private:
  QImage I;
  qreal D;
  int Width;
};

// Draws the widget afresh on each call. On a TWatchedReg that goes through paintEvent and adds to
// Painted, so compare the painted area before reading a pixel.
QColor PixelAt(QWidget& W, QPoint P) { return TShot(W).At(P); }

// Numbered from 1, like the records of the display, so "CARD 3" is record 3.
std::vector<std::string> Cards(int N) {
  std::vector<std::string> L;
  for (int I = 1; I <= N; ++I) L.push_back("CARD " + std::to_string(I));
  return L;
}

}  // namespace

class TestCmps : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test. The switch is global and one test turns it off, which would otherwise
  // carry over into the tests after it.
  void init() { cmps::ShowTextValues = true; }

  void accumulatorLegendShowsItsBitsCellsAndDigits() {
    TDispReg R;
    ConsoleLook(R, ACLegend);
    const cmps::TDispRegState& S = R.State();
    QCOMPARE(int(S.NUMBITS), 40);
    QCOMPARE(S.ValueBits(), 38);
    QCOMPARE(S.Cells(), 39);
    QCOMPARE(int(S.VALDIGS), 14);
    QCOMPARE(R.width(), S.ControlWidth());
    QCOMPARE(R.height(), S.BITSTOP + 16 + 4);

    // Bit 37 is 2 times 8 to the 12th, so it shows as a 2 followed by twelve digits. The text has
    // 14 digits, hence the leading 0.
    R.SetValue(SBit | 1);
    QCOMPARE(R.ShownText(), QStringLiteral("02000000000001"));
    QCOMPARE(S.BITS[40].COLR, cmps::LampOnColor);
    QCOMPARE(S.BITS[37].COLR, cmps::LampOffColor);
    QCOMPARE(PixelAt(R, R.LampRect(40).center()), PanelColor(cmps::LampOnColor));
    QCOMPARE(PixelAt(R, R.LampRect(2).center()), PanelColor(cmps::LampOffColor));
    QCOMPARE(PixelAt(R, R.LampRect(1).center()), PanelColor(cmps::LampOnColor));
  }

  void theDigitBandsAreDrawnBetweenTheLamps() {
    TDispReg R;
    ConsoleLook(R, AddrLegend);
    const cmps::TDispRegState& S = R.State();
    // A band covers the three lamps of one octal digit and every other digit has one: positions 2
    // and 8 lie in bands, position 5 in the plain group between them.
    const int Y = S.BITSTOP + 1;  // above the lamps, inside the cell
    QCOMPARE(PixelAt(R, QPoint(S.BITS[2].XPOS + 3, Y)), PanelColor(cmps::BandColor));
    QVERIFY(PixelAt(R, QPoint(S.BITS[5].XPOS + 3, Y)) != PanelColor(cmps::BandColor));
    QCOMPARE(PixelAt(R, QPoint(S.BITS[8].XPOS + 3, Y)), PanelColor(cmps::BandColor));
  }

  void anUnchangedValuePaintsNothing() {
    TWatchedReg R;
    ConsoleLook(R, ACLegend);
    R.SetValue(0123);
    QVERIFY(ShownAndSettled(R));

    // Qt paints later than the call, so the events are run and a short wait follows. Without them
    // the zero counts could only mean that the paint had not happened yet.
    R.SetValue(0123);
    QCoreApplication::processEvents();
    QTest::qWait(20);
    QCOMPARE(R.Counts.Lamps, 0);
    QCOMPARE(R.Counts.Texts, 0);
    QCOMPARE(R.PaintEvents, 0);
  }

  void aChangedBitRepaintsOnlyItsLampAndTheText() {
    TWatchedReg R;
    ConsoleLook(R, ACLegend);
    R.SetValue(0);
    QVERIFY(ShownAndSettled(R));

    // One bit changes, so one lamp and one digit do: the 0 at index 1 becomes 2. Digits are
    // counted from 0 at the left.
    R.SetValue(SBit);
    QCOMPARE(R.Counts.Lamps, 1);
    QCOMPARE(R.Counts.Texts, 1);
    QCOMPARE(R.ShownText(), QStringLiteral("02000000000000"));
    // SetValue counts its work at once, but the paint event comes from the event loop, so the test
    // waits for it before comparing areas.
    QTRY_VERIFY(!R.Painted.isEmpty());
    QCOMPARE(R.Painted, QRegion(R.LampRect(40) | R.DigitRect(1)));
    QCOMPARE(PixelAt(R, R.LampRect(40).center()), PanelColor(cmps::LampOnColor));
  }

  void updatesInPlaceEndInTheSamePictureAsOneWholePaint() {
    TDispReg A, B;
    ConsoleLook(A, ACLegend);
    ConsoleLook(B, ACLegend);
    // A goes through several partial updates, from no lamps to 36 lit and back, while B gets the
    // last value directly. Anything left over from an earlier value would make the pictures
    // differ.
    for (qint64 V : {qint64(0), qint64(0777777777777), SBit | 5, qint64(0123456701234)})
      A.SetValue(V);
    B.SetValue(0123456701234);
    QCOMPARE(A.ShownText(), QStringLiteral("00123456701234"));
    QCOMPARE(A.grab().toImage(), B.grab().toImage());
    // A single changed bit must make the pictures differ, which shows that the comparison can
    // fail.
    A.SetValue(0123456701235);
    QVERIFY(A.grab().toImage() != B.grab().toImage());
    A.SetHexMode(true);
    B.SetHexMode(true);
    A.SetValue(0123456701234);
    QCOMPARE(A.grab().toImage(), B.grab().toImage());
  }

  void aCountingValueUpdatesTheLowLampsAndDigitsOnly() {
    TWatchedReg R;
    ConsoleLook(R, AddrLegend);
    R.SetValue(010);
    QVERIFY(ShownAndSettled(R));
    // Octal 010 to 011 changes bit 0 alone, and of the five digits just the last, index 4. The
    // lamp next to it must stay untouched.
    R.SetValue(011);
    QCOMPARE(R.Counts.Lamps, 1);
    QTRY_VERIFY(!R.Painted.isEmpty());
    QCOMPARE(R.Painted, QRegion(R.LampRect(1) | R.DigitRect(4)));
    QVERIFY(!R.Painted.intersects(R.LampRect(2)));
  }

  void withoutValueTextsOnlyLampsArePainted() {
    TWatchedReg R;
    ConsoleLook(R, AddrLegend);
    // Turned off before the window is shown, so no value text is due from the first paint on. The
    // text then stays as it was even though the value changes, and the lamp is all that gets
    // painted.
    cmps::ShowTextValues = false;
    R.SetValue(0);
    QVERIFY(ShownAndSettled(R));
    const QString Before = R.ShownText();

    R.SetValue(1);
    QCOMPARE(R.Counts.Texts, 0);
    QCOMPARE(R.ShownText(), Before);
    QTRY_VERIFY(!R.Painted.isEmpty());
    QCOMPARE(R.Painted, QRegion(R.LampRect(1)));
  }

  void hexSwitchRepaintsEveryLampAndTheText() {
    TDispReg R;
    ConsoleLook(R, ACLegend);
    // The lower 36 bits alternate 0 and 1, which is 252525252525 in octal and nine 5s in
    // hexadecimal. Bit 37 adds the leading 2 in both. In hexadecimal 38 bits need 10 digits.
    const qint64 V = SBit | 0252525252525;
    R.SetValue(V);
    QCOMPARE(R.ShownText(), QStringLiteral("02252525252525"));
    R.Counts = {};

    R.SetHexMode(true);
    const cmps::TDispRegState& S = R.State();
    QCOMPARE(int(S.VALDIGS), 10);
    QCOMPARE(R.ShownText(), QStringLiteral("2555555555"));
    QCOMPARE(R.width(), S.ControlWidth());
    QCOMPARE(R.Counts.Full, 1);
    // The whole paint draws every lamp grey, the forced value every lamp again.
    QCOMPARE(R.Counts.Lamps, 2 * 38);
    int Lit = 0;
    for (int P = 1; P <= S.NUMBITS; ++P) {
      // Positions without a lamp hold no bit of the value and would spoil the count. The others
      // give 18 lit lamps from the alternating bits and one from bit 37, so 19.
      if (S.BITS[P].INVS) continue;
      QCOMPARE(S.BITS[P].COLR, S.BITS[P].VALU ? cmps::LampOnColor : cmps::LampOffColor);
      Lit += S.BITS[P].VALU;
    }
    QCOMPARE(Lit, 19);
    QCOMPARE(PixelAt(R, R.LampRect(40).center()), PanelColor(cmps::LampOnColor));

    // The forced repaint belongs to the switch alone. Setting the same value afterwards paints no
    // lamp.
    R.Counts = {};
    R.SetValue(V);
    QCOMPARE(R.Counts.Lamps, 0);
    R.SetHexMode(false);
    QCOMPARE(R.ShownText(), QStringLiteral("02252525252525"));
  }

  void fifteenBitLegendShowsFiveOctalOrFourHexDigits() {
    TDispReg R;
    R.SetLegend(AddrLegend);
    QCOMPARE(R.State().ValueBits(), 15);
    QCOMPARE(R.ShownText(), QStringLiteral("52525"));  // the value at creation, 21845
    const int OctalWidth = R.width();
    // 21845 is 52525 in octal and 5555 in hexadecimal. The text loses one digit, so the control
    // narrows by VALWID, the width of one digit.
    R.SetHexMode(true);
    QCOMPARE(R.ShownText(), QStringLiteral("5555"));
    QCOMPARE(OctalWidth - R.width(), R.State().VALWID);
  }

  void sizeSettersKeepTheLampInsideTheCell() {
    TDispReg R;
    R.SetLegend(AddrLegend);
    const int Width = R.width();
    // Each width is limited by the other: a lamp of 12 is cut to the cell's 10, and a cell of 2 is
    // raised to the lamp's 10, so the control keeps its width.
    R.SetLedWidth(12);
    QCOMPARE(R.LedWidth(), 10);
    R.SetBitWidth(2);
    QCOMPARE(R.BitWidth(), 10);
    QCOMPARE(R.width(), Width);
    // Each of the 15 cells grows by 4, from 10 to 14, which makes the control 60 wider. The lamp
    // does not grow with its cell.
    R.SetBitWidth(14);
    QCOMPARE(R.width(), Width + 15 * 4);
    QCOMPARE(R.LampRect(1).width(), 10);
  }

  void legendSwitchAndCompactChangeTheLayout() {
    TDispReg R;
    R.SetLegend(AddrLegend);
    const int WithLegend = R.height();
    // Without the legend row the control is one BITHGT lower, and the lamps' cells move up to 4
    // from the top.
    R.SetShowLgd(false);
    QCOMPARE(R.height(), WithLegend - R.State().BITHGT);
    QCOMPARE(R.State().BITSTOP, 4);
    R.SetCompact(true);
    QVERIFY(R.Compact());
    R.SetValue(0);
    // The lamp's colour reaches to one pixel from its corner in the compact look, so the corner is
    // sampled, not the middle.
    QCOMPARE(PixelAt(R, R.LampRect(1).topLeft() + QPoint(1, 1)), PanelColor(cmps::LampOffColor));
  }

  void buttonDefaultsAndStates() {
    TButnInd B;
    QCOMPARE(B.size(), QSize(50, 20));
    QCOMPARE(B.OnCaption(), QStringLiteral("on"));
    QCOMPARE(B.OfCaption(), QStringLiteral("off"));
    QCOMPARE(B.ONColor(), 0x00FFFFu);
    QCOMPARE(B.OFColor(), 0xFF0000u);
    QVERIFY(!B.State());
    QCOMPARE(B.Look().Caption(), std::string("off"));

    B.SetOnCaption(QStringLiteral("RUN"));
    B.SetOfCaption(QStringLiteral("wait"));
    B.Repaints = 0;
    B.SetState(true);
    QCOMPARE(B.Repaints, 1);
    QCOMPARE(B.Look().Caption(), std::string("RUN"));
    QCOMPARE(B.Look().FillColor(), cmps::LampOnColor);
    // Setting the state it already has must not repaint, so the count stays at 1.
    B.SetState(true);
    QCOMPARE(B.Repaints, 1);
    // Each colour change repaints, also that of the state not shown now, which brings the count
    // from 1 to 3. Red is in the lowest byte of these colours, so 0x0000FF is drawn as red.
    B.SetONColor(0x0000FF);
    B.SetOFColor(0x0000FF);
    QCOMPARE(B.Repaints, 3);
    QCOMPARE(PixelAt(B, QPoint(3, 3)), QColor(Qt::red));
    B.SetState(false);
    QCOMPARE(B.Look().Caption(), std::string("wait"));
  }

  void aClickCallsTheHandlerButDoesNotToggle() {
    TButnInd B;
    int Calls = 0;
    // The handler and the signal both report the click, but the state is left to the owner of the
    // button, which has to set it.
    B.SetOnClick([&] { ++Calls; });
    QSignalSpy Clicked(&B, &TButnInd::Clicked);
    QTest::mouseClick(&B, Qt::LeftButton);
    QCOMPARE(Calls, 1);
    QCOMPARE(Clicked.count(), 1);
    QVERIFY(!B.State());
    QTest::mouseClick(&B, Qt::RightButton);
    // Pressed inside but released at x = 80, outside the 50 wide button, so it is no click.
    QTest::mousePress(&B, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&B, Qt::LeftButton, {}, QPoint(80, 5));
    QCOMPARE(Calls, 1);
  }

  void aRectangleHasABlueOutlineAndARoundedShapeNone() {
    TButnInd B;
    B.SetState(true);
    const TShot Rect(B);
    QCOMPARE(Rect.At(0, 0), PanelColor(cmps::OutlineColor));
    QCOMPARE(Rect.At(49, 10), PanelColor(cmps::OutlineColor));
    QCOMPARE(Rect.At(2, 2), PanelColor(cmps::LampOnColor));

    B.SetRoundX(8);
    B.SetRoundY(8);
    // A second picture is needed for the rounded shape, as the first keeps the look before the
    // change. The corner now lies outside the shape and shows neither outline nor fill, and the
    // left edge at mid-height is filled right to column 0.
    const TShot Round(B);
    QVERIFY(Round.At(0, 0) != PanelColor(cmps::OutlineColor));
    QVERIFY(Round.At(0, 0) != PanelColor(cmps::LampOnColor));
    QCOMPARE(Round.At(0, 10), PanelColor(cmps::LampOnColor));
  }

  void theCaptionIsCentredAndInk() {
    TButnInd B;
    QFont F = B.font();
    F.setPixelSize(10);
    B.setFont(F);
    QCOMPARE(B.TextBegY(), (20 - QFontMetrics(F).height()) / 2);
    B.SetOfCaption(QStringLiteral("WWW"));
    // A white fill leaves the caption as the dark part in the rows searched, and three wide
    // letters reach into the columns HasInk looks at.
    B.SetOFColor(0xFFFFFF);
    const TShot I(B);
    QVERIFY(I.HasInk(B.TextBegY(), B.TextBegY() + QFontMetrics(F).height()));
  }

  void readerShowsTheNextCardAtTheBottom() {
    TUnitRecordDisplay D;
    D.resize(300, 200);
    std::vector<std::string> L = Cards(3);
    D.SetRecords(&L);
    D.SetDisplayPosition(1, 1);
    // Taking the picture also draws the records, which fills LastDrawn. Record N starts at 200 - N
    // * H, so the next card is on the bottom line and the later ones stack up above it.
    const TShot I(D);
    const int H = D.View().CharHgt;
    const std::vector<cmps::TShownRecord>& S = D.LastDrawn();
    QCOMPARE(S.size(), size_t(3));
    QCOMPARE(S[0].Record, 1);
    QCOMPARE(S[0].Y, 200 - H);
    QCOMPARE(S[2].Record, 3);
    QCOMPARE(S[2].Y, 200 - 3 * H);
    QVERIFY(I.HasInk(200 - H, 200));
    QVERIFY(!I.HasInk(0, 200 - 3 * H));
  }

  void positionIsLimitedAndReported() {
    TUnitRecordDisplay D;
    D.resize(300, 200);
    std::vector<std::string> L = Cards(3);
    std::vector<int> Reported;
    D.SetOnPositionChange([&](TUnitRecordDisplay* Sender, int RN) {
      QCOMPARE(Sender, &D);
      Reported.push_back(RN);
      // A call from inside the handler has to be ignored, otherwise the handler would call itself
      // through the new position and more than one report would be noted.
      Sender->SetDisplayPosition(1, 2);  // ignored while the position is being set
    });
    D.SetDisplayPosition(1, 2);
    QVERIFY(Reported.empty());  // no records attached yet
    D.SetRecords(&L);
    // 10 is past the last of the three cards and is limited to 3. The reader's scroll bar holds
    // the record number negated, hence -3.
    D.SetDisplayPosition(1, 10);
    QCOMPARE(Reported, std::vector<int>{3});
    QCOMPARE(D.View().BegRec, 3);
    QCOMPARE(D.VertScrollBar()->value(), -3);
    D.grab();
    QCOMPARE(D.LastDrawn().front().Record, 3);
  }

  void theReadersScrollBarRunsBackwards() {
    TUnitRecordDisplay D;
    D.resize(300, 200);
    D.show();
    QVERIFY(QTest::qWaitForWindowExposed(&D));
    std::vector<std::string> L = Cards(12);
    std::vector<int> Reported;
    D.SetOnPositionChange([&](TUnitRecordDisplay*, int RN) { Reported.push_back(RN); });
    D.SetRecords(&L);
    D.SetDisplayPosition(1, 1);
    QScrollBar* SB = D.VertScrollBar();
    QCOMPARE(SB->minimum(), -12);
    QCOMPARE(SB->maximum(), 1);
    QCOMPARE(SB->pageStep(), D.View().LinesPerPage);
    // The value is the negated record number: -5 shows record 5, and one step up to -4 shows
    // record 4.
    SB->setValue(-5);
    QCOMPARE(D.View().BegRec, 5);
    QCOMPARE(Reported.back(), 5);
    SB->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // thumb down: an earlier card
    QCOMPARE(D.View().BegRec, 4);
    QCOMPARE(SB->geometry(), QRect(300 - cmps::SBSIZE, 0, cmps::SBSIZE, 200));
  }

  void printerPagesRunDownwardAndAModeChangeEmptiesTheList() {
    TUnitRecordDisplay D;
    D.resize(300, 200);
    std::vector<std::string> L = Cards(40);
    D.SetRecords(&L);
    // The display works on the caller's own list, so the mode change empties L itself. It is
    // filled again before a position is set.
    D.SetURMode(cmps::URMPRN);
    QVERIFY(L.empty());
    QCOMPARE(D.View().RecSize, 100);
    L = Cards(40);
    D.SetDisplayPosition(1, 1);
    QScrollBar* SB = D.VertScrollBar();
    QCOMPARE(SB->minimum(), 1);
    QCOMPARE(SB->maximum(), 40);
    SB->setValue(4);
    D.grab();
    const std::vector<cmps::TShownRecord>& S = D.LastDrawn();
    QCOMPARE(S.front().Record, 4);
    QCOMPARE(S.front().Y, 0);
    QCOMPARE(S[1].Y, D.View().CharHgt);
    // The last line starts inside the window and reaches its lower edge or passes it, so a line
    // that fits only in part is drawn too.
    QVERIFY(S.back().Y < 200);
    QVERIFY(S.back().Y + D.View().CharHgt >= 200);
  }

  void aFontChangeMeasuresAgainAndStartsAtTheTop() {
    TUnitRecordDisplay D;
    D.resize(300, 200);
    std::vector<std::string> L = Cards(30);
    D.SetRecords(&L);
    D.SetDisplayPosition(1, 9);
    const int Small = D.View().CharHgt;
    QFont F = D.font();
    F.setPointSize(16);
    // Line height and lines per page depend on the font, so both are measured again and the
    // position goes from 9 back to 1. The 1 added to the page count allows for a part line: a
    // height of 30 gives 200 / 30 + 1 = 7.
    D.setFont(F);
    QVERIFY(D.View().CharHgt > Small);
    QCOMPARE(D.View().BegRec, 1);
    QCOMPARE(D.View().LinesPerPage, 200 / D.View().CharHgt + 1);
  }
};

QTEST_MAIN(TestCmps)
#include "test_cmps.moc"
