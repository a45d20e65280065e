// Helpers for tests that work with files: reading files, a scratch folder, and the log.
#pragma once

#include <string>
#include <vector>

std::vector<unsigned char> ReadFileBytes(const std::string& path);
std::string ReadFileText(const std::string& path);

// Path of a file below the source tree (for example "resources/ammo.json").
std::string SourcePath(const std::string& relative);

// Empties "log.txt" in the current folder and returns what is written there afterwards.
void ResetLog();
std::string LogText();
