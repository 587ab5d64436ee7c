#pragma once

#include <string>

#include <fcntl.h>
#include <sys/stat.h>

// The few file calls whose form differs between POSIX and Windows, each taking a UTF-8 path.
// Descriptors are the C runtime's; failures leave errno set as the POSIX calls do.

#ifdef _WIN32
using SystemFileStatus = struct _stat64;
// Bytes as they are (Windows reads and writes descriptors as text unless told otherwise,
// turning "\r\n" into "\n" and stopping at Ctrl+Z), and never inherited by a child process.
inline constexpr int kOpenBinaryPrivate = O_BINARY | O_NOINHERIT;
inline constexpr int kOpenNonBlocking = 0;  // no FIFOs to block on
#else
using SystemFileStatus = struct stat;
inline constexpr int kOpenBinaryPrivate = O_CLOEXEC;
inline constexpr int kOpenNonBlocking = O_NONBLOCK | O_NOCTTY;
#endif

int OpenFileUtf8(const std::string& path, int flags, int mode = 0);
int StatFileUtf8(const std::string& path, SystemFileStatus& status);
int StatDescriptor(int fd, SystemFileStatus& status);
bool IsRegularStatus(const SystemFileStatus& status);
long long ReadDescriptor(int fd, void* buffer, unsigned size);
long long WriteDescriptor(int fd, const void* buffer, unsigned size);
// Flushes the file's data to the disk; 0 or -1.
int SyncDescriptor(int fd);
int CloseDescriptor(int fd);
// Puts from in the place of to, replacing a file that is there, in one step; 0, or the errno
// code of the failure.
int ReplaceFileUtf8(const std::string& from, const std::string& to);
int RemoveFileUtf8(const std::string& path);
