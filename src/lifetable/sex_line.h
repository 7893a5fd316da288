#pragma once
// Sex lines: the data file heads each sex line with a sex code ("F", "M",
// "N"); individual i belongs to line g when SexCode(i) equals SexName(g)
// exactly, case included.
#include <cstdint>
#include <string>
#include <string_view>

#include "store/cohort_cells.h"

// The first sex line g = 1..SexCount whose name is `code`; 0 when no line
// has that name. Report tables use it to find the female ("F") and male
// ("M") lines instead of assuming their order in the data file.
int sex_line_of(const CohortHeader& h, std::string_view code);

// The name the female ("F") sex line gives its adult stage m, the label of the
// female adults; sex line 1's when no line is coded "F".
const std::string& female_adult_name(const CohortHeader& h);

// Bit g (1..SexCount) is set when individual i's code heads sex line g. A code
// that heads no line sets none; one that heads two lines (a faulty file) sets
// both. Bit 6 marks the code "F" and bit 7 the code "M", whatever the sex
// lines, so the statistics need not compare the codes again.
using SexLineMasks = Vec<std::uint8_t, cap::Individual>;
inline constexpr std::uint8_t kFemaleCode = 1u << 6, kMaleCode = 1u << 7, kLineBits = 0x3f;
// The bits of one code.
std::uint8_t sex_code_bits(const std::string& code, int sex_count,
                           const Vec<std::string, cap::SexLine>& sex_name);
// The bits of individuals 1..count of `codes`.
void sex_line_masks(int sex_count, const Vec<std::string, cap::SexLine>& sex_name,
                    const Vec<std::string, cap::Individual>& codes, int count, SexLineMasks& masks);
// The bits of the cohort's individuals 1..NumIndividuals.
inline void sex_line_masks(int sex_count, const Vec<std::string, cap::SexLine>& sex_name,
                           const CohortRecords& c, SexLineMasks& masks) {
    sex_line_masks(sex_count, sex_name, c.SexCode, c.NumIndividuals, masks);
}
inline void sex_line_masks(const CohortHeader& h, const CohortRecords& c, SexLineMasks& masks) {
    sex_line_masks(h.SexCount, h.SexName, c, masks);
}

inline bool on_line(const SexLineMasks& masks, int i, int g) {
    return (masks.v[static_cast<std::size_t>(i)] >> g) & 1u;
}
inline bool on_any_line(const SexLineMasks& masks, int i) {
    return (masks.v[static_cast<std::size_t>(i)] & kLineBits) != 0;
}
inline bool is_female(const SexLineMasks& masks, int i) {
    return masks.v[static_cast<std::size_t>(i)] & kFemaleCode;
}
inline bool is_male(const SexLineMasks& masks, int i) {
    return masks.v[static_cast<std::size_t>(i)] & kMaleCode;
}
