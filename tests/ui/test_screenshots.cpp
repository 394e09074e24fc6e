// The pictures of the user guide: the control panel and the console after a
// demonstration program, assembled here, has been loaded from cards and run.
#include <QLabel>
#include <QtTest>

#include "DesktopTestSupport.h"
#include "Screenshot.h"
#include "asm/Assembler.h"
#include "asm/DeckWriter.h"
#include "channels/Device.h"
#include "channels/XChanDevs.h"
#include "views/ConsolePanel.h"
#include "base/FileIO.h"
#include "desktop/ui/ButnInd.h"
#include "desktop/ui/DispReg.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"

using namespace orvix;
using namespace orvix::test;

namespace {

// Factorials 1! to 12! into a table, the last one left in the accumulator
// and its square's high part in the MQ; sense lights 1 and 3 on; halts.
const std::vector<std::string> Demo = {
    "* ORVIX DEMONSTRATION: A TABLE OF FACTORIALS",
    "       ORG     0200",
    "START  CLA     ONE",
    "       STO     FACT",
    "       AXT     12,1",
    "       AXT     1,2",
    "LOOP   PXA     0,2",
    "       PAX     0,4",
    "       LDQ     FACT",
    "       STO     N",
    "       MPY     N",
    "       STQ     FACT",
    "       CLA     FACT",
    "       STO     TABLE+12,1",
    "       TXI     *+1,2,1",
    "       TIX     LOOP,1,1",
    "       LDQ     FACT",
    "       MPY     FACT",
    "       CLA     FACT",
    "       SLN1",
    "       SLN3",
    "       HPR",
    "ONE    DEC     1",
    "N      PZE",
    "FACT   PZE",
    "TABLE  BSS     12",
    "       END     START",
};

}  // namespace

class TestScreenshots : public QObject {
  Q_OBJECT

 private slots:
  void controlPanelAndConsoleAfterADemoRun() {
    TDesktop D;
    D.PowerOn();
    const assembler::TAssembly A = assembler::Assemble(Demo, "FACTS.ASM");
    for (const auto& E : A.Errors) qWarning("%s", E.Text().c_str());
    QVERIFY(A.Ok());
    WriteFileAtomic(D.File("Files/Cards/FACTS.CBN"), assembler::DeckBytes(A.Image, "FACT"));
    chan::TIOControl PM;
    PM.DevAddr = 01321;
    PM.IOAction = chan::FCOPEN;
    const std::string Deck = D.File("Files/Cards/FACTS.CBN");
    PM.StrParm = &Deck;
    chan::GetDeviceRef(01321, true)->DeviceControl(PM);

    Click(D.Console().BILoadCard);

    QCOMPARE(D.Console().StatusText(), QStringLiteral("Stopped - Press Start"));
    const TAddr Table = *A.Symbols.Find("TABLE");
    QCOMPARE(core::Core[Table], TWord(1));
    QCOMPARE(core::Core[Table + 11], TWord(479001600));  // 12!
    QCOMPARE(cpu::RegAC, TWord(479001600));
    QVERIFY(D.Console().BISL[1]->State() && D.Console().BISL[3]->State());
    // The instruction count as it stands at the halt.
    for (int I = 0; I < 20; ++I) D.Console().UpdateDisplays();
    QCOMPARE(D.Console().LAInstCount->text().trimmed(),
             QString::fromStdString(console::InstCountText(cpu::InstCount)).trimmed());
    QCoreApplication::processEvents();
    SaveScreenshot(D.Control(), QStringLiteral("control-panel"));
    SaveScreenshot(D.Console(), QStringLiteral("console"));
  }
};

QTEST_MAIN(TestScreenshots)
#include "test_screenshots.moc"
