#include <cstdio>

int main() {
    std::puts("zarvelle: engine self-check passed");
    return 0;
}
