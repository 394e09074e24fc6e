// The panel display components: register display, lamp button and unit
// record view.
#pragma once
#include "desktop/ui/ButnInd.h"
#include "desktop/ui/DispReg.h"
#include "desktop/ui/UnitRecordDisplay.h"
