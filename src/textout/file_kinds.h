#pragma once
// What stands under a name, and the ways of opening a file that take nothing
// of the wrong kind: a regular file for reading, a new file for writing.
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "textout/file_error.h"

// What stands under a name, in words for the user ("a folder", "a named pipe
// (FIFO)", "a socket", "a device", "a special file"), when it is none of a
// regular file, a link and nothing; "" for those.
std::string special_kind_at(const std::string& path);

// Throws NotRegularFile when `path` is not a regular file (or a link to one):
// a named pipe, a device, a folder, a socket, a link that leads to no file or
// a loop of links; FileError when it cannot be looked at otherwise (it does
// not exist, a folder on its way cannot be entered). Nothing is opened.
void check_regular_file(const std::string& path);

// In words for the user, what the mode of a file that is neither a regular
// file nor a link says it is.
std::string kind_of(mode_t mode);

// What fstat says of `fd`, opened on `path`, when it is a regular file;
// otherwise `fd` is closed and FileError (fstat failed) or NotRegularFile is
// thrown.
struct stat regular_descriptor(int fd, const std::string& path);

// A descriptor for reading `path`, a regular file, and what fstat says of it.
// The open does not wait (O_NONBLOCK: a named pipe without a writer would
// hold it up for ever); the descriptor is looked at again before anything is
// read (the file may have been replaced since), and the flag is cleared
// again for the reading.
int open_regular(const std::string& path, struct stat& st);

// A descriptor of a file created anew at `path` for writing: a regular file
// or a link standing there is removed first (the file a link leads to, or
// another name of a hard-linked file, keeps what it holds), and the file is
// created exclusively without following a link, so nothing but a new file
// of this program is ever written. Anything else under the name (a folder,
// a named pipe, a socket, a device) is refused, never removed or opened.
int create_anew(const std::string& path, const std::string& named);
