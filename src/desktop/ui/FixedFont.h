// The fixed-pitch "Lucida Console" font of the list and storage views; the
// platform substitutes a fixed-pitch font where it has no such font.
#pragma once
#include <QFont>

namespace orvix::ui {

inline QFont LucidaConsole(int PixelSize) {
  QFont F(QStringLiteral("Lucida Console"));
  F.setPixelSize(PixelSize);
  F.setStyleHint(QFont::TypeWriter);
  F.setFixedPitch(true);
  return F;
}

}  // namespace orvix::ui
