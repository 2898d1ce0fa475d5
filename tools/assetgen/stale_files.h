#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace assetgen {

// The files a manifest already in `root` lists (none if it is missing or unreadable:
// the folder is a build output, and a broken manifest is about to be replaced).
std::set<std::string> listed_in_manifest(const std::filesystem::path& root);

// Removes what an older generator left in `root`: regular files this run did not
// write that an earlier manifest listed, or that have the extension of a file this run
// wrote (or of one it used to write) and sit in a folder it wrote into. Anything else
// (the build's content copy, a
// developer's own files) stays. Links are neither followed nor removed, so nothing
// outside `root` is touched. Folders emptied this way go too.
void remove_stale_files(const std::filesystem::path& root, const std::set<std::string>& written,
                        const std::set<std::string>& listed_before);

}  // namespace assetgen
