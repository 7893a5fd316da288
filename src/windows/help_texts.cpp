/*
 * Supplies the fixed texts and tables that the help windows show. Every text function except
 * reading_guide_text hands its pieces to joined, which puts nothing between them. A word break
 * between pieces exists only where a piece brings its own blank, and a line break only where a
 * piece holds a line feed. The tables hold the example data file, the twenty diagram individuals
 * and the reading topics. The window loaders read them by index up to fixed counts that must match
 * the array sizes, and reading_guide_text builds its text by a loop over the topics.
 */
#include "windows/help_texts.h"

#include <initializer_list>

namespace {

// Appends each piece in list order with no separator, so {"a ", "b"} gives "a b" but {"a", "b"}
// gives "ab". An empty list gives an empty string.
std::string joined(std::initializer_list<const char*> pieces) {
    std::string out;
    for (const char* p : pieces) out += p;
    return out;
}

}  // namespace

// dataform_load draws indices 0..8 on green and 9..14 on blue: the two parts the format texts call
// the green and the blue part. Index 3 holds the count of individuals and index 4 the numbers of
// sexes and stages. The record lines use -1 to close a stretch of consumption, as
// data_records_text explains.
const char* const kExampleDataLines[15] = {
    " \"Seven-spot ladybird (Coccinella septempunctata), 25 C\"",
    " \"User: A. Example\"",
    " \"Date: 1986.1.17. - 1986.2.28.\"",
    " 20",
    " 3,4",
    " F,Egg,Larva,Pupa,Female",
    " M,Egg,Larva,Pupa,Male",
    " N,Egg,Larva,Pupa,Unknown",
    " Larva,Pupa",
    " 1,M,2,3,6,2,-1,2,5,5,-1,-1,2, ...,-1",
    " 2,F,2,4,5,3,-1,3,3,-1,-1,5,6,3,-1",
    " 3,F,4,2,6,4,-1,5,3,-1,-1,2,5,4,6,-1",
    " 4,F,2,3,4,3,-1,2,2,3,-1,-1,0,3,3,-1",
    " 5,N,2,-5,-1,4,3,3,2,2,-1",
    " 6,N,3,2,-4,-1,3,5,-1,-1",
};

// Explains the descriptive lines in file order. No piece holds a line feed, so the text area shows
// one wrapped paragraph. Adjacent literals inside one list entry are joined by the compiler into a
// single piece, so a word split across them needs no blank.
std::string data_format_text() {
    return joined({
        "    The first part (the green part) of the datafile is descriptive data. The first line is the "
        "project.",
        " The second line is the username. The third line is the date of experiment.",
        " The fourth line is the number of individuals used in the life table study.",
        " The fifth line is the number of sexes (usually only 3, i.e., male, female and unknown) and",
        " the number of stages (If there are egg, larva, pupa and adult, enter 4. If there are",
        " egg, larva 1, larva 2, larva 3, larva 4, pupa, and adult, then enter 7).",
        " The sixth to eighth line are the stage name for each sex (F,Egg,Larva,Pupa,Female for",
        " this example, or F,Egg,L1,L2,L3,L4,Pupa,Female).",
        " The ninth line is used for special grouping. If you want to calculate the mean developmental time",
        " from Larva to Pupa stage, then enter \"Larva,Pupa\". If you want to calculate the mean "
        "developmental",
        " time from L1 to L4, then enter \"L1, L4\".",
        " When the program finds a fault in a data file, its message names the individual and the reason.",
        " The program's documentation (docs/data-file.md) describes every rule of the data file and how to"
        " mend a file that is rejected.",
    });
}

