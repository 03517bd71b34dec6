/*
 * Wraps the system loader so that a failed open comes back with readable text and a null handle
 * passes through the other calls without reaching it.
 */
#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

void* SharedLibrary::open(const char* file, std::string& error) {
    void* library = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror may give null, which a std::string cannot take.
        const char* reason = ::dlerror();
        error = reason ? reason : "the library could not be opened";
    }
    return library;
}

void SharedLibrary::close(void* library) {
    if (library) ::dlclose(library);
}

void* SharedLibrary::symbol(void* library, const char* name) {
    return library ? ::dlsym(library, name) : nullptr;
}

}  // namespace engine
