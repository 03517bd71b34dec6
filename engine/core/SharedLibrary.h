#pragma once

#include <string>

namespace engine {

// A system library opened when first needed instead of linked, so a process that never uses it never maps it.
class SharedLibrary {
public:
    // The library by its file name, or null with the loader's reason in `error`.
    static void* open(const char* file, std::string& error);
    static void close(void* library);
    static void* symbol(void* library, const char* name);

    // The named function into `into`; false when the library lacks it.
    template <typename F>
    static bool resolve(void* library, const char* name, F& into) {
        into = reinterpret_cast<F>(symbol(library, name));
        return into != nullptr;
    }
};

}  // namespace engine
