#pragma once

#include <filesystem>

namespace desktop_testing {

// A small asset folder like the generated one, written once per process under the system's
// temporary folder: the interface font (the generated one), a sliced panel "ui/panel" (64x64, a 16-pixel dark
// rim round a white middle), a striped texture "textures/stripes" (white on the left, yellow
// on the right), a mid-grey "textures/grey", and the manifest
// recording the panel's border.
std::filesystem::path TestAssetRoot();

}  // namespace desktop_testing
