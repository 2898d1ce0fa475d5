#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// Once every block has drawn its first layout, removes the layouts the run can no longer
// use: the other difficulty's pool and the starter layouts no block took. Then it removes
// its own object.
class DifficultyBlocSelector : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "DifficultyBlocSelector"; }
    void Started() override;

    static inline std::vector<engine::Ref<engine::Object>> m_starterBlocs;
    static inline std::vector<engine::Ref<engine::Object>> m_hardBlocs;
    static inline std::vector<engine::Ref<engine::Object>> m_normalBlocs;
};

}  // namespace game
