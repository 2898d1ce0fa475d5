/*
 * Writes asset files under a root folder and keeps a JSON record of them. The model, PNG and Ogg
 * writers encode their data, add facts to the entry and hand both to one common writer, which
 * stores the bytes and then files the entry under its path. The manifest joins these records with
 * the free-form sections, so it has to be written after both are filled.
 */
#include "output.h"

#include <fstream>
#include <stdexcept>

#include "glb_writer.h"
#include "ogg.h"

namespace assetgen {

namespace fs = std::filesystem;

void Output::write(const std::string& path, const std::vector<std::uint8_t>& bytes,
                   nlohmann::json entry) {
    fs::path target = root_ / path;
    fs::create_directories(target.parent_path());
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // A failure seen here, a failed open included, throws before the entry is recorded.
    if (!file) throw std::runtime_error("cannot write " + target.string());
    entry["bytes"] = bytes.size();
    // Writing a path again replaces both the file and its entry.
    files_[path] = std::move(entry);
}

void Output::write_model(const std::string& path, const Model& model, const std::string& kind) {
    write(path, encode_glb(model),
          {{"kind", kind}, {"nodes", model.node_names()}, {"triangles", model.triangle_count()}});
}

void Output::write_png(const std::string& path, const Image& image, nlohmann::json entry) {
    entry["width"] = image.width();
    entry["height"] = image.height();
    write(path, image.encode_png(), std::move(entry));
}

void Output::write_ogg(const std::string& path, const std::vector<float>& samples, int sample_rate,
                       float quality, nlohmann::json entry) {
    entry["seconds"] = static_cast<double>(samples.size()) / sample_rate;
    entry["sample_rate"] = sample_rate;
    write(path, encode_ogg(samples, sample_rate, quality), std::move(entry));
}

std::set<std::string> Output::written() const {
    std::set<std::string> paths;
    for (const auto& [path, entry] : files_.items())
        paths.insert(path);
    return paths;
}

void Output::write_manifest() {
    nlohmann::json manifest = sections_;
    // Set after the sections are copied, so the file list wins over a section that is also called
    // "files".
    manifest["files"] = files_;
    // Written aside and renamed, so a stopped run never leaves a manifest that
    // lists files it did not finish.
    fs::path temp = root_ / "manifest.json.tmp";
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file << manifest.dump(2) << "\n";
    // Closing flushes the buffer, so the check below also catches late write errors before the
    // rename.
    file.close();
    if (!file) throw std::runtime_error("cannot write " + temp.string());
    fs::rename(temp, root_ / "manifest.json");
}

}  // namespace assetgen
