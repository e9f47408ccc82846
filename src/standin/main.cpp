#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "standin/server/StandInServer.h"

namespace {

sigset_t BlockQuitSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Blocks them for this thread and those it starts later. A blocked signal stays pending
    // instead of ending the process, which is what sigwait needs.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace threefold::standin;

    ServerOptions options;
    // The default lies beside the executable, wherever the program was started from:
    // /opt/game/server gives /opt/game/content-source.
    auto content = std::filesystem::read_symlink("/proc/self/exe").replace_filename("content-source");
    CLI::App app("Threefold's stand-in server: the lookups, the game server and the SDK's back end, on 127.0.0.1.");
    app.set_version_flag("--version", THREEFOLD_VERSION);
    app.add_option("--port", options.Port, "Default: the port of the last run; 0 takes any free one")
        ->check(CLI::Range(0, 65535));
    app.add_option("--data-dir", options.DataFolder, "Where the accounts are kept")->required();
    app.add_option("--content", content, "The content folder");
    // Faults for trying the game by hand, as the tests make them.
    std::uint32_t failEvery = 0, dropAnswersTo = 0;
    std::string loseAnswersOn;
    app.add_option("--fail-every", failEvery, "Every request with this message id fails on the server");
    app.add_option("--drop-answers-to", dropAnswersTo, "Requests with this message id get no answer");
    app.add_option("--lose-answers-on", loseAnswersOn, "HTTP paths with this prefix are carried out, but fail");
    app.add_flag("--takes-jumps", options.TakesJumps,
                 "A level start at any level of any chapter is taken, as the debug page's jumps make one");
    // Returns from main on a wrong option, and also after --help or --version, so no folder is
    // made in those cases.
    CLI11_PARSE(app, argc, argv);

    // Before the server's thread starts, so that it inherits the mask.
    const sigset_t quitSignals = BlockQuitSignals();
    try {
        // A folder that exists already is no error.
        std::filesystem::create_directories(options.DataFolder);
        StandInServer server(options, content);
        // Zero means that the fault is off, so message id 0 cannot be chosen.
        if (failEvery) server.FailHandlingOfEvery(failEvery);
        if (dropAnswersTo) server.DropAnswersTo(dropAnswersTo);
        if (!loseAnswersOn.empty()) server.LoseAnswersOn(loseAnswersOn);
        // std::endl flushes, so a program reading this through a pipe gets the address at once.
        std::cout << server.Url() << std::endl;
        int signal = 0;
        // After the signal the server is destroyed at the end of this block, and main returns 0.
        sigwait(&quitSignals, &signal);
    } catch (const std::exception& error) {
        std::cerr << "threefold-standin: " << error.what() << '\n';
        return 1;
    }
}
