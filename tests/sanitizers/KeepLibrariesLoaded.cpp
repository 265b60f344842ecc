// Preloaded into the sanitizer test runs: libraries stay loaded until the process ends.
//
// The GL driver and the modules SDL and D-Bus load are unloaded again before the leak
// check runs at exit; the check then finds their memory with no module to name it by
// ("<unknown module>") and can neither suppress it nor tell it from ours. Kept loaded,
// their memory stays reachable from their own data and is not reported.
extern "C" int dlclose(void*) { return 0; }
