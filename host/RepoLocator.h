#pragma once

#include <string>
#include <vector>

namespace host {

// Finds the repository's files from wherever zarvelle runs: the executable sits in
// build/<type>/host/ and the working directory may be anywhere inside the repository.
class RepoLocator {
public:
    // The first `relative` path that exists under one of the folders or their parents, tried
    // folder by folder, nearest parent first; "" when none has it.
    static std::string find(const std::string& relative, const std::vector<std::string>& startFolders);

    static std::string executableFolder();  // the folder of the running executable, "" if unknown
    static std::string workingFolder();     // the current directory
};

}  // namespace host
