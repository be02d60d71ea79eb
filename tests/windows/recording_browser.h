// The recorder (recorder.exe beside the tests) as the program registered for http and https
// addresses, in the test's wine prefix only, and what it recorded: what the desktop opener handed on.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/windows_shell.h"

namespace guild::test {

inline std::wstring besideUs(const wchar_t* name) {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
  return path.substr(0, path.find_last_of(L'\\') + 1) + name;
}

inline std::string utf8(const std::wstring& wide) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

inline void registerRecorder() {
  const std::wstring command = quoteArgument(besideUs(L"recorder.exe")) + L" \"%1\"";
  for (const wchar_t* key : {L"http\\shell\\open\\command", L"https\\shell\\open\\command"}) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CLASSES_ROOT, key, nullptr, REG_SZ, command.c_str(),
                              static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }
}

inline void forgetRecorded() { DeleteFileW(besideUs(L"recorded.txt").c_str()); }

// The lines that the recorder's runs wrote, without their "end" lines, once `runs` runs have ended;
// what there is after ten seconds.
inline std::vector<std::string> recorded(int runs = 1) {
  std::vector<std::string> lines;
  for (int i = 0; i < 200; ++i) {
    std::ifstream in(std::filesystem::path(besideUs(L"recorded.txt")), std::ios::binary);
    lines.clear();
    int ended = 0;
    for (std::string line; std::getline(in, line);) {
      if (line == "end")
        ++ended;
      else
        lines.push_back(line);
    }
    if (ended >= runs) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return lines;
}

}  // namespace guild::test
