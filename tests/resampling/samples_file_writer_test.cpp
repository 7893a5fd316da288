// The samples file written beside the replicates: blocks of records put in
// any order, by any number of threads, reach the file in replicate order; a
// write that fails is reported when the file is finished, and stops no
// thread.
#include "resampling/samples_file_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace {

// The text of replicates first..last: one line each, long enough that the
// waiting text fills up on a few thousand blocks.
std::string block_text(std::string room, int first, int last) {
    for (int b = first; b <= last; ++b)
        room += "record " + std::to_string(b) + std::string(200, '.') + "\r\n";
    return room;
}

struct Block {
    int first, last;
};

std::vector<Block> blocks_of(int replicates, int size) {
    std::vector<Block> blocks;
    for (int first = 1; first <= replicates; first += size)
        blocks.push_back({first, std::min(replicates, first + size - 1)});
    return blocks;
}

}  // namespace

TEST(SamplesFileWriter, BlocksReachTheFileInReplicateOrder) {
    const int B = 9000;
    const std::vector<Block> in_order = blocks_of(B, 32);
    std::vector<Block> reversed(in_order.rbegin(), in_order.rend());
    std::vector<Block> shuffled = in_order;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(5));
    const std::string expected = block_text("", 1, B);
    struct Case {
        const char* name;
        const std::vector<Block>& blocks;
        int threads;  // each puts every threads-th block of the list
    };
    const Case cases[] = {
        {"in order, one thread", in_order, 1},
        {"last block first, one thread", reversed, 1},
        {"shuffled, eight threads", shuffled, 8},
        {"in order, thirteen threads", in_order, 13},
    };
    for (const Case& c : cases) {
        TempDir dir;
        {
            SamplesFileWriter writer(dir.file("samples.txt"), nullptr);
            std::vector<std::thread> threads;
            for (int t = 0; t < c.threads; ++t)
                threads.emplace_back([&, t] {
                    for (std::size_t k = static_cast<std::size_t>(t); k < c.blocks.size();
                         k += static_cast<std::size_t>(c.threads)) {
                        const Block& block = c.blocks[k];
                        writer.put(block.first, block.last,
                                   block_text(writer.buffer(), block.first, block.last));
                    }
                });
            for (std::thread& t : threads) t.join();
            writer.finish(B);
            EXPECT_FALSE(writer.failed()) << c.name;
        }
        EXPECT_TRUE(read_bytes(dir.file("samples.txt")) == expected) << c.name;
    }
}

// A file that cannot be written: the fault comes out of finish() (and
// throw_if_failed) naming the file, and putting more blocks does not wait.
TEST(SamplesFileWriter, AFailedWriteIsThrownByFinish) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no device that is always full";
    TempDir dir;
    const std::string path = dir.file("full.txt");
    SamplesFileWriter writer(std::fopen("/dev/full", "wb"), path);
    // More text than may wait: once the first write has failed, no block
    // waits for the file any more.
    for (const Block& block : blocks_of(60000, 32))
        writer.put(block.first, block.last, block_text("", block.first, block.last));
    try {
        writer.finish(60000);
        ADD_FAILURE() << "no fault";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), "cannot write to " + path + ": No space left on device");
    }
    EXPECT_TRUE(writer.failed());
    EXPECT_THROW(writer.throw_if_failed(), FileError);
    writer.put(60001, 60001, "after the fault\r\n");
}

// The writer owns its file: finish() gives it its name, complete; a writer
// that ends without finish() (a run that failed elsewhere) drops what it
// wrote, and the earlier file of the name stays whole, with no temporary
// file left.
TEST(SamplesFileWriter, TheFileTakesItsNameOnlyFromFinish) {
    for (const bool finished : {true, false}) {
        SCOPED_TRACE(finished ? "finished" : "given up");
        TempDir dir;
        const std::string path = dir.file("samples.txt");
        write_bytes(path, "earlier run\r\n");
        {
            SamplesFileWriter writer(path, nullptr);
            writer.put(1, 2, block_text(writer.buffer(), 1, 2));
            if (finished) writer.finish(2);
        }
        EXPECT_EQ(read_bytes(path), finished ? block_text("", 1, 2) : "earlier run\r\n");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    }
}

// The writer's table takes the command's plan, as the command's own table
// does: a path the plan does not write is refused before anything is made.
TEST(SamplesFileWriter, APathOutsideTheCommandsPlanIsRefused) {
    TempDir dir;
    const auto plan = std::make_shared<const std::vector<std::string>>(1, dir.file("other.txt"));
    EXPECT_THROW(SamplesFileWriter(dir.file("samples.txt"), plan), std::logic_error);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}
