/*
 * Carries the core's requests for boxes, dialogs, the error panel, the cursor and event handling
 * over to Qt. What touches widgets goes through RunOnInterfaceThread, which runs the work at once
 * on the interface thread and otherwise blocks the caller until the event loop there has done it.
 * Results come back through captured references, which stay valid because the caller waits. A
 * caller on another thread must therefore hold nothing that the interface thread needs to get on,
 * or both wait for ever.
 */
#include "desktop/ui/DesktopHost.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <cstdlib>
#include <exception>
#include <memory>

#include "desktop/ui/ErrorForm.h"
#include "processor/XCPU.h"

namespace orvix::ui {

namespace {

// A text of the core for a Qt window: the system's CR line ends become
// new lines.
QString HostText(const std::string& S) {
  QString T = QString::fromStdString(S);
  // Pairs go first; replacing the single CR first would turn one CR LF into two new lines.
  T.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  T.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return T;
}

QMessageBox::Icon IconOf(TMsgIcon I) {
  switch (I) {
    case TMsgIcon::Information: return QMessageBox::Information;
    case TMsgIcon::Warning: return QMessageBox::Warning;
    case TMsgIcon::Error: return QMessageBox::Critical;
    case TMsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(TMsgButtons B) {
  switch (B) {
    case TMsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case TMsgButtons::YesCancel: return QMessageBox::Yes | QMessageBox::Cancel;
    case TMsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case TMsgButtons::OK: break;
  }
  return QMessageBox::Ok;
}

// The answer for the button pressed; a box closed without one answers as
// its escape choice would.
TMsgResult ResultOf(int Pressed, TMsgButtons B) {
  switch (Pressed) {
    case QMessageBox::Ok: return TMsgResult::OK;
    case QMessageBox::Yes: return TMsgResult::Yes;
    case QMessageBox::No: return TMsgResult::No;
    case QMessageBox::Cancel: return TMsgResult::Cancel;
  }
  return B == TMsgButtons::OK ? TMsgResult::OK
         : B == TMsgButtons::YesNo ? TMsgResult::No
                                   : TMsgResult::Cancel;
}

}  // namespace

bool TDesktopHost::OnInterfaceThread() {
  const QCoreApplication* App = QCoreApplication::instance();
  // Answering true without an application keeps RunOnInterfaceThread from posting to a null
  // object.
  return !App || QThread::currentThread() == App->thread();
}

// (The machine and the pacing belong to the interface thread.)
void TDesktopHost::ProcessMessages() {
  const bool Running = Paced && Paced->Proc.CPURunning;
  // The thread test comes first, so a call from another thread never reaches Due and goes straight
  // on to that thread's own events.
  if (OnInterfaceThread() && !Pacing.Due(Running, host::TEventPacing::Clock::now())) return;
  QCoreApplication::processEvents();
}

void TDesktopHost::RunOnInterfaceThread(const std::function<void()>& F) {
  if (OnInterfaceThread()) {
    F();
    return;
  }
  // An exception must not cross the event loop: it is carried back to the
  // caller and raised there.
  std::exception_ptr Failure;
  // A blocking queued call made from the interface thread itself would deadlock, which is why the
  // direct path above returns first.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [&] {
        try {
          F();
        } catch (...) {
          Failure = std::current_exception();
        }
      },
      Qt::BlockingQueuedConnection);
  if (Failure) std::rethrow_exception(Failure);
}

TMsgResult TDesktopHost::MessageBox(const std::string& Text, const std::string& Caption,
                                    TMsgButtons Buttons, TMsgIcon Icon) {
  TMsgResult Result = TMsgResult::Cancel;
  RunOnInterfaceThread([&] {
    QMessageBox Box(IconOf(Icon), HostText(Caption), HostText(Text), ButtonsOf(Buttons),
                    QApplication::activeWindow());
    Result = ResultOf(Box.exec(), Buttons);
  });
  return Result;
}

bool TDesktopHost::FileDialog(TFileDialogRequest& Request) {
  bool Chosen = false;
  RunOnInterfaceThread([&] { Chosen = RunFileDialog(Request); });
  return Chosen;
}

bool TDesktopHost::RunFileDialog(TFileDialogRequest& R) {
  const std::string& Folder = R.Folder.empty() ? LastFolder : R.Folder;
  QFileDialog D(QApplication::activeWindow(), HostText(R.Title), QString::fromStdString(Folder));
  // Empty parts are dropped, so FilterIndex counts only the filters that remain.
  const QStringList Filters =
      QString::fromStdString(R.Filters).split(QLatin1String(";;"), Qt::SkipEmptyParts);
  if (R.ChooseFolder) {
    D.setFileMode(QFileDialog::Directory);
    D.setOption(QFileDialog::ShowDirsOnly);
  } else {
    D.setAcceptMode(R.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    D.setFileMode(R.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!Filters.isEmpty()) D.setNameFilters(Filters);
    // FilterIndex counts from 1: 2 selects Filters[1]. Zero or a number past the end leaves the
    // dialog's own choice.
    if (R.FilterIndex >= 1 && R.FilterIndex <= Filters.size())
      D.selectNameFilter(Filters[R.FilterIndex - 1]);
    QString Ext = QString::fromStdString(R.DefaultExt);
    // The suffix is given without its dot: ".txt" becomes "txt".
    if (Ext.startsWith(QLatin1Char('.'))) Ext.remove(0, 1);
    if (!Ext.isEmpty()) D.setDefaultSuffix(Ext);
    if (!R.FileName.empty()) D.selectFile(QString::fromStdString(R.FileName));
  }
  const bool Accepted = D.exec() == QDialog::Accepted && !D.selectedFiles().isEmpty();
  const int Filter = Filters.indexOf(D.selectedNameFilter());
  // The filter is handed back even when the dialog is cancelled, again counted from 1. When no
  // filter matches, indexOf gives -1 and the request keeps its old number.
  if (!R.ChooseFolder && Filter >= 0) R.FilterIndex = Filter + 1;
  // A cancelled dialog leaves both FileName and LastFolder as they were.
  if (!Accepted) return false;
  const QString File = D.selectedFiles().front();
  R.FileName = File.toStdString();
  // A chosen folder is remembered itself, a chosen file by the folder that holds it: "/a/b.txt"
  // leaves "/a" for the next request that names no folder.
  LastFolder = (R.ChooseFolder ? File : QFileInfo(File).absolutePath()).toStdString();
  return true;
}

void TDesktopHost::ShowErrorPanel(const std::string& Title, const std::string& Message) {
  RunOnInterfaceThread([&] {
    // The program's panel; one of its own before the windows exist.
    std::unique_ptr<TErrorForm> Own;
    // Looked up on the interface thread. A panel made here lives only until this piece of work
    // ends.
    TErrorForm* Panel = TErrorForm::Current();
    if (!Panel) {
      Own = std::make_unique<TErrorForm>();
      Panel = Own.get();
    }
    Panel->ShowPanel(QString::fromStdString(Title), HostText(Message));
  });
}

void TDesktopHost::SetBusyCursor(bool B) {
  RunOnInterfaceThread([&] {
    // Qt stacks override cursors, so this test pairs one set with one restore: two calls with true
    // need just one with false. It stands inside the work so that Busy is read and written on the
    // interface thread.
    if (B == Busy) return;
    Busy = B;
    if (B)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  });
}

void TDesktopHost::GetScreenSize(int& Width, int& Height) {
  RunOnInterfaceThread([&] {
    const QScreen* S = QGuiApplication::primaryScreen();
    // With no screen to ask, the base class's answer is used.
    if (!S) return THost::GetScreenSize(Width, Height);
    Width = S->size().width();
    Height = S->size().height();
  });
}

}  // namespace orvix::ui
