/*
 * Joins several file failures into one error, and words a failure for a message box.
 */
#include "textout/file_error.h"

#include <cerrno>
#include <cstring>

FileError FileError::several(const std::vector<FileError>& failures) {
    std::string message;
    for (const FileError& e : failures) message += (message.empty() ? "" : "\n") + std::string(e.what());
    return FileError(failures.front().path(), failures.front().step(), message);
}

std::string file_failure_text(const std::string& lead, const std::string& path, const std::string& why) {
    // A cause worded as the system words ENOSPC becomes the plainer full-disk phrase.
    const std::string said = why == std::strerror(ENOSPC) ? "the disk is full" : why;
    return lead + "\n" + path + "\n(" + said + ").";
}
