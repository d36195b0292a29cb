#pragma once
// Number boxes written by script rather than through the engine's generic
// property path.
//
// A bound member with number out boxes (float&, int& ...) is seen by scripts
// as a small script function around the entry's own function: it arms a
// hand-over word in a shared Float64Array, calls the entry with the very same
// receiver and arguments, and, when the call wrote boxes, copies each value
// from the array into box[0] with an ordinary element store. The entry
// takes the word back as it starts (so the calls it makes in turn are not
// armed), writes its number outs into the array, and marks which script
// arguments they belong to. A call of the entry's own function that was not
// armed writes its boxes itself, as every entry without a wrapper does.
//
// The boxes see exactly what the direct writes gave them: each is written
// once, after the call, in argument order, with a sloppy-mode store (a box
// that is not writable stays as it is; a setter or proxy trap runs). The
// values are copied out of the array before the first box is written, so a
// setter that calls another bound member cannot change them.
#include <cstdint>

#include <v8.h>

#include "script/binding/binding_table.h"

namespace binding {

// Slot 0 of the shared array: armed by the wrapper before the call, then the
// bits of the script arguments whose value the call left in slot 1 + i.
inline constexpr double kNumberOutsArmed = -1;
// Number boxes at script arguments 0 .. kNumberBoxSlots - 1 can go through
// the array; a form with one further on writes its boxes itself.
inline constexpr int kNumberBoxSlots = 16;

// The script name of the wrappers' code; error traces leave its frames out.
inline constexpr const char* kOutWrapperScript = "host:number-boxes";

// The wrapper of `native` (entry's function) for the script arguments in
// `boxes`, with the entry's name and length.
v8::Local<v8::Function> MakeOutWrapper(v8::Local<v8::Context> context, const BindingTable& table, const Entry& entry,
                                       uint32_t boxes, v8::Local<v8::Function> native,
                                       v8::Local<v8::Float64Array> outs);

}  // namespace binding
