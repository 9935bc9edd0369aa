#include <cstdio>

int main() {
    std::puts("Zeitgleichung: the window is not there yet; this build has the astronomy core only.");
    return 0;
}
