/*
 * Raises the tables' index faults as std::out_of_range, naming the bad index and the bounds it
 * missed.
 */
#include "store/tables.h"

#include <string>

void table_index_fault(long long index, long long capacity) {
    throw std::out_of_range("table index " + std::to_string(index) + " is outside 0.." +
                            std::to_string(capacity));
}

void run_table_fault(long long index, const IndexRange& range) {
    // A run table's bounds are the ones its allocation chose, not its capacity.
    throw std::out_of_range("table index " + std::to_string(index) + " is outside the " +
                            std::to_string(range.first) + ".." + std::to_string(range.last) +
                            " this run allocated");
}
