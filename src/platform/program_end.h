#pragma once
// A deliberate end of the program (Quit, a data error, the end of a side path).
// Thrown from inside a command and caught only by the dispatcher; it is not a
// std::exception so that no `catch (const std::exception&)` swallows it.
#include <string>

namespace platform {

struct ProgramEnd {
    std::string reason;
};

}  // namespace platform
