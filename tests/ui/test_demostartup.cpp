// The demonstration library in the desktop program: the start-up script
// OrvDemo.EC7 offers the demonstrations in the script dialog; the operator
// clicks TAPES, whose page appears in the printer window and whose tape B1
// appears in the tape drives window. The scripts are the library's own, the
// deck the one the build assembled.
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <filesystem>

#include "DesktopTestSupport.h"
#include "Screenshot.h"
#include "UnitWindowChecks.h"
#include "base/IniFile.h"
#include "e2e/DemoSupport.h"
#include "channels/ui/FPrinter.h"
#include "channels/ui/FTapeDrives.h"
#include "channels/ui/FTapeUnit.h"
#include "base/FileIO.h"
#include "operator/FormRegistry.h"
#include "desktop/ui/UnitRecordDisplay.h"
#include "scripting/ui/FScriptDisp.h"

using namespace orvix;
using namespace orvix::test;

namespace {

const std::string Library = ORVIX_SOURCE_DIR "/Files/Scripts/";
const std::string Decks = ORVIX_RUNTIME_DIR "/Files/Cards/";

// The dialog's item whose text begins with Start, once the dialog shows it.
ui::TDialogItemLabel* ItemStarting(ui::TScriptForm& F, const QString& Start) {
  ui::TDialogItemLabel* Found = nullptr;
  RunUntil([&] {
    for (ui::TDialogItemLabel* L : F.ItemLabels())
      if (F.isVisible() && L->text().startsWith(Start)) Found = L;
    return Found != nullptr;
  });
  return Found;
}

}  // namespace

class TestDemoStartUp : public QObject {
  Q_OBJECT

 private slots:
  // A demonstration run by itself, the printer window hidden: when its
  // dialog says that the page is in the printer window, the window shows it.
  void aDemonstrationShowsThePrinterWhereItSaysThePageIs_data() {
    QTest::addColumn<QString>("Demo");
    QTest::addColumn<QString>("Option");  // the option to choose first, if any
    QTest::addColumn<QString>("Report");  // the start of the dialog naming the printer window
    QTest::newRow("HELLO") << "HELLO" << "" << "HELLO has printed its banner page";
    QTest::newRow("TABLE") << "TABLE" << "" << "TABLE has printed its table";
    QTest::newRow("LIGHTS") << "LIGHTS" << "Run it with switches 1, 3 and 6" << "Sense switch 6 has ended LIGHTS";
  }
  void aDemonstrationShowsThePrinterWhereItSaysThePageIs() {
    QFETCH(QString, Demo);
    QFETCH(QString, Option);
    QFETCH(QString, Report);
    const std::string Name = Demo.toStdString();
    TDesktop D;
    std::filesystem::copy_file(Library + Name + ".EC7", D.File("Files/Scripts/" + Name + ".EC7"));
    std::filesystem::copy_file(Decks + Name + ".CBN", D.File("Files/Cards/" + Name + ".CBN"));
    config::Initialize();  // a first start's settings, with the demonstration as the start-up script
    TIniFile Ini(D.File("Bin/Orvix.INI"));
    Ini.Load();
    Ini.WriteString("Operation", "StartupScript", Name + ".EC7");
    Ini.UpdateFile();
    auto& Dialog = static_cast<ui::TScriptForm&>(*D.W().Script);
    auto& Printer = static_cast<ui::TPrinterForm&>(*D.W().Printer);

    QVERIFY(!Printer.isVisible());  // the settings file shows the control panel and the console only

    D.Program->StartUp();
    if (!Option.isEmpty()) QTest::mouseClick(ItemStarting(Dialog, Option), Qt::LeftButton);
    QVERIFY(ItemStarting(Dialog, Report));
    QVERIFY(Printer.isVisible());
    QVERIFY(forms::FormVisible(forms::FIPRINTER));
    QCOMPARE(RightTrimmed(*Printer.Page->Records()), ExpectedLines(Name));
    QTest::mouseClick(Dialog.PBContinue, Qt::LeftButton);
    QVERIFY(UntilScriptsIdle());
    QVERIFY(D.Host->ErrorPanels.empty());
  }

  void theStartUpScriptOffersTheDemosAndTapesPrintsAndShowsItsTape() {
    TDesktop D;
    for (const char* S : {"OrvDemo.EC7", "TAPES.EC7"})
      std::filesystem::copy_file(Library + S, D.File(std::string("Files/Scripts/") + S));
    std::filesystem::copy_file(Decks + "TAPES.CBN", D.File("Files/Cards/TAPES.CBN"));
    auto& Dialog = static_cast<ui::TScriptForm&>(*D.W().Script);
    auto& Printer = static_cast<ui::TPrinterForm&>(*D.W().Printer);
    auto& Drives = static_cast<ui::TTapeDrivesForm&>(*D.W().TapeDrives);

    D.Program->StartUp();

    // The welcome offers every demonstration.
    for (const char* Demo : {"Every demonstration", "HELLO - ", "TABLE - ", "TAPES - ", "LIGHTS - ", "PIDIGITS - "})
      QVERIFY2(ItemStarting(Dialog, QString::fromLatin1(Demo)), Demo);
    SaveScreenshot(Dialog, QStringLiteral("demo-dialog"));
    forms::ShowForm(forms::FIPRINTER);
    forms::ShowForm(forms::FITAPEDRVS);
    QTest::mouseClick(ItemStarting(Dialog, QStringLiteral("TAPES - ")), Qt::LeftButton);

    // TAPES tells where its output went once the program has halted.
    ui::TDialogItemLabel* Report = ItemStarting(Dialog, QStringLiteral("TAPES has written tape B1"));
    QVERIFY(Report);
    QVERIFY(PageHolds(Printer, "VERDICT: TAPE B1 READ BACK EXACTLY AS WRITTEN"));
    QVERIFY(PageHolds(Printer, "RECORD  5     50 WORDS READ BACK, AS WRITTEN"));
    ui::TTapeUnitForm* B1 = PanelOf(Drives, QStringLiteral("B1"));
    QVERIFY(B1);
    QVERIFY(B1->isVisible());
    QVERIFY(B1->LASize->text().toLongLong() > 0);
    QCoreApplication::processEvents();
    SaveScreenshot(Printer, QStringLiteral("demo-printer"));
    SaveScreenshot(Drives, QStringLiteral("demo-tapedrives"));
    SaveScreenshot(D.Console(), QStringLiteral("demo-console"));

    QTest::mouseClick(Dialog.PBContinue, Qt::LeftButton);
    QVERIFY(ItemStarting(Dialog, QStringLiteral("That is the end of the demonstration.")));
    QTest::mouseClick(Dialog.PBContinue, Qt::LeftButton);
    QVERIFY(UntilScriptsIdle());
    QVERIFY(!Dialog.isVisible());
    QVERIFY(D.Host->ErrorPanels.empty());
    QVERIFY(FileExists(D.File("Output/TAPES.PRN")));
    QVERIFY(FileExists(D.File("Output/TAPEB1.BIN")));
  }
};

QTEST_MAIN(TestDemoStartUp)
#include "test_demostartup.moc"
