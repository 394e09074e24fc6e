// Panel colours (0x00BBGGRR, red in the low byte) as Qt colours.
#pragma once
#include <QColor>

#include "views/CmpsModel.h"

namespace orvix::ui {

inline QColor PanelColor(cmps::TColor C) {
  return QColor(int(C & 0xFF), int((C >> 8) & 0xFF), int((C >> 16) & 0xFF));
}

inline cmps::TColor ToPanelColor(const QColor& C) {
  return cmps::TColor(C.red()) | cmps::TColor(C.green()) << 8 | cmps::TColor(C.blue()) << 16;
}

}  // namespace orvix::ui
