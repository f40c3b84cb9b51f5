// Saving by replacing: the new content goes into a new file beside the target, which then takes
// the target's name, so that the file is the old or the new one whole at every moment.
#pragma once

#include "platform/SaveParts.h"

#include <filesystem>
#include <string>
#include <string_view>

// Old is the file under the name, locked by the caller, or nullptr where there is none: then the
// new file gets the mode that the umask or the folder's default access list gives any new file.
// Else it gets Old's mode and extended attributes; where these cannot be given, nothing is
// changed and false is returned. Throws EInOutError when the save fails.
bool SaveByReplacing(const std::string& FileName, const std::filesystem::path& Target,
                     std::string_view Data, const TLockedFile* Old);
