// The fixed-pitch fonts of the panels and views, sized in pixels: a named
// family (the platform substitutes a fixed-pitch font where it has no such
// font), "Lucida Console" for the list and storage views, and the system's
// own fixed-pitch font for the printed page.
#pragma once
#include <QFont>
#include <QFontDatabase>

namespace orvix::ui {

inline QFont FixedPitch(QFont F, int PixelSize) {
  F.setPixelSize(PixelSize);
  F.setStyleHint(QFont::TypeWriter);
  F.setFixedPitch(true);
  return F;
}

inline QFont FixedPitch(const char* Family, int PixelSize) {
  return FixedPitch(QFont(QString::fromLatin1(Family)), PixelSize);
}

inline QFont LucidaConsole(int PixelSize) { return FixedPitch("Lucida Console", PixelSize); }

inline QFont SystemFixedFont(int PixelSize) {
  return FixedPitch(QFontDatabase::systemFont(QFontDatabase::FixedFont), PixelSize);
}

}  // namespace orvix::ui
