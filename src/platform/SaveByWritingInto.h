// Saving by writing into the file itself, which so keeps its owner, group, other names,
// extended attributes and the folder's say over it. Its old content is kept beside it until the
// new one is written; when writing fails it goes back, and after a killed save the kept copy
// stays for the user.
#pragma once

#include "platform/SaveParts.h"

#include <filesystem>
#include <string>
#include <string_view>

// File is the file under the name, locked by the caller. Throws EInOutError when the save fails.
void SaveByWritingInto(const std::string& FileName, const std::filesystem::path& Target,
                       const TLockedFile& File, std::string_view Data);
