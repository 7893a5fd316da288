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
// waits while more is waiting. The file stays open: its owner closes it
// after finish(B).
#include "platform/ordered_writer.h"
#include "textout/file_table.h"

class SamplesFileWriter : public platform::OrderedWriter {
   public:
    // Writes to `file`, starting with the block of replicate 1.
    explicit SamplesFileWriter(OutputFile& file);
};
