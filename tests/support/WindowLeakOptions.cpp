// Linked into the test programs that draw the game's forms in a window. The libraries that window
// loads and unloads again leave allocations LeakSanitizer can no longer attribute (their module is
// gone by the time it looks), so those programs run without leak checks; the same forms are
// leak-checked headless by their own tests.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
