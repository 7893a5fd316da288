#pragma once
// The sayings shown in the quotation label and the usage guide of the main window.
#include <string>

inline constexpr int kQuotationCount = 53;  // entries 0..52 of `Quote`
inline constexpr int kUsageGuideEntry = 53;

// Quotation k, 0 <= k < kQuotationCount; never empty.
const char* quotation(int k);
// The usage guide: the four steps, two line feeds, and the closing lines.
std::string usage_guide();
