/*
 * Maps sex codes to sex lines: it finds a line by its exact name and packs each individual's lines
 * into a byte of bits.
 */
#include "lifetable/sex_line.h"

// When two lines share a name, the first one found wins.
int sex_line_of(const CohortHeader& h, std::string_view code) {
    for (int g = 1; g <= h.SexCount; ++g)
        if (h.SexName(g) == code) return g;
    return 0;
}

const std::string& female_adult_name(const CohortHeader& h) {
    const int g = sex_line_of(h, "F");
    return h.StageName(g != 0 ? g : 1, h.NumStages);
}

std::uint8_t sex_code_bits(const std::string& code, int sex_count,
                           const Vec<std::string, cap::SexLine>& sex_name) {
    // Bits 6 and 7 depend on the code alone. The loop then sets bit g for every line with that
    // name.
    std::uint8_t mask = code == "F" ? kFemaleCode : code == "M" ? kMaleCode : 0;
    for (int g = 1; g <= sex_count; ++g)
        if (code == sex_name(g)) mask |= static_cast<std::uint8_t>(1u << g);
    return mask;
}

void sex_line_masks(int sex_count, const Vec<std::string, cap::SexLine>& sex_name,
                    const Vec<std::string, cap::Individual>& codes, int count, SexLineMasks& masks) {
    for (int i = 1; i <= count; ++i) masks(i) = sex_code_bits(codes(i), sex_count, sex_name);
}
