/*
 * Gives a test its own directory for the lifetime of one object, plus helpers that read and write
 * whole files in binary mode so bytes come back unchanged.
 */
#pragma once
// A fresh folder under /tmp for one test, removed afterwards.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    // mkdtemp replaces the X characters in place, so it needs this writable copy.
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-store-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

inline std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}
