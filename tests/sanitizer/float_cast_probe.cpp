// Converts its argument to int; the value comes from outside so nothing is folded away.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const float value = argc > 1 ? std::strtof(argv[1], nullptr) : 0.0f;
  const int converted = static_cast<int>(value);
  std::printf("converted to %d\n", converted);
  return 3;
}
