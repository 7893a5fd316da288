/*
 * Builds cohorts from a seeded mt19937 and draws every choice in a fixed order, so one seed with
 * one set of options always gives the same cohort. Draw turns the engine's raw output into ranges
 * and chances, block draws one stage's daily values, and generate_cohort draws the special group
 * first and then each record's sex, last stage, durations and values.
 */
#include "support/cohort_generator.h"

#include <algorithm>
#include <random>
#include <string>

namespace cohort_fixture {

namespace {

// Draws from the raw engine output only: the standard distributions may
// differ between libraries, this does not.
class Draw {
   public:
    explicit Draw(std::uint32_t seed) : engine_(seed) {}
    // A range taken by remainder: between(0, 9) is engine() % 10.
    int between(int lo, int hi) {
        return lo + static_cast<int>(engine_() % static_cast<std::uint32_t>(hi - lo + 1));
    }
    // A chance in millionths: chance(0.2) holds when engine() % 1000000 < 200000, so chance(0)
    // never holds and chance(1) always does.
    bool chance(double p) { return (engine_() % 1000000u) < static_cast<std::uint32_t>(p * 1000000); }

   private:
    std::mt19937 engine_;
};

std::vector<double> block(Draw& draw, int days, const GeneratorOptions& o) {
    int count = days;
    if (draw.chance(o.early_end_share)) count = draw.between(0, days);
    std::vector<double> values;
    for (int k = 0; k < count; ++k) {
        double v = draw.between(0, o.max_daily_value);
        // A positive value is lowered by a half about one time in five, so a 3 may become 2.5.
        if (v > 0 && draw.chance(0.2)) v -= 0.5;
        values.push_back(v);
    }
    return values;
}

}  // namespace

Cohort generate_cohort(std::uint32_t seed, const GeneratorOptions& o) {
    Draw draw(seed);
    Cohort c;
    c.project = "Generated cohort " + std::to_string(seed);
    c.user = "generator";
    c.treatment = "seed " + std::to_string(seed);
    c.stages = o.stages;
    c.time_unit = o.time_unit;
    c.sex_names = {"F", "M", "N"};
    const char* adult_names[] = {"Female", "Male", "Adult"};
    for (int g = 0; g < 3; ++g) {
        std::vector<std::string> names;
        for (int j = 1; j < o.stages; ++j) names.push_back("Stage" + std::to_string(j));
        names.push_back(adult_names[g]);
        c.stage_names.push_back(names);
    }
    // The special group is drawn from the first sex line's names: its first stage lies below the
    // adult stage, and its last lies between that stage and the adult.
    const int first = o.stages > 1 ? draw.between(1, o.stages - 1) : 1;
    c.special_first = c.stage_names[0][static_cast<std::size_t>(first - 1)];
    c.special_last = c.stage_names[0][static_cast<std::size_t>(draw.between(first, o.stages) - 1)];

    for (int i = 0; i < o.individuals; ++i) {
        Individual ind;
        // With a single stage no record dies, and no death draw is made.
        const bool dies = o.stages > 1 && draw.chance(o.death_share);
        ind.sex = dies ? "N" : draw.chance(o.male_share) ? "M" : "F";
        const int last = dies ? draw.between(1, o.stages - 1) : o.stages;
        int life = 0;
        for (int j = 1; j <= last; ++j) {
            const bool adult = j == o.stages;
            // With max_life 150, 145 units already used and two stages still to come, days is cut
            // to 150 - 145 - 2 = 3; the result is never below 1 nor above 304.
            int days = draw.between(1, adult ? o.max_adult_duration : o.max_stage_duration);
            // Leave at least one time unit for every stage still to come.
            days = std::max(1, std::min({days, o.max_life - life - (last - j), 304}));
            life += days;
            ind.durations.push_back(dies && j == last ? -days : days);
            ind.values.push_back(block(draw, days, o));
        }
        c.individuals.push_back(ind);
    }
    return c;
}

GeneratorOptions typical_cohort_options() {
    GeneratorOptions o;
    o.individuals = 100;
    o.stages = 7;
    o.max_stage_duration = 12;
    o.max_adult_duration = 80;
    o.max_life = 150;
    o.death_share = 0.3;
    return o;
}

GeneratorOptions largest_cohort_options() {
    GeneratorOptions o;
    o.individuals = 355;
    o.stages = 12;
    o.max_stage_duration = 50;
    o.max_adult_duration = 304;
    o.max_life = 604;
    o.death_share = 0.3;
    return o;
}

}  // namespace cohort_fixture
