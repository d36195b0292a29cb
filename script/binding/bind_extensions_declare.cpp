// Declares the extension libraries' tables when the program starts. The
// library's users link this file through its anchor symbol (see
// CMakeLists.txt): nothing else refers to it.
#include "script/binding/bind_extensions_support.h"
#include "script/binding/registry.h"

extern "C" {
extern const int tavrin_binding_extension_tables;
const int tavrin_binding_extension_tables = 1;
}

namespace binding::extlib {
namespace {

const bool kDeclared = [] {
  Registry::Add(QuorvObjectExtendsTable());
  Registry::Add(TransformExtensionOriginTable());
  Registry::Add(QuorvObjectExtendsExTable());
  Registry::Add(QuorvExtentionTable());
  return true;
}();

}  // namespace
}  // namespace binding::extlib
