#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}

namespace game {

// The loading scenes: it shows a random tip while the next scene loads in the background.
// In the first-screen role it loads "StartLoadingScreen", in the splash role "Menu", and in
// the loading role the scene named by "LoadLevel", counting every pass towards a run and
// showing an interstitial on every third.
class SplashScreen : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "SplashScreen"; }
    int ExecutionOrder() const override;
    void DeclareFields(engine::FieldVisitor& fields) override;
    void Started() override;

    // Scene data.
    bool m_splashScreen = false;
    bool m_firstScreen = false;  // wins over m_splashScreen
    engine::Ref<engine::Text> m_tips;
    std::vector<std::string> m_tipsTab;

private:
    void ShowTip();
    void FitOverlay();
    std::string NextScene();
    std::string LoadingRoleScene();
};

}  // namespace game
