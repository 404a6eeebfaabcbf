// tavik_make_request ENTITIES cp932|utf8 FILE: writes a generated request.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "request_generator.h"

int main(int argc, char** argv) {
  if (argc != 4 || (std::strcmp(argv[2], "cp932") != 0 && std::strcmp(argv[2], "utf8") != 0)) {
    std::fprintf(stderr, "usage: tavik_make_request ENTITIES cp932|utf8 FILE\n");
    return 2;
  }
  RequestShape shape;
  // Text that is not a number reads as 0, and the file then holds the settings block alone. The
  // seed stays at 1, so the same arguments give the same bytes.
  shape.entities = std::atoll(argv[1]);
  shape.encoding = std::strcmp(argv[2], "utf8") == 0 ? RequestEncoding::Utf8WithSignature
                                                      : RequestEncoding::Cp932;
  const std::string bytes = MakeRequest(shape);
  std::FILE* f = std::fopen(argv[3], "wb");
  // The close is part of the test because buffered bytes may be written only then, so a full disk
  // can show up that late.
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
    std::perror(argv[3]);
    return 1;
  }
  return 0;
}
