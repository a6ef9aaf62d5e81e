/*
 * Prints a notice to standard error and returns exit status 2.
 */
#include <cstdio>

int main(int, char**)
{
    std::fprintf(stderr, "picta: not built yet\n");
    return 2;
}
