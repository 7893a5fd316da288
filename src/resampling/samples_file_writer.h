#pragma once
// The samples file of a random-mode bootstrap ("_11_Boot_samples.txt", one
// record per replicate in b order) written while the run goes on.
//
// The replicates' threads format the records of the blocks of replicates
// they compute, each into a text taken from here (buffer(), which hands back
// the room of a block already written), and put each block's text with its
// replicate numbers. A thread of its own writes the blocks to the file
// strictly in replicate order as they arrive, during the replicates and after
// them, so the bytes do not depend on the thread count or the order in which
// blocks finish. At most about 8 MB of text waits: a thread putting a block
// that is not the next one to be written waits while more is waiting.
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "textout/file_table.h"

class SamplesFileWriter {
   public:
    // Writes to `file`, which stays open (its owner closes it after
    // finish()), starting with the block of replicate 1.
    explicit SamplesFileWriter(OutputFile& file);
    // Stops the writing thread; blocks it has not written stay unwritten.
    ~SamplesFileWriter();
    SamplesFileWriter(const SamplesFileWriter&) = delete;
    SamplesFileWriter& operator=(const SamplesFileWriter&) = delete;

    // An empty text for the next block, with the room of one written before.
    std::string buffer();
    // The records of replicates first..last. Blocks may come in any order;
    // each replicate in exactly one block. After a write has failed the text
    // is dropped.
    void put(int first, int last, std::string text);
    // Whether a write has failed; finish() throws its FileError.
    bool failed() const;
    // Throws the FileError of a failed write, if one failed so far.
    void throw_if_failed() const;
    // Waits until replicates 1..last are written, then throws the FileError
    // of a failed write, if any. The file is complete up to `last` then.
    void finish(int last);
    // Gives up the file (a run that failed): nothing more is written, and
    // no thread waits in put() any longer.
    void stop();

   private:
    void write_blocks();

    OutputFile& file_;
    struct Block {
        int last;
        std::string text;
    };
    std::map<int, Block> waiting_;  // by the block's first replicate
    std::size_t waiting_bytes_ = 0;
    std::vector<std::string> spare_;
    int next_ = 1;  // the first replicate not yet written
    int finish_at_ = 0;
    bool finishing_ = false, stop_ = false;
    std::exception_ptr fault_;
    mutable std::mutex mu_;
    std::condition_variable changed_;
    std::thread writer_;
};
