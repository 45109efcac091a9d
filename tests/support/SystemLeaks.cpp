// LeakSanitizer's suppressions for the test programs and the fuzz targets (each links this
// file's object: tests/CMakeLists.txt, systemleaks): leaks of the system's libraries, which no
// change of ours can mend. Fontconfig 2.14 loses a string of its configuration parser for an
// include it follows when the user's folders are long (a HOME of about 90 characters or more:
// the test entry point's in a TMPDIR of 70), once, as Qt loads the fonts; its frames end the
// stack where the sanitizer unwinds fast, so only the library's name can match it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
