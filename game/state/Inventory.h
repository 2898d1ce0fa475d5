#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioClip;
class Text;
}  // namespace engine

namespace game {

// The wallet: coins, bucks and coins ever earned, loaded from the store when created and
// written through at every change.
class Inventory : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "Inventory"; }
    int ExecutionOrder() const override;
    void DeclareFields(engine::FieldVisitor& fields) override;
    void Created() override;

    void InitValues();
    // Returns the new balance in a run scene, 0 in the menu.
    int AddCoins(int _nb);
    bool UseCoins(int _nb);
    void AddBucks(int _nb);
    bool UseBucks(int _nb);

    int32_t Bucks() const { return m_bucks; }
    int32_t Coins() const { return m_coinsOwned; }
    int32_t TotalCoins() const { return m_totalCoins; }

    // Scene data.
    bool m_inGame = false;
    engine::Ref<engine::Text> m_coins;
    const engine::AudioClip* m_buySound = nullptr;

private:
    bool Spend(int32_t& balance, std::string_view key, int nb);
    void RefreshMenu();

    int32_t m_bucks = 0;
    int32_t m_coinsOwned = 0;
    int32_t m_totalCoins = 0;
};

}  // namespace game
