// The desktop host: delivery to the interface thread, the event pump, the
// message boxes, file dialogs, error panel, busy cursor and ending the program.
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "desktop/ui/DesktopHost.h"
#include "WindowTestSupport.h"
#include "desktop/ui/ErrorForm.h"
#include "base/FilePaths.h"
#include "operator/Settings.h"
#include "support/MachineFixture.h"

using namespace orvix;
using namespace orvix::ui;

namespace {

using orvix::test::WhenShown;

// Exercises one TDesktopHost from the interface thread and from a second thread, and compares what
// the operator would see with what the caller gets back. Modal calls block until they are
// answered, so a test first arms a callback through WhenShown and then makes the call; the
// callback notes what is shown and closes it. Message boxes use Answer for this and leave their
// look in a TSeenBox. Calls from a second thread go through TCaller, whose owner must keep the
// interface thread's events running until the call has finished; results are compared after the
// thread has been joined.
struct TSeenBox {
  QString Title, Text, Informative;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons Buttons;
  QThread* Thread = nullptr;
};

// Presses Answer on the next message box and notes what it showed.
void Answer(QMessageBox::StandardButton Answer, TSeenBox& Seen) {
  // Answer is captured by value because this function returns before the box appears, while Seen
  // is written later, so the caller's object must live until the box has closed.
  WhenShown<QMessageBox>([Answer, &Seen](QMessageBox* B) {
    Seen = {B->windowTitle(), B->text(), B->informativeText(), B->icon(), B->standardButtons(),
            QThread::currentThread()};
    // The click closes the box, so its texts are read first. button() gives null for a button the
    // box lacks, so Answer must be among those asked for.
    B->button(Answer)->click();
  });
}

// A thread that calls into the host while the interface thread keeps
// processing its events.
class TCaller {
 public:
  explicit TCaller(std::function<void()> F) : T([this, F] {
    // F must not let an exception out: it would end the program through std::terminate.
    F();
    Done = true;
  }) {}
  // The interface thread keeps serving the caller until it has finished.
  ~TCaller() {
    while (!Done) QCoreApplication::processEvents();
    // Done is set just before the thread returns, so the join is short; it also makes everything F
    // wrote visible to the test that follows.
    T.join();
  }
  bool Finished() const { return Done; }

 private:
  // Declared before T, as members are initialised in this order and the thread sets Done as soon
  // as F has run.
  std::atomic<bool> Done{false};
  std::thread T;
};

}  // namespace

// One host serves the tests in turn, so what it remembers, such as the last folder, carries over;
// the file dialog tests that expect a certain folder therefore set up that folder themselves.
class TestDesktopHost : public QObject {
  Q_OBJECT

  TDesktopHost H;

 private slots:
  void aCallFromAnotherThreadRunsOnTheInterfaceThreadAndWaits() {
    QThread* RanOn = nullptr;
    int Value = 0;
    bool SawResult = false;
    bool CallerOnInterface = true;
    QVERIFY(TDesktopHost::OnInterfaceThread());
    {
      TCaller C([&] {
        CallerOnInterface = TDesktopHost::OnInterfaceThread();
        H.RunOnInterfaceThread([&] {
          RanOn = QThread::currentThread();
          // The pause gives a call that failed to wait time to return early; the caller would then
          // read Value as 0 and SawResult would stay false.
          QThread::msleep(30);
          Value = 42;
        });
        SawResult = Value == 42;
      });
      // QTRY_VERIFY runs the event loop between its checks, which lets the call be carried out
      // here while the caller's thread is blocked.
      QTRY_VERIFY(C.Finished());
    }
    QVERIFY(!CallerOnInterface);
    QCOMPARE(RanOn, qApp->thread());
    QVERIFY(SawResult);
  }

