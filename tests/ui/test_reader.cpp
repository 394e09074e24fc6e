// The card reader window: the deck it lists, following the cards read, its
// display modes and its keys.
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "UnitWindowSupport.h"
#include "views/ReaderDeck.h"
#include "channels/ui/FReader.h"
#include "desktop/ui/ButnInd.h"
#include "desktop/ui/UnitRecordDisplay.h"

using namespace orvix;
using namespace orvix::test;
using orvix::ui::TReaderForm;

// Loads card decks into a simulated reader through the window's own Open key and checks the list,
// the count and the title as cards are read. OpenDeck supplies the file, ReadCard takes one card
// through the channel as a program would, and Drawn gives the texts last painted. init builds the
// machine before the form, and cleanup takes them down in the opposite order.
class TestReader : public QObject {
  Q_OBJECT

  std::unique_ptr<TUiMachine> M;
  std::unique_ptr<TReaderForm> F;

  chan::TDevRDR& Reader() { return static_cast<chan::TDevRDR&>(*chan::RdrDev); }
  // Opens a text deck through the Open key and its file dialog.
  void OpenDeck(const std::string& Text) {
    WriteText(M->Temp.File("DECK.CRD"), Text);
    // The path must be in place before the click, since it is the answer the file dialog gives to
    // the Open key.
    M->Host.Chosen = M->Temp.File("DECK.CRD");
    QTest::mouseClick(F->BIOpen, Qt::LeftButton);
  }
  void ReadCard() {
    chan::Channels[1]->SelectDevice(&Reader(), false);
    // The words themselves are dropped: the tests need only that a whole card has gone by, so the
    // loop runs for a full card.
    for (int W = 0; W < chan::CardWords; ++W) Reader().ReadWord();
  }
  // The texts the deck display drew last, from the bottom (the next card) up.
  QStringList Drawn() { return DrawnRecords(*F->Deck); }

 private slots:
  void init() {
    M = std::make_unique<TUiMachine>();
    F = std::make_unique<TReaderForm>(Views.Forms, Machine, Views.Reader);
    F->Initialize();
    QVERIFY(Shown(forms::FIREADER, *F));
  }
  void cleanup() {
    F.reset();
    M.reset();
  }

  void theControlsAreAsDescribed() {
    QCOMPARE(F->windowTitle(), QStringLiteral("IBM 711 Card Reader"));
    QCOMPARE(F->BIOpen->OnCaption(), QStringLiteral("Open"));
    QCOMPARE(F->BIOpen->toolTip(), QStringLiteral("Open and load a new card file"));
    QCOMPARE(F->BIReload->toolTip(), QStringLiteral("Reload the current card file deck"));
    QCOMPARE(F->BIClear->toolTip(), QStringLiteral("Empty the reader (drops file)"));
    QCOMPARE(F->RBHex->toolTip(), QStringLiteral("Display in Hex dump form"));
    QVERIFY(F->RBBCD->isChecked());
    QVERIFY(F->CBSize->isChecked());
    QVERIFY(!F->CBCBM->isEnabled());
    QCOMPARE(F->CBCBM->text(), QStringLiteral("Column Binary"));
    QCOMPARE(F->Deck->URMode(), cmps::URMRDR);
  }

  void theDeckShrinksAsCardsAreRead() {
    OpenDeck("ONE\nTWO\nTHREE\n");
    QCOMPARE(M->Host.Filter, 7);  // the card decks
    QCOMPARE(F->windowTitle(), QStringLiteral("IBM 711 Card Reader - DECK.CRD"));
    QCOMPARE(F->LACardCount->text(), QStringLiteral("3"));
    QCOMPARE(Drawn(), (QStringList{"ONE", "TWO", "THREE"}));
    ReadCard();
    QCOMPARE(F->LACardCount->text(), QStringLiteral("2"));
    QCOMPARE(Drawn(), (QStringList{"TWO", "THREE"}));
    ReadCard();
    ReadCard();
    QCOMPARE(F->LACardCount->text(), QStringLiteral("0"));
    QVERIFY(Drawn().isEmpty());
  }

  void theDisplayModes() {
    OpenDeck("A\n\n");
    QTest::mouseClick(F->RBOct, Qt::LeftButton);
    // A is punched in rows 12 and 1, so its column is 100 100 000 000 in binary: 4400 in octal and
    // 900 in hex. The blank second column adds 0000 or 000. An empty card is therefore 80 columns
    // of 4 octal digits, 320 zeros.
    QCOMPARE(Drawn().value(0).left(8), QStringLiteral("44000000"));
    QCOMPARE(Drawn().value(1), QString(320, QLatin1Char('0')));  // a blank card: zero groups
    QTest::mouseClick(F->RBHex, Qt::LeftButton);
    QCOMPARE(Drawn().value(0).left(6), QStringLiteral("900000"));
    QTest::mouseClick(F->RBBCD, Qt::LeftButton);
    QCOMPARE(Drawn(), (QStringList{"A", "~"}));
  }

  void reloadListsAsBCDAndClearEmptiesTheReader() {
    OpenDeck("RELOADED\n");
    // BCD is the mode at the start, so another one is chosen first; otherwise the check after the
    // reload would prove nothing.
    QTest::mouseClick(F->RBOct, Qt::LeftButton);
    QTest::mouseClick(F->BIReload, Qt::LeftButton);
    QVERIFY(F->RBBCD->isChecked());
    QCOMPARE(Drawn(), QStringList{"RELOADED"});
    QTest::mouseClick(F->BIClear, Qt::LeftButton);
    QCOMPARE(F->LACardCount->text(), QStringLiteral("0"));
    QCOMPARE(Reader().GetFileName(), std::string());
    // With the file dropped, the title keeps its dash with no name after it, unlike the title of a
    // window that has not yet opened a deck.
    QCOMPARE(F->windowTitle(), QStringLiteral("IBM 711 Card Reader - "));
  }

  void largeCharactersAreOptional() {
    QCOMPARE(F->Deck->font().pointSize(), 8);
    QTest::mouseClick(F->CBSize, Qt::LeftButton);
    QCOMPARE(F->Deck->font().pointSize(), 4);
  }

  void aReaderMadeAgainIsListedToo() {
    // The window is already open when the devices are set up again, so this checks that a deck
    // loaded afterwards still reaches its display.
    chan::SetupChnDev(0);
    chan::SetupChnDev(2);
    OpenDeck("AGAIN\n");
    QCOMPARE(Drawn(), QStringList{"AGAIN"});
  }

  void screenshot() {
    std::string Deck;
    for (const char* L : {"       PRINT   HELLO", "       CLA     ONE", "       ADD     TWO", "       STO     SUM",
                          "       HTR     *", "ONE    DEC     1", "TWO    DEC     2", "SUM    PZE", "       END"})
      Deck += std::string(L) + "\n";
    // Nine cards, with symbols from column 1 and operations from column 8.
    OpenDeck(Deck);
    SaveScreenshot(*F, QStringLiteral("reader"));
  }
};

QTEST_MAIN(TestReader)
#include "test_reader.moc"
#include "support/TestViews.h"
