// Every table in the repository's Markdown pages stands apart from the text
// around it. A renderer takes a line written right under a table's last row
// as one more row of the table, so a paragraph that follows without a blank
// line is shown as a broken row instead of as text.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = fs::path(PRADAMO_TEST_DATA).parent_path().parent_path();

bool is_table_row(const std::string& line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first != std::string::npos && first < 4 && line[first] == '|';
}

bool is_blank(const std::string& line) {
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

// The lines (1, 2, ...) where a table touches text: a row right under a line
// of text, or a line of text right under a row. Fenced code blocks are not
// looked at.
std::vector<int> tables_touching_text(const std::string& page) {
    std::vector<int> found;
    std::istringstream lines(page);
    std::string previous;  // "" at the start: the page begins apart
    bool fenced = false;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line.rfind("```", 0) == 0) fenced = !fenced;
        if (!fenced && is_table_row(line) != is_table_row(previous) && !is_blank(line) && !is_blank(previous))
            found.push_back(number);
        previous = fenced ? std::string() : line;
    }
    return found;
}

// The repository's Markdown pages, without the builds' folders.
std::vector<fs::path> markdown_pages() {
    std::vector<fs::path> pages;
    for (auto it = fs::recursive_directory_iterator(kRoot); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name.rfind("build", 0) == 0 || name.rfind('.', 0) == 0)) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && it->path().extension() == ".md") pages.push_back(it->path());
    }
    return pages;
}

}  // namespace

TEST(MarkdownTables, TheCheckFindsATableTouchingText) {
    struct Case {
        const char* page;
        std::vector<int> lines;
    } cases[] = {
        {"Text.\n\n| a | b |\n|---|---|\n| 1 | 2 |\n\nMore text.\n", {}},
        {"| a |\n|---|\n| 1 |\n", {}},
        {"| a |\n|---|\n| 1 |\nText under the table.\n", {4}},
        {"| a |\n|---|\n| 1 |\n Indented text under it.\n", {4}},
        {"Text over the table.\n| a |\n|---|\n", {2}},
        {"```\n| a |\ncode\n```\n", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(tables_touching_text(c.page), c.lines) << c.page;
}

TEST(MarkdownTables, EveryTableOfThePagesStandsApartFromTheText) {
    const std::vector<fs::path> pages = markdown_pages();
    ASSERT_GE(pages.size(), 5u) << "README.md and the pages of docs/";
    for (const fs::path& page : pages)
        for (int line : tables_touching_text(read_bytes(page.string())))
            ADD_FAILURE() << page.lexically_relative(kRoot).string() << ":" << line
                          << ": a table and text touch; a blank line must stand between them";
}
