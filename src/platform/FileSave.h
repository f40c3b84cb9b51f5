// A file's whole content, read and saved so that at every moment, also when the process is
// killed, the file holds its old or its new content whole, or its old content lies whole in a kept
// copy beside it. A kept copy is the user's: it is never written back on its own, and a failed
// read names it.
#pragma once

#include "platform/InOutError.h"

#include <string>
#include <string_view>

// The file's whole content; waits while a save writes into the file. False when it cannot be read.
bool ReadFileContent(const std::string& FileName, std::string& Data);

// Makes Data the file's content, changing nothing else of it: owner, group, mode, extended
// attributes, hard links; a symbolic link, also a dangling one, stays a link and its target is
// written. The file is replaced through a new file beside it where that file would be the same
// but for its content; else the content is written into the file itself, its old content kept
// beside it meanwhile. Saves of one file wait for each other. On any failure EInOutError says what
// stood in the way, and an existing file keeps its old content.
void SaveFileContent(const std::string& FileName, std::string_view Data);

// For a file that could not be read: a German sentence that names the newest kept copy of its
// content that a killed save left whole, and says how to get the content back; empty when there
// is none. Changes no file.
std::string KeptCopyNote(const std::string& FileName);

// The points between the steps of a save, where a test may end the process.
enum class TSaveStep {
    Locked,          // both ways: the file is locked against other saves
    NewFileComplete, // replacing: the new content lies whole in a new file beside the file
    Replaced,        // replacing: the new file has the file's name
    CopyComplete,    // writing into: the old content lies whole beside the file, not yet a copy
    CopyKept,        // writing into: it is a kept copy under its own name
    FileEmptied,     // writing into: the file is empty
    FileWritten,     // writing into: the file holds the new content, durably
    CopyRemoved,     // writing into: the kept copy is gone
};
// Watch is called at each of those points in this process; nullptr stops it.
void WatchSaveSteps(void (*Watch)(TSaveStep));