  void aCallOnTheInterfaceThreadIsMadeDirectlyEvenWhenNested() {
    std::vector<std::string> Order;
    H.RunOnInterfaceThread([&] { Order.push_back("direct"); });
    QCOMPARE(Order, std::vector<std::string>{"direct"});  // no event processing needed

    Order.clear();
    {
      TCaller C([&] {
        H.RunOnInterfaceThread([&] {
          Order.push_back("outer begins");
          // Already on the interface thread, so this must run at once: waiting for the thread to
          // serve it would block the very thread being waited for.
          H.RunOnInterfaceThread([&] { Order.push_back("inner"); });
          Order.push_back("outer ends");
        });
      });
      QTRY_VERIFY(C.Finished());
    }
    QCOMPARE(Order, (std::vector<std::string>{"outer begins", "inner", "outer ends"}));
  }

  void aFailureOnTheInterfaceThreadReachesTheCaller() {
    std::string Caught;
    {
      TCaller C([&] {
        try {
          H.RunOnInterfaceThread([] { throw std::runtime_error("Device not found"); });
        } catch (const std::runtime_error& E) {
          Caught = E.what();
        }
      });
      QTRY_VERIFY(C.Finished());
    }
    QCOMPARE(Caught, std::string("Device not found"));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             H.RunOnInterfaceThread([] { throw std::runtime_error("x"); }));
  }

  void processMessagesDeliversPendingEvents() {
    bool Fired = false;
    QTimer::singleShot(0, [&] { Fired = true; });
    H.ProcessMessages();
    QVERIFY(Fired);
  }

  void messageBoxes_data() {
    QTest::addColumn<int>("Buttons");
    QTest::addColumn<int>("Icon");
    QTest::addColumn<int>("Press");
    QTest::addColumn<int>("Result");
    QTest::addColumn<int>("QtButtons");
    QTest::addColumn<int>("QtIcon");
    // Enums travel through the table as int and messageBoxes casts them back. Press is the Qt
    // button clicked and Result the program's own value expected for it.
    auto Row = [](const char* Name, TMsgButtons B, TMsgIcon I, QMessageBox::StandardButton Press,
                  TMsgResult Result, QMessageBox::StandardButtons QtButtons,
                  QMessageBox::Icon QtIcon) {
      QTest::newRow(Name) << int(B) << int(I) << int(Press) << int(Result) << int(QtButtons)
                          << int(QtIcon);
    };
    const auto YesNo = QMessageBox::Yes | QMessageBox::No;
    Row("OK", TMsgButtons::OK, TMsgIcon::Information, QMessageBox::Ok, TMsgResult::OK,
        QMessageBox::Ok, QMessageBox::Information);
    Row("Yes", TMsgButtons::YesNo, TMsgIcon::Warning, QMessageBox::Yes, TMsgResult::Yes, YesNo,
        QMessageBox::Warning);
    Row("No", TMsgButtons::YesNo, TMsgIcon::None, QMessageBox::No, TMsgResult::No, YesNo,
        QMessageBox::NoIcon);
    Row("Cancel", TMsgButtons::YesCancel, TMsgIcon::Error, QMessageBox::Cancel,
        TMsgResult::Cancel, QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Critical);
    const auto YesNoCancel = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    Row("No of three", TMsgButtons::YesNoCancel, TMsgIcon::Warning, QMessageBox::No, TMsgResult::No,
        YesNoCancel, QMessageBox::Warning);
    Row("Cancel of three", TMsgButtons::YesNoCancel, TMsgIcon::Warning, QMessageBox::Cancel,
        TMsgResult::Cancel, YesNoCancel, QMessageBox::Warning);
  }

  void messageBoxes() {
    QFETCH(int, Buttons);
    QFETCH(int, Icon);
    QFETCH(int, Press);
    QFETCH(int, Result);
    QFETCH(int, QtButtons);
    QFETCH(int, QtIcon);
    TSeenBox Seen;
    Answer(QMessageBox::StandardButton(Press), Seen);
    // MessageBox returns only after the armed click. The carriage return in the text marks a line
    // break and must reach Qt as a newline.
    const TMsgResult R = H.MessageBox("Save current trace data?\rNow", "Trace",
                                      TMsgButtons(Buttons), TMsgIcon(Icon));
    QCOMPARE(int(R), Result);
    QCOMPARE(Seen.Title, QStringLiteral("Trace"));
    QCOMPARE(Seen.Text, QStringLiteral("Save current trace data?\nNow"));
    QCOMPARE(int(Seen.Buttons), QtButtons);
    QCOMPARE(int(Seen.Icon), QtIcon);
  }

  void aMessageBoxAskedFromAnotherThreadIsShownOnTheInterfaceThread() {
    TSeenBox Seen;
    Answer(QMessageBox::Yes, Seen);
    // OK cannot come from a Yes/No box, so finding Yes afterwards proves the answer was carried
    // back to the caller's thread.
    TMsgResult R = TMsgResult::OK;
    {
      TCaller C(
          [&] { R = H.MessageBox("Continue?", "Script", TMsgButtons::YesNo, TMsgIcon::None); });
      QTRY_VERIFY(C.Finished());
    }
    QCOMPARE(R, TMsgResult::Yes);
    QCOMPARE(Seen.Thread, qApp->thread());
  }

  void theErrorPanelShowsHeadingAndMessage() {
    QString Caption, Head, Message;
    WhenShown<TErrorForm>([&](TErrorForm* P) {
      Caption = P->windowTitle();
      Head = P->PAHead->text();
      Message = P->LAMesg->text();
      QTest::mouseClick(P->PBOK, Qt::LeftButton);
    });
    H.ShowErrorPanel("Trace operation", "Cannot write file\rsecond line");
    QCOMPARE(Caption, QStringLiteral("Orvix Script or Emulation Error"));
    QCOMPARE(Head, QStringLiteral("Trace operation Error"));
    QCOMPARE(Message, QStringLiteral("Cannot write file\nsecond line"));
  }

  void theProgramsErrorPanelIsUsedWhenItExists() {
    // While this panel exists the host must show it and not make one of its own; being local, it
    // can still be read after it was closed.
    TErrorForm Panel;
    TErrorForm* Shown = nullptr;
    WhenShown<TErrorForm>([&](TErrorForm* P) {
      Shown = P;
      P->PBOK->click();
    });
    H.ShowErrorPanel("Script", "x");
    QCOMPARE(Shown, &Panel);
    QCOMPARE(Panel.PAHead->text(), QStringLiteral("Script Error"));
  }

  void anOpenDialogReportsFileAndFilterAndRemembersTheFolder() {
    orvix::test::TTempDir Dir;
    // The unnamed stream is closed at the end of this statement, so the file is on disk before the
    // dialog looks for it.
    std::ofstream(Dir.File("T1.BIN")) << "x";
    TFileDialogRequest R;
    R.Title = "Open file";
    R.Folder = Dir.Path();
    R.Filters = "Cards (*.CBN);;Tapes (*.BIN *.BCD)";
    // Filters count from 1 between the double semicolons, so 2 is the Tapes entry.
    R.FilterIndex = 2;
    QString Filter, Folder, Title;
    WhenShown<QFileDialog>([&](QFileDialog* D) {
      Filter = D->selectedNameFilter();
      Folder = D->directory().absolutePath();
      Title = D->windowTitle();
      D->selectFile(QStringLiteral("T1.BIN"));
      // The cast is needed since accept is protected in QFileDialog but public in QDialog; being
      // virtual, it still runs the file dialog's version.
      static_cast<QDialog*>(D)->accept();  // the file dialog's own checks run
    });
    QVERIFY(H.FileDialog(R));
    QCOMPARE(Filter, QStringLiteral("Tapes (*.BIN *.BCD)"));
    QCOMPARE(Folder, QDir(QString::fromStdString(Dir.Path())).absolutePath());
    QCOMPARE(Title, QStringLiteral("Open file"));
    QCOMPARE(R.FileName, Dir.File("T1.BIN"));
    QCOMPARE(R.FilterIndex, 2);

    // No folder given: the dialog starts where the last choice was made.
    TFileDialogRequest Next;
    Next.Filters = R.Filters;
    Next.FilterIndex = 2;
    WhenShown<QFileDialog>([&](QFileDialog* D) {
      Folder = D->directory().absolutePath();
      D->selectNameFilter(QStringLiteral("Cards (*.CBN)"));
      D->reject();
    });
    QVERIFY(!H.FileDialog(Next));
    QCOMPARE(Folder, QDir(QString::fromStdString(Dir.Path())).absolutePath());
    QCOMPARE(Next.FilterIndex, 1);  // the filter chosen is reported even on cancel
  }

  // The reader's dialog as the operator sees it: in the decks' folder, on
  // the card decks, every entry naming its patterns once.
  void theSharedDialogShowsEachFilterOnceAndStartsWhereTheFilesAre() {
    orvix::test::TTempDir Dir;
    QDir(QString::fromStdString(Dir.Path())).mkpath(QStringLiteral("Files/Cards"));
    paths::SearchPaths = {Dir.File("Files"), Dir.File("Files/Cards")};
    THost* Before = SetHost(&H);
    QStringList Filters;
    QString Selected, Folder;
    WhenShown<QFileDialog>([&](QFileDialog* D) {
      Filters = D->nameFilters();
      Selected = D->selectedNameFilter();
      Folder = D->directory().absolutePath();
      D->reject();
    });
    std::string FN;
    QVERIFY(!config::OpenFileDialog(config::FGDECK, FN, false));
    SetHost(Before);
    paths::SearchPaths.clear();
    QCOMPARE(Selected, QStringLiteral("Card decks (*.CBN *.CRD *.JOB)"));
    QCOMPARE(Folder, QString::fromStdString(Dir.File("Files/Cards")));
    QCOMPARE(Filters.size(), int(config::FileGroupCount - 1));
    QVERIFY(Filters.contains(QStringLiteral("Any file (*.*)")));
    for (const QString& F : Filters) QVERIFY2(F.count(QLatin1Char('(')) == 1, qPrintable(F));
  }

  void aSaveDialogAddsTheDefaultExtension() {
    orvix::test::TTempDir Dir;
    TFileDialogRequest R;
    R.Folder = Dir.Path();
    R.Save = true;
    R.Filters = "Tapes (*.BIN *.BCD)";
    // The extension is given with its dot; NEWTAPE has none, so NEWTAPE.BIN is expected.
    R.DefaultExt = ".BIN";
    bool Saving = false;
    WhenShown<QFileDialog>([&](QFileDialog* D) {
      Saving = D->acceptMode() == QFileDialog::AcceptSave;
      D->selectFile(QStringLiteral("NEWTAPE"));
      static_cast<QDialog*>(D)->accept();  // the file dialog's own checks run
    });
    QVERIFY(H.FileDialog(R));
    QVERIFY(Saving);
    QCOMPARE(R.FileName, Dir.File("NEWTAPE.BIN"));
  }

  void aFolderCanBeChosen() {
    orvix::test::TTempDir Dir;
    QDir(QString::fromStdString(Dir.Path())).mkdir(QStringLiteral("Decks"));
    TFileDialogRequest R;
    R.Folder = Dir.Path();
    R.ChooseFolder = true;
    bool FoldersOnly = false;
    WhenShown<QFileDialog>([&](QFileDialog* D) {
      FoldersOnly = D->fileMode() == QFileDialog::Directory;
      D->selectFile(QString::fromStdString(Dir.File("Decks")));
      static_cast<QDialog*>(D)->accept();  // the file dialog's own checks run
    });
    QVERIFY(H.FileDialog(R));
    QVERIFY(FoldersOnly);
    QCOMPARE(R.FileName, Dir.File("Decks"));
  }

  void theBusyCursorIsSetOnceAndRestored() {
    QVERIFY(!QApplication::overrideCursor());
    H.SetBusyCursor(true);
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Qt stacks override cursors, so a second push would need a second restore. One false after
    // two trues must clear the cursor, and a further false must find nothing to undo.
    H.SetBusyCursor(true);
    H.SetBusyCursor(false);
    QVERIFY(!QApplication::overrideCursor());
    H.SetBusyCursor(false);
    QVERIFY(!QApplication::overrideCursor());
  }

  void theScreenSizeIsThePrimaryScreens() {
    int W = 0, Ht = 0;
    H.GetScreenSize(W, Ht);
    QCOMPARE(QSize(W, Ht), QGuiApplication::primaryScreen()->size());
  }
};

// QTEST_MAIN makes the QApplication on the main thread, which is thereby the interface thread, and
// runs the private slots in order of declaration.
QTEST_MAIN(TestDesktopHost)
#include "test_desktophost.moc"
