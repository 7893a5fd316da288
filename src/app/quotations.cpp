/*
 * Provides the texts the main window shows besides its results: a fixed table of short sayings,
 * and the usage guide. The table is filled from 53 initializers in order and sized by
 * kQuotationCount. Four sayings stand twice: "Count twice", "Patience", "Small creatures" and "A
 * good table". So 49 distinct texts fill those entries, and the index a caller passes decides
 * which one shows. Nothing here changes after start-up. Each call reads the same literals, so the
 * functions need no order and share no state with the rest of the program.
 */
#include "app/quotations.h"

#include <stdexcept>

namespace {

// Short sayings written for this program. A few appear twice, so they come
// up a little more often than the others.
const char* const kQuotations[kQuotationCount] = {
    "Count twice, conclude once. - proverb",
    "A cohort followed to the last day tells more than a crowd seen once. - field saying",
    "Patience is the entomologist's sharpest lens. - old saying",
    "The smallest mouth at the table still empties the plate. - proverb",
    "Data kept daily never have to be remembered. - lab notebook",
    "A question asked well is half a study. - proverb",
    "Every larva writes its own table; we only read it. - field saying",
    "Where the aphids gather, the ladybirds follow. - garden saying",
    "Measure the hunger, and you measure the help. - proverb",
    "One honest zero is worth more than a guessed ten. - lab notebook",
    "Slow counting makes fast progress. - proverb",
    "Count twice, conclude once. - proverb",
    "The field does not read our hypotheses. - old saying",
    "Small creatures, large sums. - proverb",
    "A predator in the data is worth two in the brochure. - field saying",
    "Curiosity opens the gate; method walks through it. - proverb",
    "The survivors speak loudest, but the dead are counted too. - lab notebook",
    "Not every stage is reached, but every stage is recorded. - field saying",
    "A good table hides nothing and shows everything. - proverb",
    "Sow care, reap numbers. - garden saying",
    "Learning is a harvest that needs no barn. - proverb",
    "The tiny wasp keeps the orchard honest. - garden saying",
    "Write it down today; tomorrow it is a rumour. - lab notebook",
    "Patience is the entomologist's sharpest lens. - old saying",
    "No two individuals eat alike, yet the cohort has one appetite. - field saying",
    "A mean without its error is a story without its end. - proverb",
    "The leaf remembers every bite. - garden saying",
    "Good questions outlive their answers. - proverb",
    "Resample the data, not the truth. - lab notebook",
    "The night shift of the garden never sleeps. - garden saying",
    "A careful hand makes a quiet mind. - proverb",
    "Begin with one insect; end with a theory. - field saying",
    "Teach the student to count, and the counting teaches the student. - proverb",
    "Small creatures, large sums. - proverb",
    "The day you skip is the day that mattered. - lab notebook",
    "Many small meals make one great appetite. - proverb",
    "A model is a map; the field is the country. - old saying",
    "What is eaten today is protected tomorrow. - garden saying",
    "The best pesticide has six legs. - field saying",
    "Doubt the result, then check the data, then doubt again. - lab notebook",
    "Every stage has its door; not all walk through. - proverb",
    "Good records make good neighbours of theory and practice. - old saying",
    "The garden is a classroom without walls. - garden saying",
    "Knowledge grows by the day, like a larva. - proverb",
    "The patient observer sees the whole life. - field saying",
    "A number alone is lonely; give it a unit. - lab notebook",
    "Quiet work, loud results. - proverb",
    "Every predator is also a teacher. - field saying",
    "Where there is appetite, there is a rate. - proverb",
    "Share the data, multiply the insight. - old saying",
    "The seed of a study is a careful question. - proverb",
    "A good table hides nothing and shows everything. - proverb",
    "Rest when the cohort rests. - lab notebook",
};

}  // namespace

// Returns entry k of the table. k counts from 0 and must stay below kQuotationCount: index 0 is
// "Count twice, conclude once." and index 11 gives the same text again.
const char* quotation(int k) {
    // Both a negative index and one at or past the count are refused with the index in the
    // message: k = -1 throws "no quotation -1", not an access outside the array.
    if (k < 0 || k >= kQuotationCount) throw std::out_of_range("no quotation " + std::to_string(k));
    // The pointer refers to a string literal of static storage, so it stays valid for the whole
    // run and the caller must not free it.
    return kQuotations[k];
}

// Builds the whole guide as one string: four numbered steps in a single paragraph, a blank line,
// then the closing remark on biological control.
std::string usage_guide() {
    // The first operand is a std::string so that every following + joins onto a string; two bare
    // literals joined first would not compile.
    return std::string("1. Open a data file. 2. Press Basic RUN to analyze the raw data and calculate ") +
           "the age-stage-specific consumption rate. 3. Read SASD file to calculate the finite " +
           " predation rate (File no. 10 in your life table folder).  " +
           "4. Bootstrap (if you have life table data, you should use the same bootstrap samples in " +
           "your life table folder. File no. 11.) " + "\n\n" +
           "Linking life table with predation rate is crucial for biological control. " +
           "Your comments and suggestions are always welcome; they make this program better.";
}
