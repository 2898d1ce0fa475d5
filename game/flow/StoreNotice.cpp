/*
 * Mirrors the store's notice in a panel, comparing version numbers each frame so that the text is
 * set again only after a change.
 */
#include "game/flow/StoreNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"

namespace game {

void StoreNotice::DeclareFields(engine::FieldVisitor& fields) {
    fields.Required("m_panel", m_panel);
    fields.Required("m_text", m_text);
}

// Shows unconditionally, since a store version still at 0 would equal m_shownVersion and FrameTick
// would leave the panel untouched.
void StoreNotice::Started() {
    Show();
}

void StoreNotice::FrameTick() {
    if (GetEngine().GetStore().NoticeVersion() != m_shownVersion) Show();
}

void StoreNotice::Show() {
    const engine::Store& store = GetEngine().GetStore();
    m_shownVersion = store.NoticeVersion();
    m_text->SetText(store.Notice());
    m_panel->SetActive(!store.Notice().empty());
}

}  // namespace game
