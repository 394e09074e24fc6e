// The panel display components: register display, lamp button and unit
// record view.
#pragma once
#include "interface/ui/ButnInd.h"
#include "interface/ui/DispReg.h"
#include "interface/ui/UnitRecordDisplay.h"
