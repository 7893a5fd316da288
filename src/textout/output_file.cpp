/*
 * Writes through stdio: a failed write or flush records its errno and throws FileError, and close
 * turns any failure into an error even if later writes succeeded. A WholeOnClose file is renamed
 * over its name only when all went well, otherwise its temporary file is removed. Also makes
 * temporary names, shortening a name too long for MaxFileNameBytes with a hash of it.
 */
#include "textout/output_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "textout/file_naming.h"

namespace {

FileError write_error(const std::string& path, int error) {
    // errno 0 (or -1 passed down as 0) gives the generic text.
    return FileError(path, error ? std::strerror(error) : "the write failed", FileError::Step::Write);
}

}  // namespace

OutputFile::~OutputFile() {
    // Only after a failure: every normal path closes the file itself, checked.
    if (!f_) return;
    std::fclose(f_);
    remove_temporary();
}

void OutputFile::remove_temporary() const {
    if (!temporary_.empty()) std::remove(temporary_.c_str());
}

void OutputFile::fail() {
    // -1 marks a failure without errno, so close still treats the file as failed.
    failure_ = errno ? errno : -1;
    throw write_error(path_, errno);
}

void OutputFile::write(std::string_view bytes) {
    if (bytes.empty()) return;
    // errno is cleared so that fail reports only this call's error.
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size()) fail();
    // The column counts bytes, not characters.
    column_ += static_cast<int>(bytes.size());
}

void OutputFile::write_lines(std::string_view lines) {
    write(lines);
    column_ = 1;
}

void OutputFile::end_line() {
    errno = 0;
    if (std::fwrite("\r\n", 1, 2, f_) != 2) fail();
    column_ = 1;
}

void OutputFile::flush() {
    errno = 0;
    if (std::fflush(f_) != 0) fail();
}

void OutputFile::close() {
    if (!f_) return;
    std::FILE* f = f_;
    // f_ is nulled before anything can throw, so the destructor never closes the stream a second
    // time.
    f_ = nullptr;
    errno = 0;
    int error = std::fclose(f) != 0 ? (errno ? errno : -1) : 0;
    // A write that failed earlier leaves the file incomplete even when what
    // came after it reached the disk.
    if (!error) error = failure_;
    if (!error && !temporary_.empty() && std::rename(temporary_.c_str(), path_.c_str()) != 0)
        error = errno ? errno : -1;
    if (!error) return;
    remove_temporary();
    throw write_error(path_, error > 0 ? error : 0);
}

void OutputFile::discard() {
    if (!f_) return;
    std::FILE* f = f_;
    f_ = nullptr;
    std::fclose(f);
    remove_temporary();
}

std::string name_within_limit(std::string_view lead, std::string_view name, std::string_view suffix) {
    if (lead.size() + name.size() + suffix.size() <= MaxFileNameBytes)
        return std::string(lead) + std::string(name) + std::string(suffix);
    // FNV-1a's 64-bit offset basis and prime.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char digits[17];
    // 16 hexadecimal digits and the closing NUL fill the 17 chars.
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    const std::string_view kept =
        whole_characters_within(name, MaxFileNameBytes - lead.size() - suffix.size() - 1 - 16);
    return std::string(lead) + std::string(kept) + "~" + digits + std::string(suffix);
}

namespace {

// A temporary name of `path` that begins with `lead` ("." or nothing).
std::string temporary_form(const std::string& path, std::string_view lead) {
    const std::size_t start = name_start(path);
    // The folder part, its slash included, is kept as it is; only the last name is shortened.
    return path.substr(0, start) +
           name_within_limit(lead, std::string_view(path).substr(start), TemporarySuffix);
}

}  // namespace

std::string temporary_name(const std::string& path) {
    return temporary_form(path, ".");
}

std::string earlier_temporary_name(const std::string& path) {
    return temporary_form(path, "");
}

bool is_temporary_name(std::string_view path) {
    // Both forms end with TemporarySuffix, so the leading dot is not checked.
    return path.substr(name_start(path)).ends_with(TemporarySuffix);
}
