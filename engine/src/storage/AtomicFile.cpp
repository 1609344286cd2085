/*
 * Replaces a file in one step: the bytes go to a temporary file in the same folder, are synced,
 * and are then renamed over the target, so a reader finds either the old content or the new. A
 * failure before the rename has succeeded leaves the target as it was. Reading is the plain
 * counterpart, with a limit on size. Both give the reason for a failure through an optional
 * string.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

bool fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

std::string systemError(const std::string& what, const std::filesystem::path& file) {
    return what + " " + file.string() + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // A signal interrupted the call before anything was written, so the same bytes are tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // write() may take fewer bytes than asked; the loop goes on with the rest.
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

// The rename is only lasting once the folder entry itself is on disk.
void syncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path folder = file.parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) return fail(error, "cannot make the folder " + folder.string() + ": " + ec.message());

    // The process id and the counter keep concurrent writers on separate names, and O_EXCL refuses
    // one that exists already. It must be in the target's folder because rename() cannot cross
    // file systems.
    std::filesystem::path temp = folder / ("." + file.filename().string() + ".tmp-" +
                                           std::to_string(::getpid()) + "-" + std::to_string(counter++));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail(error, systemError("cannot create", temp));
    // Synced before the rename; otherwise a crash could leave the final name pointing at content
    // that never reached the disk.
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Taken before close(), which may change errno.
    std::string why = written ? std::string() : systemError("cannot write", temp);
    if (::close(fd) != 0 && written) why = systemError("cannot write", temp), written = false;
    if (!written) {
        std::filesystem::remove(temp, ec);
        return fail(error, why);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        why = systemError("cannot replace", file);
        std::filesystem::remove(temp, ec);
        return fail(error, why);
    }
    syncFolder(folder);
    return true;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::size_t maxBytes,
                                         std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        fail(error, systemError("cannot open", file));
        return std::nullopt;
    }
    std::string bytes;
    char buffer[16384];
    // The last read usually comes up short and fails, yet its bytes count: a 20000-byte file gives
    // 16384, then 3616 through gcount().
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, std::size_t(in.gcount()));
        // Checked after each chunk, so an oversized file is given up at most one buffer past the
        // limit.
        if (bytes.size() > maxBytes) {
            fail(error, file.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
            return std::nullopt;
        }
    }
    if (in.bad()) {
        fail(error, "cannot read " + file.string());
        return std::nullopt;
    }
    return bytes;
}

} // namespace engine
