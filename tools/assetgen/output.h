#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "image.h"
#include "model.h"

namespace assetgen {

// The generated asset folder: writes each file and records it in the manifest,
// which is written last so that its presence means a complete folder.
class Output {
public:
    explicit Output(std::filesystem::path root) : root_(std::move(root)) {}

    // `entry` describes the file in the manifest; it must name the file's "kind".
    void write(const std::string& path, const std::vector<std::uint8_t>& bytes,
               nlohmann::json entry);

    void write_model(const std::string& path, const Model& model, const std::string& kind);
    void write_png(const std::string& path, const Image& image, nlohmann::json entry);
    void write_ogg(const std::string& path, const std::vector<float>& samples, int sample_rate,
                   float quality, nlohmann::json entry);

    // Sections of the manifest beside the file list (layouts, field maps).
    nlohmann::json& section(const std::string& name) { return sections_[name]; }
    void write_manifest();
    // The paths written so far, as the manifest lists them.
    std::set<std::string> written() const;

private:
    std::filesystem::path root_;
    nlohmann::json files_ = nlohmann::json::object();
    nlohmann::json sections_ = nlohmann::json::object();
};

}  // namespace assetgen
