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
#include <algorithm>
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
        first_ = 1;
        rows_ = rows;
        members_ = members;
    }
    // Row b alone, under its number; the memory of the others is given back.
    void keep_only_row(int b) {
        std::unique_ptr<std::uint16_t[]> kept(new std::uint16_t[static_cast<std::size_t>(members_)]);
        const std::uint16_t* from = row(b);
        std::copy(from, from + members_, kept.get());
        cells_ = std::move(kept);
        first_ = rows_ = b;
    }
    void release() {
        cells_.reset();
        first_ = 1;
        rows_ = members_ = 0;
    }
    bool allocated() const { return cells_ != nullptr; }
    // Rows first_row()..rows().
    int first_row() const { return first_; }
    int rows() const { return rows_; }
    int members() const { return members_; }
    std::size_t bytes() const {
        return allocated() ? static_cast<std::size_t>(rows_ - first_ + 1) *
                                 static_cast<std::size_t>(members_) * sizeof(std::uint16_t)
                           : 0;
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
        check_in(b, {first_, rows_});
        check_in(k, {1, members_});
        return static_cast<std::size_t>((b - first_) * members_ + (k - 1));
    }
    std::unique_ptr<std::uint16_t[]> cells_;
    int first_ = 1, rows_ = 0, members_ = 0;
};
