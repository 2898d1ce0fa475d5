#pragma once

#include <string_view>

namespace engine {

// How a full-screen advertisement ended, as the service reports it.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

// Hears the advertising service's reports for every placement. Reports arrive on the main
// thread during the frame, never inside the call that caused them.
class AdsListener {
public:
    virtual ~AdsListener() = default;
    virtual void AdsReady(std::string_view /*placementId*/) {}
    virtual void AdsError(std::string_view /*message*/) {}
    virtual void AdsStarted(std::string_view /*placementId*/) {}
    virtual void AdsFinished(std::string_view /*placementId*/, ShowResult /*result*/) {}
};

}  // namespace engine
