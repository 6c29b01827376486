#pragma once

#include <filesystem>
#include <vector>

namespace kelo::head {

// Keeps the owner's records from the machine's other users: the data folder
// becomes 0700, the databases 0600, and whatever the program makes from now
// on is its owner's alone (the process's file mode mask).
void MakeDataFolderPrivate(const std::filesystem::path& dataFolder);

// The folders whose files a browser may be shown: the records' own, never
// the data folder itself, which holds the program's keys and databases.
std::vector<std::filesystem::path> RecordFolders(const std::filesystem::path& dataFolder);

} // namespace kelo::head
