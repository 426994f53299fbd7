#pragma once

#include <sys/types.h>

namespace nb {

// The system calls through which a file is saved, one virtual function each, so that a
// test can make any one of them fail the way a disk does. The real calls are the default.
class SystemCalls {
public:
    virtual ~SystemCalls() = default;

    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void* data, size_t size);
    virtual int fsync(int fd);
    virtual int fchown(int fd, uid_t owner, gid_t group);
    virtual int fchmod(int fd, mode_t mode);
    virtual int linkat(int fromDir, const char* from, int toDir, const char* to, int flags);
    virtual int rename(const char* from, const char* to);
    virtual int close(int fd);

    // The calls in use: the real ones, unless a test put others in their place.
    static SystemCalls& current();
    // For tests: `calls` serve every save until replaced; nullptr brings the real ones back.
    static void replaceForTest(SystemCalls* calls);
};

} // namespace nb
