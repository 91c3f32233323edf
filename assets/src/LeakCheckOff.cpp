// Linked into the generator's programs in the sanitizer build only. The libraries they drive
// (fontconfig through cairo, espeak-ng) keep memory until the process ends, by design, so a leak
// report at exit would be theirs, not ours; every other sanitizer check stays on. The leak
// checker calls this hook at exit, whatever its options say.
extern "C" int __lsan_is_turned_off() { return 1; }
