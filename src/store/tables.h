#pragma once
// Fixed-capacity tables of the store.
//
// Index terms used throughout the program:
//   i  individual of the cohort in file order, 1..N (capacity 355)
//   j  stage slot: 1..m-1 pre-adult, m female adult, m+1 male adult; the stage
//      statistics also use m+1 (females), m+2 (males), m+3 (all pre-adult)
//   g  sex line of the data file, 1..S
//   k  field of a stage's value block (day in stage), the end marker included
//   x  age index: age in time units from the first day (first day x = 0)
//   b  bootstrap replicate, 1..B
// Every table is declared from index 0 up to its highest index, as the
// analysis addresses it; index 0 is unused by most tables.
//
// An index beyond a table's capacity is a fault of the program or of a data
// file that slipped past the checks: it throws std::out_of_range, which the
// command dispatcher reports instead of corrupting memory.
#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/large_memory.h"

namespace cap {
inline constexpr int Individual = 355;  // i
inline constexpr int IndividualStats =
    400;                           // per-individual statistics of the jackknife and lifetime consumption
inline constexpr int Stage = 15;   // j
inline constexpr int SexLine = 3;  // g
inline constexpr int Field = 305;  // k: 304 daily values and the end marker
inline constexpr int Age = 605;    // x
inline constexpr int Replicate = 100010;     // b
inline constexpr int ReplicateNet = 100005;  // b of the net-consumption replicate tables
inline constexpr int Replicates = 100000;    // most replicates a bootstrap runs
inline constexpr int FrequencyClass = 30;
inline constexpr int FrequencyClassC0 = 100;
}  // namespace cap

[[noreturn]] void table_index_fault(long long index, long long capacity);

inline void check_index(long long index, long long capacity) {
    if (static_cast<unsigned long long>(index) > static_cast<unsigned long long>(capacity)) [[unlikely]]
        table_index_fault(index, capacity);
}

// T v(0..Max0)
template <class T, int Max0>
struct Vec {
    std::array<T, Max0 + 1> v{};
    T& operator()(long long i) {
        check_index(i, Max0);
        return v[static_cast<std::size_t>(i)];
    }
    const T& operator()(long long i) const {
        check_index(i, Max0);
        return v[static_cast<std::size_t>(i)];
    }
    static constexpr int max_index() { return Max0; }
    void clear() { v.fill(T{}); }
};

// T m(0..Max0, 0..Max1)
template <class T, int Max0, int Max1>
struct Mat {
    std::array<T, (Max0 + 1) * (Max1 + 1)> v{};
    T& operator()(long long i, long long j) {
        check_index(i, Max0);
        check_index(j, Max1);
        return v[static_cast<std::size_t>(i * (Max1 + 1) + j)];
    }
    const T& operator()(long long i, long long j) const {
        check_index(i, Max0);
        check_index(j, Max1);
        return v[static_cast<std::size_t>(i * (Max1 + 1) + j)];
    }
    static constexpr int max_index0() { return Max0; }
    static constexpr int max_index1() { return Max1; }
    void clear() { v.fill(T{}); }
};

// T c(0..Max0, 0..Max1, 0..Max2)
template <class T, int Max0, int Max1, int Max2>
struct Cube {
    std::array<T, (Max0 + 1) * (Max1 + 1) * (Max2 + 1)> v{};
    T& operator()(long long i, long long j, long long k) {
        check_index(i, Max0);
        check_index(j, Max1);
        check_index(k, Max2);
        return v[static_cast<std::size_t>((i * (Max1 + 1) + j) * (Max2 + 1) + k)];
    }
    const T& operator()(long long i, long long j, long long k) const {
        return const_cast<Cube*>(this)->operator()(i, j, k);
    }
    void clear() { v.fill(T{}); }
};

// An index range first..last of one dimension of a run-sized table.
struct IndexRange {
    long long first = 0, last = -1;
};

[[noreturn]] void run_table_fault(long long index, const IndexRange& range);

inline void check_in(long long index, const IndexRange& range) {
    if (index < range.first || index > range.last) [[unlikely]]
        run_table_fault(index, range);
}

