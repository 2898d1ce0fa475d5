#pragma once

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace assets_test {

constexpr int kUnsignedByte = 5121;
constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedInt = 5125;
constexpr int kFloat = 5126;

// A binary glTF file under construction: its JSON document is open for tests to break.
class Glb {
public:
    Glb() { doc["asset"] = {{"version", "2.0"}}; }

    // Adds the values to the binary chunk as a new buffer view and a tightly packed
    // accessor over it; returns the accessor's index.
    template <class T>
    int Accessor(const std::vector<T>& values, int componentType, const char* type) {
        while (m_bin.size() % 4 != 0)
            m_bin.push_back('\0');
        const size_t offset = m_bin.size();
        m_bin.resize(offset + values.size() * sizeof(T));
        std::memcpy(m_bin.data() + offset, values.data(), values.size() * sizeof(T));
        // One object in an array, built in steps: clang 14 leaks a braced list nested three
        // deep in an assignment.
        nlohmann::json buffer = {{"byteLength", m_bin.size()}};
        doc["buffers"] = nlohmann::json::array({buffer});
        doc["bufferViews"].push_back(
            {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", values.size() * sizeof(T)}});
        doc["accessors"].push_back({{"bufferView", doc["bufferViews"].size() - 1},
                                    {"componentType", componentType},
                                    {"count", values.size()},
                                    {"type", type}});
        return static_cast<int>(doc["accessors"].size() - 1);
    }

    // The file's bytes: header, JSON chunk, and the binary chunk when there is data.
    std::string Bytes() const;
    void Write(const std::filesystem::path& file) const;

    nlohmann::json doc;

private:
    std::string m_bin;
};

}  // namespace assets_test
