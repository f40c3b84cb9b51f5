/*
 * Reads every extended attribute of an open file into a name-to-value map and makes a second
 * file's set equal to it. ReadSized asks the kernel for a size, reads into a buffer of that size,
 * and asks again when the data grew in between. ReadAttributes uses it first for the list of names
 * and then for each value. CarryOverExtendedAttributes reads both files before changing either,
 * then removes names the source lacks and writes only values that are missing or differ.
 */
#include "platform/ExtendedAttributes.h"

#include <cerrno>
#include <map>
#include <optional>
#include <string>

#include <sys/types.h>
#include <sys/xattr.h>

namespace {

using TAttributes = std::map<std::string, std::string>;

// A list or value whose size may change between asking for it and reading it: asked again then.
template <class TRead> std::optional<std::string> ReadSized(TRead Read) {
    for (;;) {
        const ssize_t Size = Read(nullptr, 0);
        if (Size < 0)
            return std::nullopt;
        std::string Bytes(static_cast<std::size_t>(Size), '\0');
        const ssize_t Got = Read(Bytes.data(), Bytes.size());
        if (Got >= 0) {
            Bytes.resize(static_cast<std::size_t>(Got));
            return Bytes;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
}

std::optional<TAttributes> ReadAttributes(int Fd) {
    const auto Names =
        ReadSized([Fd](char* Out, std::size_t Size) { return ::flistxattr(Fd, Out, Size); });
    // A file system without attribute support gives an empty map rather than a failure, so
    // carrying over between two such files succeeds with nothing to do.
    if (!Names)
        return errno == ENOTSUP ? std::optional<TAttributes>(TAttributes{}) : std::nullopt;
    TAttributes Attributes;
    // The list holds names, each ended by a zero byte: for "a\0bc\0" (5 bytes) Start goes 0, 2, 5.
    for (std::size_t Start = 0; Start < Names->size();) {
        const std::string Name = Names->c_str() + Start;
        Start += Name.size() + 1;
        const auto Value = ReadSized(
            [&](char* Out, std::size_t Size) { return ::fgetxattr(Fd, Name.c_str(), Out, Size); });
        if (!Value)
            return std::nullopt;
        Attributes.emplace(Name, *Value);
    }
    return Attributes;
}

} // namespace

bool CarryOverExtendedAttributes(int From, int To) {
    const auto Wanted = ReadAttributes(From);
    const auto Present = ReadAttributes(To);
    if (!Wanted || !Present)
        return false;
    for (const auto& [Name, Value] : *Present)
        if (!Wanted->contains(Name) && ::fremovexattr(To, Name.c_str()) != 0)
            return false;
    for (const auto& [Name, Value] : *Wanted) {
        const auto Had = Present->find(Name);
        if ((Had == Present->end() || Had->second != Value) &&
            ::fsetxattr(To, Name.c_str(), Value.data(), Value.size(), 0) != 0)
            return false;
    }
    return true;
}