// Reads the records of individuals 1 and 6 from the example lines, field by field. In "
// 6,N,3,2,-4,-1,3,5,-1,-1" the 3 and 2 are the egg and larval days, and the negative -4 records
// death after 4 days in the pupal stage.
std::string data_records_text() {
    return joined({
        "    The second part (the blue part) is the raw data for each individual.  For example,",
        " \" 1,M,2,3,6,2,-1,2,5,5,-1,-1,2, ...,-1\" the \"1\" is the serial number of individual, ",
        "The \"M\" denotes that individual no. 1 is male.",
        " The \"2,3,6,2\" denotes that the developmental time for egg, larva, pupa and adult stages are 2, "
        "3, 6 "
        "and 2 days, respectively.",
        " The \"-1,2,5,5,-1,-1,2, ...,-1\" are the daily consumption rate. The first \"-1\" denotes the eggs "
        "do "
        "not ",
        "consume any food. The \"2,5,5\" are the daily consumption rate of larval stage.  The next \"-1\" "
        "denotes the end of ",
        "of larval stage. The next \"-1\" denotes that pupae do not consume any food.  The \"2,...,\" "
        "denotes "
        "the ",
        "daily consumption rate of adult stage.  The last \"-1\" denotes the end of data. ",
        " The \" 6,N,3,2,-4,-1,3,5,-1,-1\" denotes that individual no. 6 died",
        " before the adult stage. The development time is 3 days for the egg stage and 2 days in larval "
        "stage. ",
        "It died after 4 days in the pupal stage.  If 20 individuals were used in",
        " this experiment, there should be 20 lines of this kind of data.",
        " An example of data file comes with this program (example.txt).  You can also run this program",
        " using example.txt to get some experience.",
    });
}

// The numbered printing steps run inline in one wrapped paragraph, since no piece holds a line
// feed. The paragraph on the graphic files follows after two blanks.
std::string printing_advice_text() {
    return joined({
        "    To print the output file: 1. Open the output file using any word ",
        "processing program (Word, Word Perfect, etc.)",
        " 2. Use \"Edit\" and \"Select All\" to select the whole output file. ",
        "3. Change font to Courier (or any other non proportional font). ",
        "If it is already in fixed size font, you don't need to do anything. ",
        "4. Change the font size to 8 points. ",
        "5. Change the line space to single. 6. Print the output file.",
        "  The graphic files contain graphic data.  You can use any commercial graphic programs ",
        "(Excel, Lotus, SigmaPlot, PowerPoint, Freelance, etc) to import these data and plot the figures "
        "yourself.",
        " To ensure that you plot the figures correctly, you should compare your figures with those plotted ",
        "by this program.",
    });
}

// The "\n" at the start of each numbered reason puts every reason on its own line, and the "\n\n"
// pieces open the next paragraph. The first entry is several adjacent literals joined into one
// piece; the comment before it sits outside the strings.
std::string note_text() {
    return joined({
        // Why the raw data deserve a program of their own.
        "    Analysing the raw records of a consumption study by hand is tedious and easy to get wrong. "
        "The documentation that comes with the program (README.md and the folder docs/) explains how to "
        "prepare a data file and how to read every output file; when a data file is rejected, the message "
        "names the individual and the reason, "
        "so that the record can be mended. Spreadsheet programs are not capable of this task: they cannot "
        "follow each individual through its stages.\n\n",
        "  Consumption based on age-stage, two-sex life table takes the variable consumption rate among",
        " stages and between sexes into account. Due to the variable consumption rate among stages,",
        " the non-predatory stages of predator are time-refuges for the prey.",
        " Followings are reasons why the age-stage, two-sex life table is developed (they are also important "
        "to",
        "stage-specific predation and parasitism): ",
        "\n 1. Individuals develop at different rates: not all of them have the same developmental time, "
        "longevity and fecundity.",
        "\n 2. Both sexes are included; male predators consume prey too.",
        "\n 3. The differences between the sexes are taken into account.",
        "\n 4. Stages differ in morphology, physiology, behaviour and consumption, and the table keeps them "
        "apart.",
        "\n 5. The stage structure of a simulated population can be predicted.",
        "\n 6. The stage-specific susceptibility to pesticides can enter a model of when to apply control.",
        "\n 7. The table is the tool for mass rearing and for harvesting a target stage.",
        "\n 8. Individuals that die before the adult stage are included; a female life table would have to "
        "discard them or count them as females.",
        "\n 9. The results represent the life-history records exactly: the constructed survival curves "
        "s(x,j) "
        "equal the daily records.",
        "\n 10. A predation theory needs both stage and sex structure: male predators eat prey, male prey "
        "are "
        "food, and the predation rate and the vulnerability differ among stages.",
        "\n 11. There are further reasons; you are invited to find them.",
        "\n\n",
        "    Approximate results may do for practice, but an efficient farm needs its costs and benefits "
        "calculated precisely. Resources are limited, and pest control that is precisely scheduled and dosed "
        "saves money and the environment for future generations.",
        "\n\n",
        " You are welcome to use the BISSANT program to analyze your life table data and PRADAMO to analyze ",
        "predation (or consumption, parasitism) data.",
    });
}

