#pragma once

#include "platform/system_calls.h"

#include <cerrno>
#include <fcntl.h>

namespace nb::test {

// While this lives, every save runs through it: the chosen system call fails with `error`
// the first time it is made (later ones, and the other calls, are the real ones). Without
// anonymous files, saves take the path of file systems that have none.
class FailingCalls : public SystemCalls {
public:
    enum class Call { None, Open, Write, Fsync, Fchown, Fchmod, Link, Rename, Close };

    explicit FailingCalls(Call failing, int error = EIO, bool anonymousFiles = true)
        : m_failing(failing), m_error(error), m_anonymousFiles(anonymousFiles)
    {
        SystemCalls::replaceForTest(this);
    }
    ~FailingCalls() override { SystemCalls::replaceForTest(nullptr); }
    FailingCalls(const FailingCalls&) = delete;
    FailingCalls& operator=(const FailingCalls&) = delete;

    // Whether the chosen call was made (and failed).
    bool struck() const { return m_struck; }

    int open(const char* path, int flags, mode_t mode) override
    {
        if ((flags & O_TMPFILE) == O_TMPFILE && !m_anonymousFiles) {
            errno = EOPNOTSUPP;
            return -1;
        }
        return strike(Call::Open) ? -1 : SystemCalls::open(path, flags, mode);
    }
    ssize_t write(int fd, const void* data, size_t size) override
    {
        return strike(Call::Write) ? -1 : SystemCalls::write(fd, data, size);
    }
    int fsync(int fd) override { return strike(Call::Fsync) ? -1 : SystemCalls::fsync(fd); }
    int fchown(int fd, uid_t owner, gid_t group) override
    {
        return strike(Call::Fchown) ? -1 : SystemCalls::fchown(fd, owner, group);
    }
    int fchmod(int fd, mode_t mode) override { return strike(Call::Fchmod) ? -1 : SystemCalls::fchmod(fd, mode); }
    int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) override
    {
        return strike(Call::Link) ? -1 : SystemCalls::linkat(fromDir, from, toDir, to, flags);
    }
    int rename(const char* from, const char* to) override
    {
        return strike(Call::Rename) ? -1 : SystemCalls::rename(from, to);
    }
    int close(int fd) override
    {
        // The descriptor is closed all the same, as the system does when close fails.
        if (strike(Call::Close)) {
            SystemCalls::close(fd);
            errno = m_error;
            return -1;
        }
        return SystemCalls::close(fd);
    }

private:
    bool strike(Call call)
    {
        if (call != m_failing || m_struck)
            return false;
        m_struck = true;
        errno = m_error;
        return true;
    }

    Call m_failing;
    int m_error;
    bool m_anonymousFiles;
    bool m_struck = false;
};

} // namespace nb::test
