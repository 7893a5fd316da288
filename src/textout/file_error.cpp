#include "textout/file_error.h"

FileError FileError::several(const std::vector<FileError>& failures) {
    std::string message;
    for (const FileError& e : failures) message += (message.empty() ? "" : "\n") + std::string(e.what());
    return FileError(failures.front().path(), failures.front().step(), message);
}
