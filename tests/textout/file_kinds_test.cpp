// A descriptor opened for reading (a data file, a lock file) is looked at
// before a byte is read: what is not a regular file is refused by name, and
// its descriptor is closed, so that no refusal leaves one open.
#include "textout/file_kinds.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "support/silent_pipe.h"
#include "support/temp_dir.h"

namespace {

bool is_open(int fd) {
    return ::fcntl(fd, F_GETFD) != -1 || errno != EBADF;
}

TEST(RegularDescriptor, ARefusedDescriptorIsClosedARegularFileKeepsIt) {
    TempDir dir;
    const SilentPipe pipe(dir.file("pipe.txt"));
    const std::string folder = dir.file("folder.txt");
    std::filesystem::create_directory(folder);
    const std::string file = dir.file("data.txt");
    write_bytes(file, "1,2\r\n");
    const struct {
        std::string path;
        const char* kind;  // "" for the regular file
    } cases[] = {
        {pipe.path(), "a named pipe (FIFO)"}, {"/dev/null", "a device"}, {folder, "a folder"}, {file, ""}};
    for (const auto& c : cases) {
        const int fd = ::open(c.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(fd, 0) << c.path;
        if (*c.kind == '\0') {
            EXPECT_EQ(regular_descriptor(fd, c.path).st_size, 5);
            EXPECT_TRUE(is_open(fd)) << "the descriptor of a regular file is the caller's";
            ::close(fd);
            continue;
        }
        try {
            regular_descriptor(fd, c.path);
            ADD_FAILURE() << c.path << ": taken";
        } catch (const NotRegularFile& e) {
            EXPECT_EQ(e.path(), c.path);
            EXPECT_EQ(std::string(e.what()), NotRegularFile(c.path, c.kind).what());
        }
        EXPECT_FALSE(is_open(fd)) << c.path;
        if (is_open(fd)) ::close(fd);
    }
}

}  // namespace
