#pragma once
// A fault in a data file: the reader stops and raises it; the command
// boundary shows one message box with this title and text, closes every file
// and ends the program.
#include <stdexcept>
#include <string>

class DataError : public std::runtime_error {
   public:
    DataError(std::string title, std::string text)
        : std::runtime_error(text), title_(std::move(title)), text_(std::move(text)) {}
    const std::string& title() const { return title_; }
    const std::string& text() const { return text_; }

   private:
    std::string title_;
    std::string text_;
};
