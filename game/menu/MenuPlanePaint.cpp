// The hangar's paint schemes: the painter previews the selected aircraft's four schemes on
// its model, buys them for bucks and puts an owned one in use.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/store/Store.h"
#include "game/menu/InterfaceMainMenu.h"
#include "game/menu/MenuPlane.h"
#include "game/state/AircraftInUse.h"
#include "game/state/Inventory.h"
#include "game/state/Keys.h"

namespace game {

int MenuPlane::SchemeInUse() const {
    return PaintSchemeInUse(GetEngine().GetStore(), PlaneNum);
}

int MenuPlane::PreviewedScheme() const {
    // A preview no scheme has starts again from the scheme in use.
    const int m = GetEngine().GetStore().GetInt(keys::TempTexturePlane(PlaneNum));
    return m >= 0 && m < kPaintSchemes ? m : SchemeInUse();
}

void MenuPlane::Preview(int scheme) {
    const size_t n = static_cast<size_t>(PlaneNum);
    m_materials.at(n)->mainTexture = m_textures.at(n)[static_cast<size_t>(scheme)];
    GetEngine().GetStore().SetInt(keys::TempTexturePlane(PlaneNum), scheme);
}

void MenuPlane::NextTexture() {
    m_uiGo->PlaySoundOneShot(m_paintSound);
    const int m = PreviewedScheme() + 1;
    Preview(m < kPaintSchemes ? m : 0);
    Refresh();
}

void MenuPlane::PreviousTexture() {
    m_uiGo->PlaySoundOneShot(m_paintSound);
    const int m = PreviewedScheme() - 1;
    Preview(m >= 0 ? m : kPaintSchemes - 1);
    Refresh();
}

void MenuPlane::SelectTexture() {
    engine::Store& store = GetEngine().GetStore();
    const int m = PreviewedScheme();
    // Only an owned scheme goes into use: the screen offers no other, and a stray call must
    // not hand out a scheme for free.
    if (store.GetInt(keys::TextureBuyed(PlaneNum, m)) == 1) {
        store.SetInt(keys::TexturePlane(PlaneNum), m);
    } else {
        GetEngine().GetLog().Print("Paint scheme " + std::to_string(m) + " of aircraft " +
                                   std::to_string(PlaneNum) + " is not owned: not put in use");
    }
    Refresh();
}

void MenuPlane::RevertTexture() {
    const size_t n = static_cast<size_t>(PlaneNum);
    const int inUse = SchemeInUse();
    const auto& shown = m_textures.at(n)[static_cast<size_t>(inUse)];
    engine::Material& material = *m_materials.at(n);
    if (material.mainTexture != shown) {
        m_uiGo->PlaySoundOneShot(m_paintSound);
        material.mainTexture = shown;
    }
    GetEngine().GetStore().SetInt(keys::TempTexturePlane(PlaneNum), inUse);
    Refresh();
}

void MenuPlane::BuyTexture() {
    engine::Store& store = GetEngine().GetStore();
    // The payment and the scheme are kept together or not at all.
    engine::Store::Batch purchase(store);
    const int m = PreviewedScheme();
    // An owned scheme is never paid for twice.
    if (store.GetInt(keys::TextureBuyed(PlaneNum, m)) == 1) {
        Refresh();
        return;
    }
    if (!m_inventory->UseBucks(kPaintSchemeBucks)) return;
    store.SetInt(keys::TextureBuyed(PlaneNum, m), 1);
    Refresh();
}

}  // namespace game
