// aerodash_assetgen OUTDIR AIRCRAFT_LIST: writes every generated asset of the game
// into OUTDIR, the same bytes on every run.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "app_icon.h"
#include "conventions.h"
#include "effects.h"
#include "fonts.h"
#include "hangar.h"
#include "hangar_assets.h"
#include "music.h"
#include "output.h"
#include "pickups.h"
#include "sound_effects.h"
#include "stale_files.h"
#include "track_models.h"
#include "track_textures.h"
#include "ui_art.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    CLI::App app{"Generates the models, textures, sounds and music of Aerodash."};
    std::string out_dir;
    std::string aircraft_list;
    app.add_option("OUTDIR", out_dir, "folder to write the assets into")->required();
    app.add_option("AIRCRAFT_LIST", aircraft_list, "content/aircraft.json")
        ->required()
        ->check(CLI::ExistingFile);
    std::string fonts = "/usr/share/fonts/truetype/dejavu";
    app.add_option("--fonts", fonts, "folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf")
        ->check(CLI::ExistingDirectory);
    CLI11_PARSE(app, argc, argv);

    try {
        // Everything that can fail on bad input happens before the folder is touched.
        auto hangar = assetgen::read_hangar(aircraft_list);
        auto aircraft = assetgen::build_hangar_models(hangar);

        fs::create_directories(out_dir);
        const auto listed_before = assetgen::listed_in_manifest(out_dir);
        fs::remove(fs::path(out_dir) / "manifest.json");
        assetgen::Output out(out_dir);
        assetgen::write_conventions(out);
        assetgen::write_hangar(out, hangar, aircraft);
        assetgen::write_track_models(out);
        assetgen::write_track_textures(out);
        assetgen::write_pickups(out);
        assetgen::write_effects(out);
        assetgen::write_ui_art(out);
        assetgen::write_app_icon(out);
        assetgen::write_fonts(out, fonts);
        assetgen::write_sound_effects(out);
        assetgen::write_music(out);
        out.write_manifest();
        // Files an older generator made and this one no longer does would otherwise
        // stay in the folder, and the game, the package and the page would carry them.
        assetgen::remove_stale_files(out_dir, out.written(), listed_before);
    } catch (const std::exception& e) {
        std::cerr << "aerodash_assetgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
