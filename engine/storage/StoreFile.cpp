/*
 * Reads a store file whole or not at all, and replaces one through a temporary beside it. The
 * order carries the guarantee: the data is synced, closed and read back through ReadStoreFile,
 * then the caller's hook runs, and only then does the rename make the text visible under its real
 * name. A failure before the rename removes the temporary and leaves `file` untouched.
 */
#include "engine/storage/StoreFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace hb {
namespace {
// write may take only part of the data: of 1000 bytes it may accept 600, and the loop goes on with
// the other 400. On failure errno is left for the caller.
bool WriteAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A rename changes the folder, not the file, so it survives a power loss for certain only once the
// folder itself is synced.
bool FsyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Process id plus a per-run counter, such as store.json.tmp-412-0 and then -1. Staying in the same
// folder keeps the rename within one file system, which it needs to be atomic.
std::filesystem::path UniqueTemporary(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = file;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    return temp;
}
}  // namespace

StoreFileRead ReadStoreFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    StoreFileRead r;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return r;
        r.status = StoreFileRead::Status::Unreadable;
        r.problem = std::string("it cannot be opened: ") + std::strerror(errno);
        return r;
    }
    // Assume failure from here on; only reaching the end of the file below turns this into Read,
    // so a partial text is never handed out.
    r.status = StoreFileRead::Status::Unreadable;
    struct stat st {};
    // Examining the open descriptor rather than the path ensures that the file checked is the file
    // read.
    if (::fstat(fd, &st) != 0) {
        r.problem = std::string("it cannot be examined: ") + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        r.problem = "it is not a regular file";
    } else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        r.problem = "it is " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
                    " a store may have";
    } else {
        std::string text;
        char buf[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                r.problem = std::string("reading it failed: ") + std::strerror(errno);
                break;
            }
            if (n == 0) {
                r.status = StoreFileRead::Status::Read;
                r.text = std::move(text);
                break;
            }
            text.append(buf, static_cast<std::size_t>(n));
            // The size was checked before reading, but the file can grow meanwhile. Exactly
            // maxBytes is still accepted.
            if (text.size() > maxBytes) {
                r.problem = "it grew beyond the " + std::to_string(maxBytes) + " bytes a store may have";
                break;
            }
        }
    }
    ::close(fd);
    return r;
}

bool WriteStoreFile(const std::filesystem::path& file, const std::string& text, std::string& error,
                    bool (*beforeRename)(void* context, std::string& error), void* context) {
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    const std::filesystem::path temp = UniqueTemporary(file);
    auto fail = [&](const char* step, int code) {
        error = std::string(step) + " failed: " + std::strerror(code);
        ::unlink(temp.c_str());
        return false;
    };
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail("creating the temporary file", errno);
    if (!WriteAll(fd, text)) {
        // Saved first, because close may overwrite errno.
        const int code = errno;
        ::close(fd);
        return fail("writing", code);
    }
    if (::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        return fail("fsync", code);
    }
    // Some file systems report a failed write only at close.
    if (::close(fd) != 0) return fail("closing", errno);
    // What reached the disk is what we meant to write, or the old file stays.
    const StoreFileRead back = ReadStoreFile(temp, text.size());
    if (back.status != StoreFileRead::Status::Read || back.text != text) {
        error = "the written file did not read back" + (back.problem.empty() ? std::string() : ": " + back.problem);
        ::unlink(temp.c_str());
        return false;
    }
    if (beforeRename && !beforeRename(context, error)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) return fail("renaming", errno);
    // The rename has already happened: on failure `file` holds the new text, though it may not
    // outlast a power loss.
    if (!FsyncFolder(folder)) {
        error = std::string("fsync of the folder failed: ") + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace hb
