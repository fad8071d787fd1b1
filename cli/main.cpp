// The vantrel command-line host. It drives the library through the C interface only.
#include <vantrel/vtl.h>

#include <cstdio>
#include <cstring>

namespace {

int usage(FILE *out)
{
    std::fputs("usage: vantrel --version | --help\n", out);
    return out == stderr ? 2 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("vantrel %s\n", VTLVersion());
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0)
        return usage(stdout);
    return usage(stderr);
}
