// main() of a program holding several tests (tests/common/testentry.h): runs the one named by the
// first argument, as if it were a program of its own.
//   <folder>_tests <test> [Qt Test options]

#include "testentry.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string name;
    ChoralinkTestEntry::Main main;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

} // namespace

bool ChoralinkTestEntry::add(const char* file, Main main) {
    std::string name = file;
    const std::size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) {
        name.erase(0, slash + 1);
    }
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) {
        name.erase(dot);
    }
    entries().push_back({name, main});
    return true;
}

int main(int argc, char* argv[]) {
    if (argc > 1) {
        for (const Entry& entry : entries()) {
            if (entry.name == argv[1]) {
                // The test's name stands in for the program's, in the same folder: Qt takes the
                // application name from it (and with it the names of settings, sockets and
                // folders that a test derives from it), as when each test was a program.
                std::string program = argv[0];
                const std::size_t slash = program.find_last_of('/');
                program.replace(slash == std::string::npos ? 0 : slash + 1, std::string::npos,
                                entry.name);
                argv[1] = program.data();
                return entry.main(argc - 1, argv + 1);
            }
        }
    }
    std::fprintf(stderr, "usage: %s <test> [Qt Test options]\nits tests:", argv[0]);
    for (const Entry& entry : entries()) {
        std::fprintf(stderr, " %s", entry.name.c_str());
    }
    std::fprintf(stderr, "\n");
    return 2;
}
