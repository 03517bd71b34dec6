#if defined(__SANITIZE_ADDRESS__)
// The GL driver behind the app's pictures is unloaded when the last window closes, so what it keeps can be
// neither traced nor suppressed by name: as the renderer's own tests, this binary checks memory errors but
// not leaks.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
#endif
