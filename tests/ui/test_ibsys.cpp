// IBSYS in the desktop program, as a new user runs it: the script IBSYS.EC7
// as the start-up script, the system and job tapes in the tapes folder; the
// printer and tape drives windows show the run. The pictures of the guide
// are taken when IBSYS has halted after END OF JOBS. The tapes are kept
// outside the repository (ORVIX_SOFTWARE_DIR).
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <filesystem>

#include "DesktopTestSupport.h"
#include "Screenshot.h"
#include "UnitWindowChecks.h"
#include "base/FileIO.h"
#include "base/IniFile.h"
#include "operator/Settings.h"
#include "channels/ui/FPrinter.h"
#include "channels/ui/FTapeDrives.h"
#include "channels/ui/FTapeUnit.h"
#include "desktop/ui/UnitRecordDisplay.h"
#include "operator/FormRegistry.h"
#include "processor/XCPU.h"
#include "scripting/ui/FScriptDisp.h"

using namespace orvix;
using namespace orvix::test;

namespace {

const std::string Ibsys = ORVIX_SOFTWARE_DIR "/ibsys/";
const std::string Library = ORVIX_SOURCE_DIR "/Files/Scripts/";

bool DialogSays(ui::TScriptForm& F, const QString& Start) {
  for (ui::TDialogItemLabel* L : F.ItemLabels())
    if (F.isVisible() && L->text().startsWith(Start)) return true;
  return false;
}

}  // namespace

class TestIbsys : public QObject {
  Q_OBJECT

 private slots:
  void ibsysRunsItsFortranJobInTheDesktop() {
    if (!FileExists(Ibsys + "IBSYS13.TAP")) QSKIP(("the IBSYS tapes are not at " + Ibsys).c_str());
    TDesktop D;
    std::filesystem::copy_file(Library + "IBSYS.EC7", D.File("Files/Scripts/IBSYS.EC7"));
    for (const char* T : {"IBSYS13.TAP", "SUMSQ2.TAP"})
      std::filesystem::copy_file(Ibsys + T, D.File(std::string("Files/Tapes/") + T));
    // A first start's settings, with IBSYS.EC7 as the start-up script.
    config::Initialize();
    TIniFile Ini(D.File("Bin/Orvix.INI"));
    Ini.Load();
    Ini.WriteString("Operation", "StartupScript", "IBSYS.EC7");
    Ini.UpdateFile();
    auto& Dialog = static_cast<ui::TScriptForm&>(*D.W().Script);
    auto& Printer = static_cast<ui::TPrinterForm&>(*D.W().Printer);
    auto& Drives = static_cast<ui::TTapeDrivesForm&>(*D.W().TapeDrives);

    D.Program->StartUp();  // the settings file shows only the control panel and the console
    forms::ShowForm(forms::FIPRINTER);
    forms::ShowForm(forms::FITAPEDRVS);
    QVERIFY(RunUntil([&] { return DialogSays(Dialog, QStringLiteral("IBSYS has compiled and run")); }, 600000));

    QCOMPARE(cpu::InstCtr, TAddr(05370));
    QVERIFY(PageHolds(Printer, " SUM OF SQUARES IS   385"));
    QVERIFY(PageHolds(Printer, "END OF JOBS"));
    QVERIFY(PanelOf(Drives, QStringLiteral("A1")) && PanelOf(Drives, QStringLiteral("B1")));
    QVERIFY(D.Host->ErrorPanels.empty());
    QCoreApplication::processEvents();
    SaveScreenshot(Printer, QStringLiteral("ibsys-printer"));
    SaveScreenshot(Drives, QStringLiteral("ibsys-tapedrives"));
    SaveScreenshot(D.Console(), QStringLiteral("ibsys-console"));
    QTest::mouseClick(Dialog.PBContinue, Qt::LeftButton);
    QVERIFY(UntilScriptsIdle());
    QVERIFY(FileExists(D.File("Output/SUMSQ2.PRN")));
    QVERIFY(FileExists(D.File("Output/SYSOU1.TAP")));
  }
};

QTEST_MAIN(TestIbsys)
#include "test_ibsys.moc"
