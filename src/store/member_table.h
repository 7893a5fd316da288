#pragma once
// The members of B samples of n members each, as a bootstrap on the companion
// program's samples takes them: row b = 1..B holds the serial numbers of the
// members k = 1..n of sample b, each in 16 bits, the rows one after another
// in one block of B x n x 2 bytes (20 MB for 100000 samples of 100).
//
// The block is allocated without writing it: whoever fills the table writes
// every cell of its rows, so that the memory is first touched where it is
// filled (by the threads that parse the rows), not zeroed on one thread and
// written again. An index outside rows 1..B or members 1..n throws
// std::out_of_range, as every table of the store does.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "store/tables.h"

class MemberTable {
   public:
    // Rows 1..rows of `members` cells each, not written yet; what the table
    // held before is dropped.
    void allocate(int rows, int members) {
        check_range({1, rows}, cap::Replicate);
        check_range({1, members}, cap::Individual);
        cells_.reset(new std::uint16_t[static_cast<std::size_t>(rows) * static_cast<std::size_t>(members)]);
        rows_ = rows;
        members_ = members;
    }
    void release() {
        cells_.reset();
        rows_ = members_ = 0;
    }
    bool allocated() const { return cells_ != nullptr; }
    int rows() const { return rows_; }
    int members() const { return members_; }
    std::size_t bytes() const {
        return static_cast<std::size_t>(rows_) * static_cast<std::size_t>(members_) * sizeof(std::uint16_t);
    }

    // Members 1..n of sample b, at row(b)[0..n-1].
    std::uint16_t* row(long long b) { return cells_.get() + offset(b, 1); }
    const std::uint16_t* row(long long b) const { return cells_.get() + offset(b, 1); }
    std::uint16_t& operator()(long long b, long long k) { return cells_[offset(b, k)]; }
    std::uint16_t operator()(long long b, long long k) const { return cells_[offset(b, k)]; }

   private:
    static void check_range(const IndexRange& range, int capacity) {
        check_index(range.last, capacity);
        if (range.last < range.first) run_table_fault(range.last, range);
    }
    std::size_t offset(long long b, long long k) const {
        check_in(b, {1, rows_});
        check_in(k, {1, members_});
        return static_cast<std::size_t>((b - 1) * members_ + (k - 1));
    }
    std::unique_ptr<std::uint16_t[]> cells_;
    int rows_ = 0, members_ = 0;
};