// Durations are decimal text that intro0_load reads with std::stoi and draws as bars of 240 units
// per day. A trailing 'd' stops the row after that bar, and "" ends it before that stage. For
// example, the second-to-last row draws egg 2, larva 7 and a 3-day pupal bar, then stops. The
// first row's durations also size the stage headings, so all four must be filled there.
const DiagramRow kDiagramRows[20] = {
    {"2", "5", "6", "2", "0, 0, 1, 4,......, 4, 2"},
    {"2", "4", "5", "5", "0, 0, 2, 5,......, 4, 4"},
    {"2", "5", "4", "5", "0, 0, 2, 7, 13, ....., 0, 0"},
    {"2", "6", "4", "3", "0, 0, 9, 7, 8, ...., 1, 4, 0"},
    {"2", "6", "5", "2", "0, 0, 3, 5,......, 5, 2"},
    {"2", "6", "5", "7", "0, 0, 6, ....., 2, 3, 4, 0, 0, 0, 0, 0"},
    {"2", "7", "4", "4", "0, 0, 2, 5,..., 4, 2"},
    {"2", "5", "3", "6", "0, 0,  7, 3, 0, 0"},
    {"2", "6", "5", "5", "0, 0, 6, 7, ...., 10, 0, 0"},
    {"2", "6", "5", "2", "0, 0, 2, 5,......, 6, 3, 1"},
    {"2", "6", "6", "3", "0, 0, 0, 2, 5,......, 4, 1"},
    {"2", "6", "6", "4", "0,0,7, 8, 12, ....., 4, 1"},
    {"2", "7", "4", "6", "0, 0, ......, 5, 12, 0, 0, 0, 0"},
    {"2", "7", "5", "4", "0, 0, 2, 5,......, 6, 1"},
    {"2", "7", "6", "6", "0, 0, 11, 12, 0, 0, 0"},
    {"2", "7", "5", "5", "0, 0, 1, ....., 8, 0, 0, 0, 0"},
    {"2", "8", "4", "2", "0,1, 2, 6,......, 4, 2"},
    {"2", "8", "5", "2", "0, 0, 9,....., 4, 0"},
    {"2", "7", "3d", "", "0, 0, 2, 3,......, 4, 1"},
    {"2", "5d", "", "", "0, 0, 1, 2,......, 1"},
};

// Its numbers follow kDiagramRows: individual 1 is the first row, whose 2 + 5 + 6 + 2 = 15 days
// give the 15 consumption values. Individuals 19 and 20 are the last two rows, ending in "3d" and
// "5d". A change to the table needs the same change here.
std::string diagram_text() {
    return joined({
        "This diagram shows the variable developmental rate and consumption ",
        "rate among individuals.  The variable",
        "developmental rate results in stage overlapping of insect life history.",
        "Individual no. 1 is male, and the developmental times of the egg, larva, pupa ",
        "and adult stage is 2, 5, 6 and 2 days, respectively. ",
        "There are 15 consumption data (the white box) 0, 0, 1, 4,......, 4, 2.  ",
        "The leading two zeros means that eggs do not consume food or prey. ",
        "Individual no. 19 died after 3 days in pupal stage.  Individual no. 20 died",
        "after 5 days in the larval stage.",
    });
}

// The "\n" pieces break it into an opening and four paragraphs (egg, larva, pupa and adult), each
// indented by five blanks. intro1_load stores the result in the shared MessageText before showing
// it.
std::string stages_text() {
    return joined({
        "The stage differentiation (metamorphosis) exists before the science of mathematics and biology.",
        " The age-, stage-, and sex-structures of insect and mite populations are critical to ",
        " population ecology, pest management and biological control.",
        "\n",
        "     The diamondback moth eggs do not cause damage to the host plants.",
        " They are not susceptible to larval pestcides.",
        " The regular rainfall do little harm to their survival.",
        " But heavy rainfalls may wash away eggs from the leaves.",
        "\n",
        "     The larvae of \"both sexes\" of the diamondback moths feed on the host plants.",
        " The consumption rate (i.e., damage) varies with the instar. ",
        " The susceptibility to pesticides varies",
        " with the instar, too.  The larvae are also vulnerable to rainfall and other",
        " environmental factors.",
        "\n",
        "     The pupae do not feed the host plant.  In other words, they do not casue damage to the host "
        "plant.",
        " They are less susceptible to the",
        " pesticides and rainfall.  They are usually not attacked by the larval parasitoids.",
        " They are not mobile (they cannot migrate).",
        "\n",
        "     The adults of the diamondback moths do not feed on the host plant.",
        " They are quite susceptible to the pesticides.  They can fly and disperse to new host plants.",
    });
}

