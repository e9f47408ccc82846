/*
 * Reads the command line and runs one of two jobs: baking the content folder into the package, or
 * drawing a contact sheet. Problems that the baking returns and exceptions from either job end up
 * in one list, which is printed to the error stream and decides the exit code.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "ContactSheet.h"
#include "Package.h"

int main(int argc, char** argv) {
    using namespace threefold::packer;

    CLI::App app("Bakes Threefold's content into the asset package.");
    // Exactly one subcommand has to be given.
    app.require_subcommand(1);

    std::filesystem::path content, baked;
    CLI::App* bake = app.add_subcommand("bake", "Bring the package up to date");
    bake->add_option("content", content, "The content folder")->required();
    bake->add_option("baked", baked, "The folder that the package goes into")->required();

    ContactSheetOptions options;
    CLI::App* sheet = app.add_subcommand("sheet", "Draw a labelled contact sheet");
    sheet->add_option("output", options.Output, "The PNG to write")->required();
    sheet->add_option("sources", options.Sources, "SVG files or folders")->required()->check(CLI::ExistingPath);
    sheet->add_option("--only", options.Filter, "A regular expression for the sprite names");
    sheet->add_option("--cell", options.CellSize, "Pixels for each sprite")->check(CLI::Range(16, 4096));
    sheet->add_option("--width", options.Width, "Pixels across the sheet");

    // The macro returns from main by itself on a bad command line, and also after printing the
    // help.
    CLI11_PARSE(app, argc, argv);

    std::vector<std::string> problems;
    try {
        if (*bake) problems = BakePackage(content, baked);
        if (*sheet) WriteContactSheet(options);
    } catch (const std::exception& error) {
        problems.emplace_back(error.what());
    }
    for (const auto& problem : problems) std::cerr << "error: " << problem << '\n';
    return problems.empty() ? 0 : 1;
}
