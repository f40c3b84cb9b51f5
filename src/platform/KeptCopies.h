// The copies of a file's old content that a save writing into the file keeps beside it. They are
// matched to the file by its identity, which all its hard links share, not by a name.
#pragma once

#include <filesystem>
#include <string>

#include <sys/stat.h>

// What the names of the kept copies of File begin with.
std::string KeptCopyPrefix(const struct stat& File);
// A name for a new kept copy of File, beside Target, that no earlier copy has: the rename that
// gives a copy its name must not take an older one's place.
std::string NewKeptCopyName(const std::filesystem::path& Target, const struct stat& File);
// The end of a kept copy's name; it takes that name only once it is whole.
constexpr const char* KeptCopySuffix = ".alt";
