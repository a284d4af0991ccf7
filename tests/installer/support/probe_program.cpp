// installer_probe EXIT-CODE [FILE [DELAY-MS | @GATE]]: waits DELAY-MS milliseconds, or until
// the file GATE exists, writes its arguments, one a line, to FILE and ends with EXIT-CODE
// (FILE and GATE in its working folder when relative). The process tests run it from a machine
// folder; a gate lets a test see it running for as long as the test needs.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    if (argc >= 4 && argv[3][0] == '@') {
        while (access(argv[3] + 1, F_OK) != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } else if (argc >= 4) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[3])));
    }
    if (argc >= 3) {
        std::ofstream out(argv[2]);
        for (int i = 0; i < argc; ++i)
            out << argv[i] << "\n";
    }
    return std::atoi(argv[1]);
}
