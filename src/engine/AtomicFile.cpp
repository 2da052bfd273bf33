/*
 * Replaces a file through POSIX calls: the text is written and synced under the temporary name,
 * renamed over the target, and then the folder is synced. A failure up to the rename removes the
 * temporary and throws.
 */
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

bool WriteAll(int fd, const std::string& text) {
    // write may take fewer bytes than asked: if 4 of 10 go out, the next call starts at offset 4
    // with 6 left.
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The rename is durable once the folder's entry is.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

std::filesystem::path AtomicFile::TemporaryOf(const std::filesystem::path& file) {
    // Appended, not swapped for the extension: "a.json" gives "a.json.tmp" in the same folder, so
    // the rename stays within one file system.
    return file.string() + ".tmp";
}

void AtomicFile::Write(const std::filesystem::path& file, const std::string& text) {
    const std::filesystem::path temporary = TemporaryOf(file);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Kept before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    std::error_code ec;
    if (written)
        std::filesystem::rename(temporary, file, ec);
    if (!written || ec) {
        std::filesystem::remove(temporary, ec);
        throw std::runtime_error("cannot write " + file.string() + ": " +
                                 std::strerror(written ? EIO : error));
    }
    SyncFolder(file.parent_path().empty() ? "." : file.parent_path());
}

}  // namespace engine
