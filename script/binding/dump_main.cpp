// Prints every bound type's entries: type, entry, kind, arity (tab-separated).
#include <iostream>

#include "script/binding/registry.h"

int main() {
  std::cout << binding::DumpTables();
  return 0;
}
