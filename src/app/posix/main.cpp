#include <cstdio>
int main() { std::puts("tavik: the host CAD program's circle-solid tool (core not built yet)"); return 0; }
