// installer_probe EXIT-CODE [FILE [DELAY-MS]]: waits DELAY-MS milliseconds, writes its
// arguments, one a line, to FILE (in its working folder when relative) and ends with
// EXIT-CODE. The process tests run it from a machine folder.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    if (argc >= 4)
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[3])));
    if (argc >= 3) {
        std::ofstream out(argv[2]);
        for (int i = 0; i < argc; ++i)
            out << argv[i] << "\n";
    }
    return std::atoi(argv[1]);
}
