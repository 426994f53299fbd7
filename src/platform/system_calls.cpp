/*
 * Passes each call to the system function of the same name and returns its result unchanged.
 * Callers get the object to use from current(): the built-in one, or a replacement set for a test.
 */
#include "platform/system_calls.h"

#include <atomic>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nb {

namespace {

std::atomic<SystemCalls*> s_replacement{nullptr};

} // namespace

int SystemCalls::open(const char* path, int flags, mode_t mode)
{
    // Without the leading :: the name would find this member, which would call itself without end.
    return ::open(path, flags, mode);
}

ssize_t SystemCalls::write(int fd, const void* data, size_t size)
{
    return ::write(fd, data, size);
}

int SystemCalls::fsync(int fd)
{
    return ::fsync(fd);
}

int SystemCalls::fchown(int fd, uid_t owner, gid_t group)
{
    return ::fchown(fd, owner, group);
}

int SystemCalls::fchmod(int fd, mode_t mode)
{
    return ::fchmod(fd, mode);
}

int SystemCalls::linkat(int fromDir, const char* from, int toDir, const char* to, int flags)
{
    return ::linkat(fromDir, from, toDir, to, flags);
}

int SystemCalls::rename(const char* from, const char* to)
{
    return ::rename(from, to);
}

int SystemCalls::close(int fd)
{
    return ::close(fd);
}

SystemCalls& SystemCalls::current()
{
    static SystemCalls real;
    // Loaded once, so the check and the dereference use the same pointer.
    SystemCalls* replacement = s_replacement.load();
    return replacement ? *replacement : real;
}

void SystemCalls::replaceForTest(SystemCalls* calls)
{
    // The pointer is not owned; its object must outlive its use here.
    s_replacement.store(calls);
}

} // namespace nb
