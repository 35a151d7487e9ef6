#include "game/app/GameInfo.h"

#include <cstdio>

int main()
{
    std::printf("%s\n", kGameName);
    return 0;
}
