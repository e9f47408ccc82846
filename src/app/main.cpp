#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <random>

#include "app/Startup.h"
#include "engine/app/Application.h"
#include "framework/kernel/Settings.h"

namespace threefold {
namespace {

// The first of these variables that is set and not empty.
std::string Environment(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (const char* value = std::getenv(name); value && *value) return value;
    return "";
}

std::filesystem::path DefaultDataFolder() {
    const std::filesystem::path base = Environment({"XDG_DATA_HOME"});
    // With HOME at /home/me and no XDG_DATA_HOME this gives /home/me/.local/share/threefold.
    return (base.empty() ? std::filesystem::path(Environment({"HOME"})) / ".local/share" : base) / "threefold";
}

void Play(AppOptions options) {
    // Declared first, so that it is still there for what the game says as it quits.
    std::unique_ptr<standin::StandInServer> server;
    // Has to exist before StartStandInServer, which reads the content folder from
    // Application::Current().
    Application app(std::move(options));
    if (const auto fault = SettingsStore::FindFault()) throw std::runtime_error(*fault);
    if (NeedsStandInServer()) server = StartStandInServer({app.DataFolder() / "standin"});
    // Without a server the address is empty, but then FormalServerUrl is already set, so StartGame
    // does not copy it there.
    StartGame(server ? server->Url() : "");
    app.Run();
}

}  // namespace
}  // namespace threefold

int main(int argc, char** argv) {
    using namespace threefold;

    AppOptions options{.DataFolder = DefaultDataFolder(),
                       .Seed = std::random_device()(),
                       .HasWindow = true,
                       .ScreenSize = {},
                       .SystemLocale = Environment({"LC_ALL", "LC_MESSAGES", "LANG"}),
                       .Version = THREEFOLD_VERSION,
                       .Icon = "AppIcon"};

    CLI::App commandLine("Threefold: collect units, merge three into one, place them and watch them fight.",
                         "threefold");
    commandLine.set_version_flag("--version", THREEFOLD_VERSION);
    commandLine.add_option("--data-dir", options.DataFolder, "Where the saves and the log are kept")
        ->type_name("DIR")
        ->capture_default_str();
    // Each --set takes exactly one value, so several overrides need the option repeated.
    commandLine.add_option("--set", options.Overrides, "Overrides a value of content/settings; may be repeated")
        ->type_name("Class.Field=value")
        ->allow_extra_args(false);

    try {
        commandLine.parse(argc, argv);
        Play(std::move(options));
    } catch (const CLI::Success& request) {
        // Help and version requests arrive as exceptions too. This handler must stand first,
        // because CLI::Success also derives from std::exception and would be reported as a
        // failure.
        return commandLine.exit(request);
    } catch (const std::exception& fault) {
        std::cerr << "threefold: " << fault.what() << '\n';
        return EXIT_FAILURE;
    }
}
