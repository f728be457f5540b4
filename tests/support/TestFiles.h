#pragma once

// Small files that the tests write and read back byte for byte.

#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <string>

// Writes `bytes` to the file `name` in `dir` and returns its path.
inline std::string writeTestFile(const QTemporaryDir& dir, const std::string& name, const std::string& bytes)
{
    const std::string path = dir.path().toStdString() + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

inline std::string readTestFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
