// Test support: the window models most tests drive, and the short names they
// had before they became a session's (coreview::BaseAddr is
// Views.CoreView.BaseAddr, control::FormCB the control panel's window boxes,
// ...). The program's own code reaches a view only through the one it is
// given; the tests hand these to BuildMachine and to the windows they make.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "views/Views.h"

namespace orvix {
inline TViews Views;

// The window registry of the tests' views, and its calls as the tests made
// them before the registry was a session's: on that registry.
namespace forms {
inline TFormRegistry& Forms = Views.Forms;
inline void ResetForms() {  // a fresh registry on the same line
  const msg::TControlLine* const Line = Forms.Line;
  Forms = {};
  Forms.Line = Line;
}
inline void RegisterForm(TFormID FI, TFormView* FM) { RegisterForm(Forms, FI, FM); }
inline const TFormControl& GetFormControl(TFormID FI) { return GetFormControl(Forms, FI); }
inline const TFormControl& GetFormControl(const TFormView* FM) { return GetFormControl(Forms, FM); }
inline TFormView* GetForm(TFormID FI) { return GetForm(Forms, FI); }
inline bool FormVisible(TFormID FI) { return FormVisible(Forms, FI); }
inline bool LastControlWindow(TFormID FI) { return LastControlWindow(Forms, FI); }
inline void ShowForm(TFormID FI) { ShowForm(Forms, FI); }
inline void HideForm(TFormID FI) { HideForm(Forms, FI); }
inline void ShowHideForm(TFormID FI) { ShowHideForm(Forms, FI); }
inline void ShowHideForm(TFormID FI, bool SH) { ShowHideForm(Forms, FI, SH); }
inline TFormBounds GetFormBounds(TFormID FI) { return GetFormBounds(Forms, FI); }
inline void SetFormBounds(TFormID FI, const TFormBounds& B) { SetFormBounds(Forms, FI, B); }
}  // namespace forms

namespace script {
inline TScriptDialogState& ScriptDialog = Views.ScriptDialog;
}

namespace editor {
inline TTextEditor& TextEditor = Views.Editor;
inline void SaveModifiedFiles() { TextEditor.SaveModifiedFiles(); }
}  // namespace editor

namespace cmps {
inline bool& ShowTextValues = Views.Panel.ShowTextValues;
}

namespace config {
inline int32_t& PathSel = Views.Config.PathSel;
}

namespace console {
inline THeldLamp& BIChnAct_Ctr = Views.Console.BIChnAct_Ctr;
inline THeldLamp& BIChnLch_Ctr = Views.Console.BIChnLch_Ctr;
inline THeldLamp& BIChnTck_Ctr = Views.Console.BIChnTck_Ctr;
inline THeldLamp& BIChnEOF_Ctr = Views.Console.BIChnEOF_Ctr;
inline bool& HexMode = Views.Console.HexMode;
inline bool& ShowControlShown = Views.Console.ShowControlShown;
}  // namespace console

namespace control {
inline bool& Initialized = Views.Control.Initialized;
inline bool& Busy = Views.Control.Busy;
inline bool (&FormCB)[forms::FormCount] = Views.Control.FormCB;
inline bool& AutoCB = Views.Control.AutoCB;
inline bool& SlowCB = Views.Control.SlowCB;
inline bool& SlowEnabled = Views.Control.SlowEnabled;
inline bool& StopScriptShown = Views.Control.StopScriptShown;
inline int& UDPosition = Views.Control.UDPosition;
inline int& UDIncrement = Views.Control.UDIncrement;
}  // namespace control

namespace coreplot {
inline std::vector<TPixelRow>& Pixels = Views.CorePlot.Pixels;
inline bool& Dirty = Views.CorePlot.Dirty;
}  // namespace coreplot

namespace coreview {
inline bool& HexMode = Views.CoreView.HexMode;
inline int32_t& BaseAddr = Views.CoreView.BaseAddr;
inline int32_t& EndAddr = Views.CoreView.EndAddr;
inline int32_t& LineCnt = Views.CoreView.LineCnt;
inline bool& CoreFlag = Views.CoreView.CoreFlag;
inline std::string& AddrText = Views.CoreView.AddrText;
}  // namespace coreview

namespace prnview {
inline int32_t& TopLine = Views.Printer.TopLine;
inline bool& UpdFlag = Views.Printer.UpdFlag;
inline bool& Upd = Views.Printer.Upd;
inline int32_t& LinesPerPage = Views.Printer.LinesPerPage;
inline int32_t& PageTop = Views.Printer.PageTop;
inline std::string& Caption = Views.Printer.Caption;
}  // namespace prnview

namespace punview {
inline std::vector<std::string>& CardsList = Views.Punch.CardsList;
inline std::vector<int32_t>& LineCards = Views.Punch.LineCards;
inline int32_t& CardCount = Views.Punch.CardCount;
inline int32_t& TopLine = Views.Punch.TopLine;
inline int32_t& LinesPerPage = Views.Punch.LinesPerPage;
inline std::string& Caption = Views.Punch.Caption;
}  // namespace punview

namespace rdrview {
inline std::vector<std::string>& CardsList = Views.Reader.CardsList;
inline int32_t& BotCard = Views.Reader.BotCard;
inline int& DispMode = Views.Reader.DispMode;
inline std::string& Caption = Views.Reader.Caption;
}  // namespace rdrview

namespace tapedrvs {
inline std::vector<std::shared_ptr<TTapeUnitPanel>>& DriveForms = Views.TapeDrives.DriveForms;
inline bool& UsedOnly = Views.TapeDrives.UsedOnly;
}  // namespace tapedrvs

namespace tapeview {
inline int32_t& TapAdr = Views.TapeView.TapAdr;
inline chan::TDevice*& TapDev = Views.TapeView.TapDev;
inline bool& BCDMode = Views.TapeView.BCDMode;
inline int32_t& TopLineNumb = Views.TapeView.TopLineNumb;
inline int32_t& BlockFactor = Views.TapeView.BlockFactor;
inline bool& Deblock = Views.TapeView.Deblock;
inline bool& LinNums = Views.TapeView.LinNums;
inline TTapeListing& Listing = Views.TapeView.Listing;
inline bool& Listed = Views.TapeView.Listed;
inline int32_t& TopIndex = Views.TapeView.TopIndex;
inline int32_t& SelIndex = Views.TapeView.SelIndex;
inline int32_t& MarkPtr = Views.TapeView.MarkPtr;
inline bool& DispEnabled = Views.TapeView.DispEnabled;
inline uint32_t& ListingSerial = Views.TapeView.ListingSerial;
}  // namespace tapeview

namespace trace {
inline std::vector<uint32_t>& FilterList = Views.Trace.FilterList;
inline std::string& FilterKey = Views.Trace.FilterKey;
inline int32_t& DispPageSize = Views.Trace.DispPageSize;
inline int32_t& SBPosition = Views.Trace.SBPosition;
inline int32_t& SBMax = Views.Trace.SBMax;
inline bool (&DispBoxes)[TraceIDCount] = Views.Trace.DispBoxes;
inline std::string& KeyText = Views.Trace.KeyText;
inline bool& AutoDisplay = Views.Trace.AutoDisplay;
inline int32_t& SelLine = Views.Trace.SelLine;
inline bool& ColourLabelsEnabled = Views.Trace.ColourLabelsEnabled;
}  // namespace trace

}  // namespace orvix
