// The page never shows a C++ type name to anyone, yet the runtime's default
// terminate handler demangles the name of an escaped exception, which links a
// whole demangler (about 40 KB of wasm). This stand-in says "cannot demangle",
// so the handler prints the name as it is and the demangler stays out.
#include <cstddef>

extern "C" char* __cxa_demangle(const char*, char*, std::size_t*, int* status) {
  if (status) *status = -2;  // "not a valid mangled name": the caller keeps the raw one
  return nullptr;
}
