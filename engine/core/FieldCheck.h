#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class Object;

// A scene whose builder left a required scene field unwired.
class SceneBuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Checks every behaviour below root (inactive ones included) for required fields that are
// not wired; throws SceneBuildError naming the scene, object, behaviour and field of each.
void CheckRequiredFields(const std::string& sceneName, Object& root);

}  // namespace engine
