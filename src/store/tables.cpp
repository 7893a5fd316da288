#include "store/tables.h"

#include <string>

void table_index_fault(long long index, long long capacity) {
    throw std::out_of_range("table index " + std::to_string(index) + " is outside 0.." +
                            std::to_string(capacity));
}
