// Test support: the one machine most tests drive, and short names for its
// parts (cpu::RegAC is Machine.Proc.RegAC, chan::RdrDev the reader of its
// registry, ...). The program's own code reaches a machine only through the
// machine it is given; tests that run several use TMachine objects of their own.
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/FilePaths.h"
#include "channels/XChanDevs.h"
#include "machine/Machine.h"
#include "operator/Settings.h"
#include "processor/FCoreView.h"
#include "processor/FStops.h"
#include "processor/InstrCache.h"
#include "processor/InstrTrace.h"
#include "processor/XCPU.h"
#include "tracing/Errors.h"
#include "tracing/TraceLog.h"
#include "operator/ControlMessages.h"
#include "operator/ErrorPanel.h"
#include "scripting/OCLThread.h"
#include "session/MachineSetup.h"
#include "support/TestViews.h"
#include "views/ConfigActions.h"
#include "views/TraceView.h"

namespace orvix {
// Gives the tests one global machine and binds references to its insides, so that a test can set a
// register and the machine sees the change at once. Small forwarding functions add the machine,
// its folders, log or settings, or the shared Views, to calls that need them as arguments. The
// references are bound once, so the objects behind them are reset by assignment in place. Scripts
// need BuildMachine or ResetScripting first, as these fill the one slot for a script thread. The
// machine is defined ahead of the names bound to it because the variables are initialised in that
// order.
inline TMachine Machine;

// The settings the tests read and write (a session's in the program).
namespace config {
// Settings = {} gives the members new values but leaves the object where it is, so the references
// below still name live members after ResetSettings or BuildMachine.
inline TSettings Settings;
inline TIniFile& IniFile = Settings.IniFile;
inline std::string& IniFileName = Settings.IniFileName;
inline std::string& StartScript = Settings.StartScript;
inline bool& RunStartScript = Settings.RunStartScript;
inline TTraceColours& TraceColours = Settings.TraceColours;
}  // namespace config
// The text lines a script's TEXTLOAD gathers.
inline std::vector<std::string>& TextStringList = Machine.TextStringList;

namespace cpu {
// The names that follow are bound through Proc, so it has to stay ahead of them.
inline TProcessorState& Proc = Machine.Proc;
inline TWord& RegAC = Proc.RegAC;
inline bool& SgnAC = Proc.SgnAC;
inline TWord& RegMQ = Proc.RegMQ;
// A reference to the whole array keeps its length in the type: the declaration stops compiling if
// the processor's array changes size, and a range-for or sizeof still sees all eight elements. The
// other array references here work the same way.
inline TAddr (&XegXR)[8] = Proc.XegXR;
inline TWord& RegSI = Proc.RegSI;
inline bool (&RegSL)[5] = Proc.RegSL;
inline bool (&RegSS)[7] = Proc.RegSS;
inline bool& OvfInd = Proc.OvfInd;
inline bool& MQOInd = Proc.MQOInd;
inline bool& DvcInd = Proc.DvcInd;
inline bool& IOCInd = Proc.IOCInd;
inline TWord& KeysReg = Proc.KeysReg;
inline TAddr& InstCtr = Proc.InstCtr;
inline TAddr& PrevICtr = Proc.PrevICtr;
inline TWord& StorReg = Proc.StorReg;
inline TWord& OrigStorReg = Proc.OrigStorReg;
inline TInst& InstReg = Proc.InstReg;
inline uint8_t& FlagReg = Proc.FlagReg;
inline uint8_t& TagsFld = Proc.TagsFld;
inline TAddr& DecrFld = Proc.DecrFld;
inline TAddr& OAdrReg = Proc.OAdrReg;
inline TAddr& AddrFld = Proc.AddrFld;
// This refers to the pointer itself, not to the instruction it points at, so it follows the
// processor when CurInst is set to another instruction.
inline itab::TInstruction*& CurInst = Proc.CurInst;
inline TTranCode& TranCode = Proc.TranCode;
inline TAddr& XECAddr = Proc.XECAddr;
inline bool& TrapInhib = Proc.TrapInhib;
inline bool& TrapMode = Proc.TrapMode;
inline bool& MTagMode = Proc.MTagMode;
inline bool& FTrpMode = Proc.FTrpMode;
inline bool& STrpMode = Proc.STrpMode;
inline bool& CTrpMode = Proc.CTrpMode;
inline bool& SNulMode = Proc.SNulMode;
inline int32_t& CPUType = Proc.CPUType;
inline bool& CPURunning = Proc.CPURunning;
inline bool& StopPend = Proc.StopPend;
inline std::string& StopMesg = Proc.StopMesg;
inline bool& Halted = Proc.Halted;
inline bool& CPUCheck = Proc.CPUCheck;
inline bool& ChnlActive = Proc.ChnlActive;
inline bool& ChanWait = Proc.ChanWait;
inline TAddr& ChWCAddr = Proc.ChWCAddr;
inline uint8_t& ChWCChan = Proc.ChWCChan;
inline bool& AutoMode = Proc.AutoMode;
inline bool& SlowMode = Proc.SlowMode;
inline uint16_t& TrueFact = Proc.TrueFact;
inline uint16_t& CPULoopCtr = Proc.CPULoopCtr;
inline uint16_t& ChnLoopCtr = Proc.ChnLoopCtr;
inline int64_t& InstCount = Proc.InstCount;
inline int64_t& Cycles = Proc.Cycles;
inline int64_t& InstLimit = Proc.InstLimit;
inline int64_t& SWTFCount = Proc.SWTFCount;
inline bool& SSAlert = Proc.SSAlert;
inline bool& RACTrcFlg = Proc.RACTrcFlg;
inline bool& RMQTrcFlg = Proc.RMQTrcFlg;
inline bool& RXRTrcFlg = Proc.RXRTrcFlg;
inline bool& RSITrcFlg = Proc.RSITrcFlg;
inline bool& IndTrcFlg = Proc.IndTrcFlg;
inline TAddr& CorTrcAdr = Proc.CorTrcAdr;
// These run the processor's own methods, whereas an assignment through a reference such as RegAC
// stores into the field and does nothing else. A test picks the one or the other according to
// whether the method's further work is wanted.
inline void SetIC(TAddr NI, TTranCode TC) { Proc.SetIC(NI, TC); }
inline void SetAC(TWord AC) { Proc.SetAC(AC); }
inline void SetAS(TWord AC, TACSign SB) { Proc.SetAS(AC, SB); }
inline void SetMQ(TWord MQ) { Proc.SetMQ(MQ); }
inline void SetSI(TWord NI) { Proc.SetSI(NI); }
inline void SetXR(uint8_t RI, TAddr XV) { Proc.SetXR(RI, XV); }
inline TAddr GetXR(uint8_t RI) { return Proc.GetXR(RI); }
}  // namespace cpu

namespace core {
inline TCoreStorage& Storage = Machine.Storage;
// Core has MaxCore + 1 words, so index MaxCore is valid here. icache::Decoded has MaxCore entries
// and ends one earlier, so a loop over the one must not take its bound from the other.
inline TWord (&Core)[MaxCore + 1] = Storage.Core;
inline int32_t& CoreSize = Storage.CoreSize;
inline int32_t& CoreWrap = Storage.CoreWrap;
inline bool& PlotDisp = Storage.PlotDisp;
}  // namespace core

namespace stops {
inline TStops& Stops = Machine.Stops;
inline uint16_t& FetchStopAddr = Stops.FetchStopAddr;
inline uint16_t& FetchStopCount = Stops.FetchStopCount;
inline uint16_t& FetchStopCtr = Stops.FetchStopCtr;
inline bool& FetchStopStop = Stops.FetchStopStop;
inline bool& FetchStopTrace = Stops.FetchStopTrace;
inline uint16_t& AlterStopAddr = Stops.AlterStopAddr;
inline bool& AlterStopStop = Stops.AlterStopStop;
inline bool& AlterStopTrace = Stops.AlterStopTrace;
}  // namespace stops

namespace trace {
inline TTraceLog& Log = Machine.Log;
inline TTraceIDSet& TraceRecdFlags = Log.TraceRecdFlags;
inline bool (&TraceDispFlags)[TraceIDCount] = Log.TraceDispFlags;
// This is a second name for the object behind config::TraceColours. A colour set through either
// name shows in both, and ResetSettings resets it although it is not part of the log.
inline config::TTraceColours& TraceColors = config::TraceColours;  // (the settings' colours)
inline int32_t& TraceCount = Log.TraceCount;
inline int32_t& SkipCount = Log.SkipCount;
inline int32_t& StopCount = Log.StopCount;
inline std::deque<TTraceEntry>& TraceList = Log.TraceList;
inline bool& EntriesAdded = Log.EntriesAdded;
inline bool& TraceScrs = Log.TraceScrs;
inline bool& TracDisp = Log.TracDisp;
inline bool& ClearOnReset = Log.ClearOnReset;
inline uint64_t& TraceListEpoch = Log.TraceListEpoch;
}  // namespace trace

namespace cpu {
inline TInstrTraceText& TraceText = Machine.TraceText;
inline std::string& DispStr = TraceText.DispStr;
inline TAddr& DispIPtr = TraceText.DispIPtr;
}  // namespace cpu

namespace icache {
inline TDecoded (&Decoded)[MaxCore] = Machine.Decoded;
}  // namespace icache

inline bool& ErrorFlag = Machine.ErrorFlag;

namespace chan {
inline TChannelRegistry& Registry = Machine.Registry;
// The bound MaxChan + 1 makes MaxChan itself a valid index. An element is an owning pointer and
// may be null, so a test has to know that the channel is set up before it goes through it.
inline std::unique_ptr<TChannel> (&Channels)[MaxChan + 1] = Registry.Channels;
inline uint8_t& LastChan = Registry.LastChan;
// The list owns its devices through unique_ptr, while RdrDev, LstDev and PunDev below are
// references to plain pointers. A TDevice* that a test copies out does not keep the device alive
// once its list entry is destroyed.
inline std::vector<std::unique_ptr<TDevice>>& DevicesList = Registry.DevicesList;
inline uint8_t& CurChanNum = Registry.CurChanNum;
inline bool& ChannelStop = Registry.ChannelStop;
inline bool& ChnCheck = Registry.ChnCheck;
inline TDevice*& RdrDev = Registry.RdrDev;
inline TDevice*& LstDev = Registry.LstDev;
inline TDevice*& PunDev = Registry.PunDev;
inline TMediaForms& MediaForms = Machine.MediaForms;
}  // namespace chan

namespace chan {
// The call inside has one argument more than this function, so it picks the program's SetupChnDev
// and does not call itself. The other forwarders that share a name with what they call depend on
// the same difference in arguments.
inline void SetupChnDev(uint8_t CC) { SetupChnDev(Machine, CC); }
inline void ResetChannels() { Registry.ResetChannels(); }
inline void DropChannels() { Registry.Clear(); }
inline TDevice* DefineDevice(uint16_t DA, TDevType DT) { return Registry.DefineDevice(DA, DT); }
inline void DeleteDevice(uint16_t DA) { Registry.DeleteDevice(DA); }
inline void DeleteTypeDevices(TDevType DT) { Registry.DeleteTypeDevices(DT); }
inline bool DeviceExists(uint16_t DA) { return Registry.DeviceExists(DA); }
inline bool DeviceExists(const TDevice* DV) { return Registry.DeviceExists(DV); }
inline TDevice* GetDeviceRef(int32_t DA, bool SE) { return Registry.GetDeviceRef(DA, SE); }
inline uint16_t GetDeviceAdr(const TDevice* DV, bool SE) { return Registry.GetDeviceAdr(DV, SE); }
inline TDevice* GetNextDevice(int32_t& DI, TDevType DT) { return Registry.GetNextDevice(DI, DT); }
}  // namespace chan

namespace trace {
inline void ResetTraceLog() { Log.Reset(); }
inline bool SaveFirstCheck() { return SaveFirstCheck(Machine.Folders, Log); }
inline TMsgResult AskToSaveTrace() { return AskToSaveTrace(Machine.Folders, Log); }
// This resets the settings' colours to their defaults in place and leaves the log alone;
// config::SetDefTraceColours does the same to the same object.
inline void SetDefTraceColours() { config::TraceColours = {}; }
inline uint32_t TraceColour(TTraceID TI, bool FB) { return TraceColour(config::TraceColours, TI, FB); }
inline void SetTraceColour(TTraceID TI, bool FB, uint32_t C) { SetTraceColour(config::TraceColours, TI, FB, C); }
// The log is the caller's, but the folders are those of the tests' machine. The log of another
// TMachine passed here is therefore saved under Machine.Folders and not under its own machine's
// folders.
inline void SaveTrace(TTraceLog& L, const std::string& FN) { SaveTrace(Machine.Folders, L, FN); }
inline std::string SaveTraceUnasked(TTraceLog& L) { return SaveTraceUnasked(Machine.Folders, L); }
inline void PBSaveClick(TTraceLog& L) { PBSaveClick(Machine.Folders, L); }
inline void PBClearClick(TTraceLog& L) { PBClearClick(Machine.Folders, L); }
inline bool PBLoadClick(TTraceLog& L) { return PBLoadClick(Machine.Folders, L); }
}  // namespace trace

namespace icache {
inline void Flush() { Flush(Machine); }
}  // namespace icache

namespace config {
// Settings, machine and window registry go along together, so a call can change all three. A test
// that compares one of them before and after should expect the others to have moved too.
inline void Initialize(const std::string& FileName = "", bool ReadOnly = false) {
  Initialize(Settings, Machine, Views.Forms, FileName, ReadOnly);
}
inline void SetDefaultConfig() { SetDefaultConfig(Settings, Machine, Views.Forms); }
inline void LoadConfigData() { LoadConfigData(Settings, Machine, Views.Forms); }
inline void SaveConfigData(bool ToDisk = true) { SaveConfigData(Settings, Machine, Views.Forms, ToDisk); }
// The form calls take the settings and the window registry but no machine, unlike LoadConfigData
// and SaveConfigData above.
inline void LoadFormData(bool KeepMissing = false) { LoadFormData(Settings, Views.Forms, KeepMissing); }
inline void SaveFormData(bool ToDisk = true) { SaveFormData(Settings, Views.Forms, ToDisk); }
inline void LoadTraceColours() { LoadTraceColours(Settings); }
inline void SaveTraceColours() { SaveTraceColours(Settings); }
inline void SetDefTraceColours() { TraceColours = {}; }
// Nothing but the settings object is reset: the machine and the views keep what an earlier
// LoadConfigData put into them.
inline void ResetSettings() { Settings = {}; }
inline std::string GetStartScript() { return GetStartScript(Settings, Machine.Folders); }
inline bool OpenFileDialog(TFileGroup FG, std::string& FN, bool SM) { return OpenFileDialog(Machine.Folders, FG, FN, SM); }
inline void PBOutputBrowseClick() { PBOutputBrowseClick(Machine.Folders); }
inline void PBScriptBrowseClick() { PBScriptBrowseClick(Settings, Machine.Folders); }
inline void PBRunScriptClick(editor::TTextEditor& E) { PBRunScriptClick(E, Settings, Machine.Folders); }
}  // namespace config

namespace paths {
inline TFolders& Folders = Machine.Folders;
inline std::string& OutputPath = Folders.Output;
inline std::vector<std::string>& SearchPaths = Folders.Search;
// FN is a reference that can be written to, so the check may change the caller's string. The two
// functions below take theirs as const and hand back a new string instead.
inline bool CheckSearchPath(std::string& FN) { return CheckSearchPath(Machine.Folders, FN); }
inline std::string CheckOutputPath(const std::string& FN) { return CheckOutputPath(Machine.Folders, FN); }
inline std::string OutputFilePath(const std::string& FN) { return OutputFilePath(Machine.Folders, FN); }
}  // namespace paths

namespace console {
inline TConsoleState& Console = Machine.Console;
inline uint8_t& DispChan = Console.DispChan;
inline bool (&SenseFlags)[7] = Console.SenseFlags;
inline uint8_t& TickCtr = Console.TickCtr;
inline std::string& StatusText = Console.StatusText;
inline std::string& CheckMesg = Console.CheckMesg;
inline bool& LoadKeysShown = Console.LoadKeysShown;
inline bool& RunKeysShown = Console.RunKeysShown;
inline bool& StartLamp = Console.StartLamp;
inline bool& RunLamp = Console.RunLamp;
inline int& RunDepth = Console.RunDepth;
}  // namespace console
// The tests' script thread, made for the machine and views it runs on by
// BuildMachine (a fresh one each time, as a session makes its own), and the
// script calls as the tests made them when the thread was the program's. The
// last thread is left to the end of the process, not ended while the host
// and hooks are destroyed.
namespace script {
// The unique_ptr itself lives on the heap and nothing deletes it, so no destructor runs for it at
// exit. As a plain inline variable it would end the thread among the other globals, in an order
// that is hard to control. It starts out empty.
inline std::unique_ptr<TOCLThread>& OCLThread = *new std::unique_ptr<TOCLThread>;
inline void DestroyScriptThread() {
  // The views are detached while the thread still exists; the other way round they could be left
  // pointing at a destroyed one. With no thread yet, reset() does nothing.
  DetachScriptThread(Views);
  OCLThread.reset();
}
// The slot is dereferenced unchecked, so BuildMachine or ResetScripting must have run before, and
// DestroyScriptThread not since.
inline void ResetAndRunScript(const std::string& SP, const TParmList& PL) { ResetAndRunScript(*OCLThread, SP, PL); }
// A fresh thread and script dialog for the tests' machine, as at program start.
inline void ResetScripting() {
  DestroyScriptThread();
  // The dialog state is cleared between the end of the old thread and the making of the new one,
  // as the thread is constructed with this same object. Assigning keeps its address, so
  // script::ScriptDialog stays bound.
  Views.ScriptDialog = {};
  OCLThread = std::make_unique<TOCLThread>(Machine, Views.Forms, Views.ScriptDialog);
  // Attaching comes last because it needs the finished thread.
  AttachScriptThread(Views, *OCLThread);
}
}  // namespace script

// Control messages and error panels as the tests sent and raised them before
// each went down a machine's line: down the tests' machine's.
namespace msg {
// The defaults let a test give just the code FC; the line is always that of the tests' machine.
inline std::string EMCMSG(uint16_t FC, int32_t P1 = 0, int32_t P2 = 0, const std::string& SS = "") {
  return EMCMSG(Machine.Control, FC, P1, P2, SS);
}
}  // namespace msg
inline void ShowErrorPanel(const std::string& ES, const std::string& EM) { ShowErrorPanel(Machine.Control, ES, EM); }

// M and V may be objects of the test's own, but the settings and the script thread slot are
// shared. Building a second machine therefore ends the first one's thread and resets
// config::Settings for both. The thread is made before the inner call, which takes it as a third
// argument and so is the program's BuildMachine, not this one.
inline void BuildMachine(TMachine& M, TViews& V) {
  config::Settings = {};  // a session's settings start fresh with its machine
  script::DestroyScriptThread();
  script::OCLThread = std::make_unique<script::TOCLThread>(M, V.Forms, V.ScriptDialog);
  BuildMachine(M, V, *script::OCLThread);
}

}  // namespace orvix
