#pragma once
// The texts of the information windows, built as each window builds them
// when it is loaded: fixed pieces joined without a separator unless a line
// feed is part of them.
#include <string>

// The example data file of the data-format help: fifteen lines, each
// beginning with a blank; lines 0..8 the descriptive part, 9..14 records.
extern const char* const kExampleDataLines[15];
std::string data_format_text();   // the descriptive part explained
std::string data_records_text();  // the individual records explained

std::string printing_advice_text();
std::string note_text();
std::string diagram_text();
std::string stages_text();  // the paragraph on the stages of a moth
std::string essay_text();
std::string study_questions_text();

// One example individual of the life-history diagram: its stage durations
// (a text ending in "d" marks the stage it died in; "" no such stage) and
// its daily consumption, shortened with dots.
struct DiagramRow {
    const char* egg;
    const char* larva;
    const char* pupa;
    const char* adult;
    const char* consumption;
};
extern const DiagramRow kDiagramRows[20];

// The reading guide: ten topics, in their order, each with what to look for.
struct ReadingTopic {
    const char* topic;
    const char* look_for;
};
extern const ReadingTopic kReadingGuide[10];
std::string reading_guide_text();