// A table too large to hold at its capacity for every run (the replicate
// tables, the per-individual consumption blocks of a grouping): sized by the
// run before its first use, to the rows and index ranges the run needs, never
// beyond the capacity. Rows are the first index. It never grows on access: an
// index outside what the run allocated is a fault like any other index beyond
// a capacity, so several threads may write their own rows of one table.
//
// Its cells are plain numbers that start at zero: the memory comes fresh
// from the system (platform::large_block), whose pages read as zero and are
// only made when first touched, so a thread that writes its own rows is the
// one that first touches their memory, and nothing is zeroed twice.
template <class T, int MaxRow, int Max1 = 0, int Max2 = 0>
class RunTable {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>);

   public:
    RunTable() = default;
    RunTable(const RunTable& o) { *this = o; }
    RunTable& operator=(const RunTable& o) {
        if (this == &o) return *this;
        data_.reset();
        size_ = 0;
        if (o.size_ != 0) {
            data_ = new_cells(o.size_);
            std::copy_n(o.data_.get(), o.size_, data_.get());
        }
        size_ = o.size_;
        rows_ = o.rows_;
        second_ = o.second_;
        third_ = o.third_;
        width1_ = o.width1_;
        width2_ = o.width2_;
        return *this;
    }
    RunTable(RunTable&& o) noexcept { *this = std::move(o); }
    RunTable& operator=(RunTable&& o) noexcept {
        data_ = std::move(o.data_);
        size_ = std::exchange(o.size_, 0);
        rows_ = std::exchange(o.rows_, {});
        second_ = o.second_;
        third_ = o.third_;
        width1_ = o.width1_;
        width2_ = o.width2_;
        return *this;
    }

    // Rows 0..last_row with the second index in `second` and the third in
    // `third` (by default their whole capacity), every cell zero. Throws
    // beyond a capacity; what the table held before is dropped.
    void allocate(long long last_row, IndexRange second = {0, Max1}, IndexRange third = {0, Max2}) {
        allocate_rows({0, last_row}, second, third);
    }
    // Rows first..last only (a table that keeps one replicate's row, say).
    void allocate_rows(IndexRange rows, IndexRange second = {0, Max1}, IndexRange third = {0, Max2}) {
        check_range(rows, MaxRow);
        check_range(second, Max1);
        check_range(third, Max2);
        const long long w2 = third.last - third.first + 1;
        const long long w1 = (second.last - second.first + 1) * w2;
        const std::size_t size = static_cast<std::size_t>((rows.last - rows.first + 1) * w1);
        data_.reset();
        size_ = 0;
        data_ = new_cells(size);
        size_ = size;
        rows_ = rows;
        second_ = second;
        third_ = third;
        width2_ = w2;
        width1_ = w1;
    }
    bool allocated() const { return rows_.last >= 0; }
    // The last row, -1 before the table is allocated.
    long long rows() const { return rows_.last; }
    long long first_row() const { return rows_.first; }
    const IndexRange& second_range() const { return second_; }
    const IndexRange& third_range() const { return third_; }
    void release() {
        data_.reset();
        size_ = 0;
        rows_ = {};
    }
    void clear() { std::fill_n(data_.get(), size_, T{}); }
    std::size_t bytes() const { return size_ * sizeof(T); }
    // Same allocation and the same cells.
    bool operator==(const RunTable& o) const {
        return rows_.first == o.rows_.first && rows_.last == o.rows_.last &&
               second_.first == o.second_.first && second_.last == o.second_.last &&
               third_.first == o.third_.first && third_.last == o.third_.last &&
               std::equal(data_.get(), data_.get() + size_, o.data_.get(), o.data_.get() + o.size_);
    }

    T& operator()(long long r, long long j = 0, long long k = 0) { return data_[offset(r, j, k)]; }
    const T& operator()(long long r, long long j = 0, long long k = 0) const {
        return data_[offset(r, j, k)];
    }

   private:
    static void check_range(const IndexRange& range, int capacity) {
        check_index(range.first, capacity);
        check_index(range.last, capacity);
        if (range.last < range.first) run_table_fault(range.last, range);
    }
    std::size_t offset(long long r, long long j, long long k) const {
        check_in(r, rows_);
        check_in(j, second_);
        check_in(k, third_);
        return static_cast<std::size_t>((r - rows_.first) * width1_ + (j - second_.first) * width2_ +
                                        (k - third_.first));
    }
    using Cells = std::unique_ptr<T[], platform::LargeBlockFree>;
    static Cells new_cells(std::size_t count) {
        const std::size_t bytes = count * sizeof(T);
        return Cells(static_cast<T*>(platform::large_block(bytes)), platform::LargeBlockFree{bytes});
    }
    Cells data_;
    std::size_t size_ = 0;
    IndexRange rows_, second_, third_;
    long long width1_ = 0, width2_ = 0;
};
