/*
 * Plays one player's music from a shuffled track list and keeps the three sound switches in step
 * between the menu's buttons and the store. Created loads the switches, or seeds them on a first
 * launch, and Started sets off PlayForever, which looks at the audio source once a second and
 * calls LaunchMusic when it has gone silent. The button handlers flip the member copy, write it to
 * the store and refresh one label. The polling loop decides by the store, not by the copies, so a
 * handler has to write the store for its change to hold.
 */
#include "game/flow/Radio.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/SoundSwitches.h"
#include "game/state/Constants.h"
#include "game/state/Keys.h"

namespace game {

void Radio::DeclareFields(engine::FieldVisitor& fields) {
    // An empty list has to be refused separately, since none_of is true for it.
    bool everyTrack = !m_musics.empty() && std::none_of(m_musics.begin(), m_musics.end(),
                                                        [](const auto* clip) { return !clip; });
    fields.Value("m_musics", everyTrack, engine::Need::Required);
    // Only the menu's player has a sound screen.
    const engine::Need screen = m_inMenu ? engine::Need::Required : engine::Need::Optional;
    fields.Reference("m_menuTxtBtn", m_menuTxtBtn, screen, -1);
    fields.Reference("m_gameTxtBtn", m_gameTxtBtn, screen, -1);
    fields.Reference("m_allSoundsTxtBtn", m_allSoundsTxtBtn, screen, -1);
    fields.Reference("m_icon", m_icon, screen, -1);
}

void Radio::Created() {
    m_audioSource = GetObject().GetComponent<engine::AudioSource>();
    if (!m_audioSource) {
        GetEngine().GetLog().Print("Radio on \"" + GetObject().Path() +
                                   "\" has no audio source on its object: no music");
    }
    engine::Store& store = GetEngine().GetStore();
    // Until AlreadyPlay reads 1, the switches are written as on each time a player is created. The
    // write matters because a switch counts as on only when its stored value is exactly 1.
    if (store.GetInt(keys::AlreadyPlay) == 1) {
        m_menuMusic = MenuMusicOn(store);
        m_gameMusic = GameMusicOn(store);
        m_gameSounds = SoundEffectsOn(store);
    } else {
        store.SetInt(keys::MenuMusic, 1);
        store.SetInt(keys::GameMusic, 1);
        store.SetInt(keys::AllGameSounds, 1);
        m_menuMusic = m_gameMusic = m_gameSounds = true;
    }
}

void Radio::Started() {
    PlayForever();
}

void Radio::Destroyed() {
    // A run ends its music by removing its player.
    if (engine::AudioSource* source = m_audioSource.Get()) source->Stop();
}

engine::Sequence Radio::PlayForever() {
    if (m_inMenu) SetTextBtn(EditText::All);
    m_used.assign(m_musics.size(), false);
    // No track has the index -1, so the first draw excludes nothing.
    m_numPlayed = -1;
    if (SwitchOn()) LaunchMusic();
    for (;;) {
        engine::AudioSource* source = m_audioSource.Get();
        // This only starts music. A track that has ended, or a switch turned on elsewhere, is
        // picked up at the next pass, up to a second later.
        if (source && !source->IsPlaying() && SwitchOn()) LaunchMusic();
        if (engine::Image* icon = m_inMenu ? m_icon.Get() : nullptr) {
            // One switch on is enough for the "on" colour: off, off, on still gives m_on.
            icon->SetColour(m_menuMusic || m_gameMusic || m_gameSounds ? m_on : m_off);
        }
        co_await engine::Seconds{1.0f};
    }
}

bool Radio::SwitchOn() const {
    const engine::Store& store = GetEngine().GetStore();
    return m_inMenu ? MenuMusicOn(store) : GameMusicOn(store);
}

// Starts a track whatever the switch says, so callers check it first. Without a source or tracks
// it returns before the play state is touched.
void Radio::LaunchMusic() {
    engine::AudioSource* source = m_audioSource.Get();
    const int count = static_cast<int>(m_musics.size());
    if (!source || count == 0) return;
    // The method is public and may run before PlayForever has sized the flags, which are indexed
    // by track below.
    if (m_used.size() != m_musics.size()) m_used.assign(m_musics.size(), false);
    // A finished cycle clears the flags but keeps m_numPlayed. After the order 2, 0, 1 the next
    // cycle therefore opens with 0 or 2, not 1.
    if (std::all_of(m_used.begin(), m_used.end(), [](bool used) { return used; })) {
        m_used.assign(m_musics.size(), false);
    }
    // One draw among the tracks not yet played in this cycle, the last one started
    // excluded; it always finds one, since the last track started is marked played, so a
    // fresh cycle of two or more tracks leaves at least one other. A list of one track
    // can only repeat it.
    auto eligible = [&](int i) { return count == 1 || (!m_used[i] && i != m_numPlayed); };
    int candidates = 0;
    for (int i = 0; i < count; ++i)
        candidates += eligible(i) ? 1 : 0;
    // The pick counts eligible tracks and is not an index. With tracks 0 to 3, track 1 used and a
    // pick of 1, track 0 lowers the pick to 0, track 1 is passed over and track 2 is taken.
    int pick = GetEngine().GetRandom().Range(0, candidates);
    int track = -1;
    for (int i = 0; i < count && track < 0; ++i) {
        if (eligible(i) && pick-- == 0) track = i;
    }

    m_numPlayed = track;
    m_used[track] = true;
    source->SetClip(m_musics[track]);
    // A looping clip would never fall silent, and PlayForever waits for silence to move on to
    // another track.
    source->SetLoop(false);
    source->Play();
}

void Radio::ActivateMenu() {
    m_menuMusic = !m_menuMusic;
    engine::AudioSource* source = m_audioSource.Get();
    if (source) source->SetMute(!m_menuMusic);
    engine::Store& store = GetEngine().GetStore();
    if (m_menuMusic) {
        store.SetInt(keys::MenuMusic, 1);
        LaunchMusic();
    } else {
        // The store must read 0 as well as the source being stopped, or PlayForever would find a
        // silent source with its switch on and start a track again.
        store.SetInt(keys::MenuMusic, 0);
        if (source) source->Stop();
    }
    SetTextBtn(EditText::Menu);
}

// Only records the choice: the music playing in the menu is not touched, and a run's player reads
// the new value from the store.
void Radio::ActivateGame() {
    m_gameMusic = !m_gameMusic;
    GetEngine().GetStore().SetInt(keys::GameMusic, m_gameMusic ? 1 : 0);
    SetTextBtn(EditText::Game);
}

void Radio::ActivateAllSounds() {
    m_gameSounds = !m_gameSounds;
    GetEngine().GetStore().SetInt(keys::AllGameSounds, m_gameSounds ? 1 : 0);
    SetTextBtn(EditText::GameSounds);
}

void Radio::Next() {
    if (!m_menuMusic) return;
    // Stopping and launching here changes the track at once instead of at the next poll.
    if (engine::AudioSource* source = m_audioSource.Get()) source->Stop();
    LaunchMusic();
}

void Radio::Label(const engine::Ref<engine::Text>& label, std::string_view base, bool on) const {
    engine::Text* text = label.Get();
    if (!text) return;
    text->SetText(std::string(base) + (on ? "ON" : "OFF"));
    text->SetColour(on ? m_on : m_off);
}

void Radio::SetTextBtn(EditText _whichOne) {
    switch (_whichOne) {
        case EditText::Menu:
            Label(m_menuTxtBtn, Constants::TxtBtnMenuBase, m_menuMusic);
            return;
        case EditText::Game:
            Label(m_gameTxtBtn, Constants::TxtBtnGameBase, m_gameMusic);
            return;
        case EditText::GameSounds:
            Label(m_allSoundsTxtBtn, Constants::TxtBtnSoundsBase, m_gameSounds);
            return;
        case EditText::All:
            SetTextBtn(EditText::Menu);
            SetTextBtn(EditText::Game);
            SetTextBtn(EditText::GameSounds);
            return;
    }
    // Each named case returns, so only a value outside the enum gets here.
    GetEngine().GetLog().Print("Radio Fail");
}

}  // namespace game
