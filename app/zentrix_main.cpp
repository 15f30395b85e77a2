// Zentrix IQ: the game binary.
#include <cstdio>
#include <cstring>
#include <string>

namespace {
void PrintUsage() {
    std::puts(
        "Zentrix IQ\n"
        "usage: zentrix [--help] [--headless] [--script FILE] [--events FILE]\n"
        "  --help        show this text and exit\n"
        "  --headless    run without a window\n");
}
}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            PrintUsage();
            return 0;
        }
    }
    std::puts("Zentrix IQ: the window front end is not built yet; see --help.");
    return 0;
}
