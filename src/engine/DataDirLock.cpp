#include "engine/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/Log.h"

namespace engine {

namespace {

// "process 1234 (tessa)", from the pid the holder wrote and the system's name for it.
std::string Holder(int fd) {
    char buf[32] = {};
    const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
    const long pid = n > 0 ? std::strtol(buf, nullptr, 10) : 0;
    if (pid <= 0)
        return "another process";
    std::string name;
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::getline(comm, name);
    return "process " + std::to_string(pid) + (name.empty() ? "" : " (" + name + ")");
}

}  // namespace

DataDirLock::~DataDirLock() {
    Release();
}

bool DataDirLock::Take(const std::filesystem::path& dataDir) {
    Release();
    _error.clear();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const std::filesystem::path file = dataDir / FileName;
    // Close-on-exec: a child the game starts (the browser) must not inherit, and so keep, the lock.
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Write(LogLevel::Warning, "cannot lock the data folder " + dataDir.string() + " (" +
                                          file.string() + ": " + std::strerror(errno) + ")");
        return true;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        _error = "the data folder " + dataDir.string() + " is in use by " + Holder(fd) +
                 " (its lock: " + file.string() +
                 "); close that game first, or give another "
                 "--data-dir";
        close(fd);
        return false;
    }
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) < 0)
        Log::Write(LogLevel::Warning, "cannot write the process id into " + file.string());
    _fd = fd;
    return true;
}

void DataDirLock::Release() {
    if (_fd < 0)
        return;
    close(_fd);  // releases the flock; the file stays, it is reused by the next holder
    _fd = -1;
}

}  // namespace engine
