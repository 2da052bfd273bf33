#pragma once
// Writes a file so that it is either its old self or the new text, never half written: the text
// goes to a temporary file beside it, is made durable, then takes the file's name.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

class AtomicFile {
  public:
    // Throws std::runtime_error naming the file; the file is then unchanged.
    static void Write(const std::filesystem::path& file, const std::string& text);
    // The temporary name Write uses for `file` (left only by a crash in the middle).
    static std::filesystem::path TemporaryOf(const std::filesystem::path& file);
};

}  // namespace engine
