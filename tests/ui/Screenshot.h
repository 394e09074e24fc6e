// The documentation's pictures: a test saves a window as NAME.png into the
// folder ORVIX_SCREENSHOT_DIR names (tools/make-screenshots.sh sets it to
// docs/screenshots); without it nothing is written.
#pragma once
#include <QCoreApplication>
#include <QDir>
#include <QWidget>
#include <QtTest>

namespace orvix::test {

inline QString ScreenshotDir() { return qEnvironmentVariable("ORVIX_SCREENSHOT_DIR"); }

inline void SaveScreenshot(QWidget& W, const QString& Name) {
  const QString Dir = ScreenshotDir();
  if (Dir.isEmpty()) return;
  QDir().mkpath(Dir);
  QCoreApplication::processEvents();
  QVERIFY(W.grab().save(Dir + QLatin1Char('/') + Name + QStringLiteral(".png")));
}

}  // namespace orvix::test
