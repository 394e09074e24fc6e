// INTERIM (not committed): device commands until the channel code lands.
#include "scripting/OScripter.h"
namespace orvix::script {
// Needs no return value because ScriptError always throws. The commands below fail the same way,
// before reading any operand.
int32_t TScripter::GetDeviceAddr(const std::string&) { ScriptError("no devices yet"); }
void TScripter::ExLoad(TTokTyp) { ScriptError("no devices yet"); }
void TScripter::ExRewind() { ScriptError("no devices yet"); }
void TScripter::ExReader() { ScriptError("no devices yet"); }
void TScripter::ExPrinter() { ScriptError("no devices yet"); }
void TScripter::ExSave() { ScriptError("no devices yet"); }
void TScripter::SetTapeProtect() { ScriptError("no devices yet"); }
void TScripter::ExZap() { ScriptError("no devices yet"); }
// Both TEXTLOAD parts can be empty here, since ExTextLoad raises its error without calling them.
void TScripter::TextLoadCollect() {}
void TScripter::TextLoadFinish() {}
void TScripter::ExTextLoad() { ScriptError("no devices yet"); }
void TScripter::ExDebug() { ScriptError("no devices yet"); }
}
