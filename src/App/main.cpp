// The client's entry point.
#include <cstdio>

int main()
{
    std::fputs("tankdice: no match can be played yet: the rules engine is still being built.\n", stderr);
    return 2;
}
