/*
 * Reads a whole file with ReadFileContent and decodes it into lines, and writes lines back by
 * joining each with LineEnd into one buffer that a single SaveFileContent call stores.
 */
#include "platform/TextFile.h"

#include "platform/FileSave.h"
#include "platform/TextDecoding.h"

std::vector<std::string> ReadTextFileLines(const std::string& FileName) {
    std::string Data;
    if (!ReadFileContent(FileName, Data))
        throw EInOutError("Die Datei \"" + FileName + "\" kann nicht gelesen werden.");
    return DecodeTextLines(Data);
}

void WriteTextFileLines(const std::string& FileName, const std::vector<std::string>& Lines,
                        const std::string& LineEnd) {
    std::string Data;
    for (const std::string& Line : Lines)
        Data.append(Line).append(LineEnd);
    SaveFileContent(FileName, Data);
}