// Each piece but the last ends with a blank, which keeps the words apart in one wrapped paragraph
// without line feeds.
std::string essay_text() {
    return joined({
        "    The age-structured population model was an important step in population ecology. Most "
        "organisms ",
        "are age-structured, but the variation in developmental rate among individuals matters as well, "
        "above ",
        "all in insects and mites with stage differentiation, where it shows as stage overlapping within a ",
        "cohort. Organising the raw data of such a life-table study by the age-structured theory leads to ",
        "dilemmas. Should the individuals that died before the adult stage, whose sex is undetermined, be ",
        "included? How is the age-specific fecundity computed for an age group that holds larvae, pupae and ",
        "adults at once? Ignoring the stages, or using the \"adult age\" of the females, is wrong. The "
        "simplest ",
        "check is to compare the constructed age-specific lx and mx curves with the raw data. The "
        "age-stage, ",
        "two-sex life table theory and its companion program BISSANT take every individual, both sexes and ",
        "the stage differentiation into account. A predation model built on the same theory underlies ",
        "PRADAMO, which analyses the raw data of consumption (predation, parasitism) rates: life-table data ",
        "go to BISSANT and consumption data to PRADAMO. The documentation that comes with PRADAMO ",
        "(docs/data-file.md) describes how to prepare the consumption data.",
    });
}

// The heading and the five questions are separated by "\n\n" at the end of the pieces that close
// them, so a blank line follows each one but the last.
std::string study_questions_text() {
    return joined({
        "Study questions\n\n",
        "1. Why is the age-structured population model an important step in population ecology, and how "
        "does ",
        "it differ from the exponential and logistic models?\n\n",
        "2. How can the dynamics of a population be modelled when the developmental rate varies among ",
        "individuals and the stages overlap?\n\n",
        "3. Why does organising the raw data of a stage-structured population by the age-structured life "
        "table ",
        "lead to a dilemma?\n\n",
        "4. What should be done when computing the age-specific fecundity or consumption rate of an age "
        "group ",
        "that holds larvae, pupae and adults of both sexes?\n\n",
        "5. How does the age-stage, two-sex life table differ from a stage-structured model?",
    });
}

// Ten entries in reading order. reading_guide_text loops over exactly ten, so the count there must
// change together with this table.
const ReadingTopic kReadingGuide[10] = {
    {"Two methods for the study of insect population ecology",
     "how an age-structured and a stage-structured view of the same cohort differ."},
    {"Life-table analysis with both sexes and a variable development rate among individuals",
     "why every individual, the males and those that died young included, stays in the table."},
    {"Mass rearing and harvesting based on an age-stage, two-sex life table",
     "how the stage structure decides what can be taken from a colony."},
    {"Scheduling pest control by stage structure",
     "how the stage a pest is in decides when control works best."},
    {"Periodic mass rearing and harvesting", "how a colony recovers between two harvests."},
    {"The two-sex life table and predation rate of a ladybird beetle",
     "how consumption is tied to stage and sex."},
    {"The finite predation rate as a measure of predation potential at population level",
     "how the growth rate and the consumption combine into one rate."},
    {"Life tables and predation rates of a ladybird beetle at different temperatures",
     "how temperature changes development and consumption together."},
    {"The use of viable eggs in determining demographic and predation potential",
     "how eggs that never hatch change the rates."},
    {"Linking demography and consumption of a herbivorous ladybird beetle",
     "how the uncertainty of population growth and consumption can be projected."},
};

// Each entry adds "\n", its number k + 1, ". ", the topic, ": ", what to look for and a closing
// "\n", so a blank line separates the heading and the entries. For example, k = 0 adds "\n1. Two
// methods for the study of insect population ecology: how ...\n". The text ends with one line
// feed.
std::string reading_guide_text() {
    std::string out = "What to read about, and what to look for:\n";
    for (int k = 0; k < 10; ++k) {
        out +=
            "\n" + std::to_string(k + 1) + ". " + kReadingGuide[k].topic + ": " + kReadingGuide[k].look_for;
        out += "\n";
    }
    return out;
}
