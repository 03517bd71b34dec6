// libFuzzer target for the remote configuration document reader: whatever the server sends, the reader
// answers values or a reason, never crashes, and what it accepts survives being kept and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/services/RemoteDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    std::vector<std::string> skipped;
    const auto values = hideaway::RemoteDocument::Read(text, problem, &skipped);
    if (values.has_value() != problem.empty()) std::abort();  // values, or else a reason
    if (!values) return 0;

    std::string again;
    const auto reread = hideaway::RemoteDocument::Read(hideaway::RemoteDocument::Write(*values), again);
    if (!reread || reread->size() != values->size()) std::abort();
    for (const auto& [key, value] : *values) {
        bool found = false;
        for (const auto& [k, v] : *reread) found = found || (k == key && v == value);
        if (!found) std::abort();
    }
    return 0;
}
