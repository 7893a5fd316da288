#include "lifetable/sex_line.h"

int sex_line_of(const CohortHeader& h, std::string_view code) {
    for (int g = 1; g <= h.SexCount; ++g)
        if (h.SexName(g) == code) return g;
    return 0;
}

const std::string& female_adult_name(const CohortHeader& h) {
    const int g = sex_line_of(h, "F");
    return h.StageName(g != 0 ? g : 1, h.NumStages);
}

void sex_line_masks(int sex_count, const Vec<std::string, cap::SexLine>& sex_name, const CohortRecords& c,
                    SexLineMasks& masks) {
    for (int i = 1; i <= c.NumIndividuals; ++i) {
        const std::string& code = c.SexCode(i);
        std::uint8_t mask = code == "F" ? kFemaleCode : code == "M" ? kMaleCode : 0;
        for (int g = 1; g <= sex_count; ++g)
            if (code == sex_name(g)) mask |= static_cast<std::uint8_t>(1u << g);
        masks[static_cast<std::size_t>(i)] = mask;
    }
}
