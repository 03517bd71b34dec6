/*
 * Guards the reading of outside data in two separate steps: one loads a file within a byte limit,
 * the other scans JSON text for size and nesting before a parser sees it. Both report a failure as
 * a phrase without the file's name, such as "is not a regular file", for the caller to complete.
 */
#include "engine/core/DataFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/core/Debug.h"

namespace engine {

std::optional<std::string> DataFile::read(const std::filesystem::path& file, std::string& problem,
                                          std::size_t maxBytes) {
    std::error_code ec;
    // The error_code overloads report failures through ec instead of throwing. A directory leaves
    // ec clear and gets the second message.
    if (!std::filesystem::is_regular_file(file, ec)) {
        problem = ec ? str("cannot be read (", ec.message(), ")") : std::string("is not a regular file");
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size > maxBytes) {
        problem = str("is ", size, " bytes, more than the limit of ", maxBytes);
        return std::nullopt;
    }
    // Opening a stream need not set errno, so a stale value is cleared first and EIO stands in if
    // none appears.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = str("cannot be read (", std::strerror(errno != 0 ? errno : EIO), ")");
        return std::nullopt;
    }
    // The file may grow between the size check and the read: never take more than the limit.
    std::string text(ec ? std::size_t{0} : static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    char chunk[4096];
    // Picks up what lies beyond the measured size, or the whole file if its size was unknown. It
    // stops at the end of the file or once past the limit, so at most one chunk of 4096 bytes is
    // read in excess.
    while (in && text.size() <= maxBytes) {
        in.read(chunk, sizeof chunk);
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    if (text.size() > maxBytes) {
        problem = str("is more than the limit of ", maxBytes, " bytes");
        return std::nullopt;
    }
    if (in.bad()) {
        problem = "cannot be read (input error)";
        return std::nullopt;
    }
    return text;
}

std::string DataFile::jsonLimitProblem(std::string_view text, std::size_t maxBytes, int maxDepth) {
    if (text.size() > maxBytes) return str("is ", text.size(), " bytes, more than the limit of ", maxBytes);
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so in "a\"[" the escaped quote does not
            // end the string and the bracket is not counted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > maxDepth) return str("is nested more than ", maxDepth, " levels deep");
                break;
            case ']':
            case '}':
                --depth;
                break;
            default:
                break;
        }
    }
    return {};
}

}  // namespace engine
