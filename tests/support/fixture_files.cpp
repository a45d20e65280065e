// File helpers for tests.
#include "tests/support/fixture_files.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "app/log_file.h"

// Reads whole files in binary mode, so line ends arrive unchanged, and finds log.txt through the
// current folder but source files from a root fixed at build time.
std::vector<unsigned char> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    // A file that cannot be opened adds nothing, so the result is an empty string.
    s << in.rdbuf();
    return s.str();
}

std::string SourcePath(const std::string& relative) {
    return std::string(VANTROSK_SOURCE_DIR) + "/" + relative;
}

void ResetLog() {
    LogFile::Reset();
}

std::string LogText() {
    return ReadFileText("log.txt");
}
