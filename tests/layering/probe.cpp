// Compiled as game code, with one header named by the build: see tests/layering/CMakeLists.txt.
#include TA_PROBE_HEADER

int main() { return 0; }
