// Text files of the settings store and the mechanism files: read as lines, written whole.
#pragma once

#include "platform/InOutError.h"

#include <string>
#include <vector>

// The lines of a text file as UTF-8, decoded as DecodeTextLines does. Throws EInOutError when the
// file cannot be read.
std::vector<std::string> ReadTextFileLines(const std::string& FileName);

// Saves the lines, each followed by LineEnd, as UTF-8 without a byte-order mark, as
// SaveFileContent does: on any failure EInOutError says what stood in the way, and an existing file
// keeps its old content.
void WriteTextFileLines(const std::string& FileName, const std::vector<std::string>& Lines,
                        const std::string& LineEnd = "\r\n");
