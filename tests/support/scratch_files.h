#pragma once
// Files that tests write and read back.
#include <string>

namespace cohort_fixture {

// The bytes of a file ("" when it cannot be read).
std::string file_bytes(const std::string& path);
// A path in a fresh folder under the system's temporary folder.
std::string scratch_path(const std::string& file_name);

}  // namespace cohort_fixture
