#include <cstdio>

int main() {
    std::puts("Quiz Zanbel is being built.");
    return 0;
}
