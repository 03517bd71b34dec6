// Writes every sound of the game into a folder, or checks that a folder holds exactly what it would write.
//   soundgen --out assets/sounds
//   soundgen --check assets/sounds
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "Sounds.h"
#include "Wav.h"

namespace {

std::vector<uint8_t> ReadFile(const std::filesystem::path& path, bool& found) {
    std::ifstream in(path, std::ios::binary);
    found = static_cast<bool>(in);
    if (!found) return {};
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Synthesises the game's sounds as 16-bit mono WAV files."};
    std::string out;
    std::string check;
    app.add_option("--out", out, "Folder to write the WAV files into");
    app.add_option("--check", check, "Folder whose WAV files must equal the generated ones byte for byte");
    CLI11_PARSE(app, argc, argv);
    if (out.empty() == check.empty()) {
        std::fprintf(stderr, "soundgen: give exactly one of --out or --check\n");
        return 2;
    }
    if (!out.empty()) std::filesystem::create_directories(out);
    int mismatches = 0;
    for (const auto& sound : soundgen::AllSounds()) {
        const std::vector<uint8_t> bytes = soundgen::EncodeWav(sound.make());
        const std::string file = sound.name + ".wav";
        if (!out.empty()) {
            if (!WriteFile(std::filesystem::path(out) / file, bytes)) {
                std::fprintf(stderr, "soundgen: cannot write %s\n", file.c_str());
                return 1;
            }
            std::printf("soundgen: %s (%zu bytes)\n", file.c_str(), bytes.size());
            continue;
        }
        bool found = false;
        const std::vector<uint8_t> committed = ReadFile(std::filesystem::path(check) / file, found);
        if (!found) {
            std::printf("soundgen: %s is missing from %s\n", file.c_str(), check.c_str());
            ++mismatches;
        } else if (committed != bytes) {
            std::printf("soundgen: %s differs from what the generator makes (%zu bytes against %zu)\n",
                        file.c_str(), committed.size(), bytes.size());
            ++mismatches;
        }
    }
    if (!check.empty()) {
        if (mismatches) {
            std::printf("soundgen: %d file(s) out of date; run soundgen --out %s\n", mismatches,
                        check.c_str());
            return 1;
        }
        std::printf("soundgen: all %zu sounds match\n", soundgen::AllSounds().size());
    }
    return 0;
}
