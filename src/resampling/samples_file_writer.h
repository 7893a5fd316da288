#pragma once
// The samples file of a random-mode bootstrap ("_11_Boot_samples.txt", one
// record per replicate in b order) written while the run goes on.
//
// An ordered writer (platform::OrderedWriter) whose pieces are the records
// of blocks of replicates, numbered by replicate: the replicates' threads
// format the records of the blocks they compute, each into a text taken
// from buffer(), and put each block's text with its replicate numbers; the
// writer's own thread writes them to the file strictly in replicate order,
// during the replicates and after them, so the bytes do not depend on the
// thread count or the order in which blocks finish. A bounded amount of text
// waits: a thread putting a block that is not the next one to be written
// waits while more is waiting.
//
// The writer owns its file, through a file table of its own that only the
// writer's thread writes to: the file is created (whole on its close) with
// the writer and closed by finish(); a writer that ends without finish()
// drops it, and the earlier file of the name stays as it was. That table
// takes the plan of the command (FileTable::set_plan), as the command's own
// table does.
#include <cstdio>
#include <string>

#include "platform/ordered_writer.h"
#include "textout/file_table.h"

// The file a SamplesFileWriter writes: a base of it, so that it is there
// before the writer's thread starts and stays until that thread has ended.
class SamplesFileHolder {
   protected:
    SamplesFileHolder(const std::string& path, FileTable::Plan plan);
    SamplesFileHolder(std::FILE* f, const std::string& path);
    const std::string path_;
    FileTable table_;
    OutputFile& file_;  // until finish() closes it
};

class SamplesFileWriter : private SamplesFileHolder, public platform::OrderedWriter {
   public:
    // Creates the file at `path` and writes to it, starting with the block
    // of replicate 1. Throws FileError when it cannot be created, and
    // std::logic_error when `plan` (the command's, nullptr for none) does not
    // write `path`.
    SamplesFileWriter(const std::string& path, FileTable::Plan plan);
    // The same on a stream opened elsewhere, written in place: the tests
    // hand it one on /dev/full, which refuses every write.
    SamplesFileWriter(std::FILE* f, const std::string& path);

    // Once every block is put: waits until the records up to replicate
    // `last` are written and ends the writer's thread (OrderedWriter::finish,
    // throwing its fault), then closes the file with its result checked and
    // gives it its name; throws FileError when it did not all reach the file.
    void finish(long long last);
    const std::string& path() const { return path_; }
};
