// Run while configuring: reads lines "name=value" from the file given and prints the name of every
// value that the program's own conversion cannot turn into GBK, one per line.
#include <fstream>
#include <iostream>
#include <string>

#include "core/codec.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::ifstream values(argv[1], std::ios::binary);
  if (!values) return 2;
  std::string line;
  while (std::getline(values, line)) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    if (!guild::gbkFromUtf8(std::string_view(line).substr(equals + 1)))
      std::cout << line.substr(0, equals) << '\n';
  }
  return 0;
}
