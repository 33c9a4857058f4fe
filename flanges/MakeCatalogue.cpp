// Turns the delivered SQL text of the flange catalogue into the
// database file. Usage: make_catalogue <output file> <sql file>...
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "FileSys.h"
#include "UFlangeCatalogue.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: make_catalogue <output file> <sql file>...\n";
    return 2;
  }
  try {
    std::vector<std::string> scripts;
    for (int i = 2; i < argc; ++i) scripts.push_back(ReadFileBytes(argv[i]));
    CreateCatalogueFile(argv[1], scripts);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
