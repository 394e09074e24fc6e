/*
 * Holds the current hooks object, with an inert default so that callers never meet null.
 */
#include "base/Hooks.h"

namespace orvix {

namespace {
THooks NoHooks;
THooks* CurrentHooks = &NoHooks;
}  // namespace

THooks& Hooks() { return *CurrentHooks; }

THooks* SetHooks(THooks* H) {
  THooks* Old = CurrentHooks;
  CurrentHooks = H ? H : &NoHooks;
  return Old == &NoHooks ? nullptr : Old;
}

}  // namespace orvix
