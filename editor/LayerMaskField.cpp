/*
 * Edits a layer mask through a popup of the registered layers. LayerMaskField draws the items,
 * asks LayerShownChosen for each tick and replaces the mask with the result of Chosen after a
 * click.
 */
#include "LayerMaskField.h"

#include <imgui.h>

#include <bitset>
#include <cstdint>
#include <string>

#include "object/LayerMask.h"
#include "object/LayerTagManager.h"

namespace VorrelEditor {

using VorrelEngine::LayerMask;

namespace {

LayerMask Chosen(const LayerMask& layer, const LayerMask& mask) {
  const std::uint64_t everything = LayerMask::Everything().GetValue();
  const std::string name = layer.GetName();
  // These two are handled by name before the toggle: XOR with zero would change nothing, and XOR
  // with every bit would invert the mask.
  if (name == LayerMask::Nothing().GetName()) return LayerMask(name, 0);
  if (name == LayerMask::Everything().GetName()) return LayerMask(name, everything);
  const std::uint64_t bits = layer.GetValue();
  // Mask 0101 with layer 0010 gives 0111 under the layer's name; picking that layer again gives
  // 0101 and keeps the name the mask had.
  const std::string kept = (mask.GetValue() & bits) != bits ? name : mask.GetName();
  const std::uint64_t value = mask.GetValue() ^ bits;
  if (value == 0) return LayerMask(LayerMask::Nothing().GetName(), 0);
  if (value == everything) return LayerMask(LayerMask::Everything().GetName(), value);
  return LayerMask(kept, value);
}

}  // namespace

bool LayerShownChosen(const LayerMask& layer, const LayerMask& mask) {
  const std::uint64_t bits = layer.GetValue();
  // Without this case a zero layer would pass the test below for every mask.
  if (bits == 0) return mask.GetValue() == 0;
  return (mask.GetValue() & bits) == bits;
}

void LayerMaskField(const char* label, LayerMask& mask) {
  ImGui::Text("%s", label);
  ImGui::SameLine();
  const std::uint64_t value = mask.GetValue();
  const bool mixed = std::bitset<64>(value).count() > 1 && value != LayerMask::Everything().GetValue();
  const std::string caption = mixed ? "Mixed" : mask.GetName();
  if (ImGui::Button(caption.c_str())) ImGui::OpenPopup("Layer Field");
  if (!ImGui::BeginPopup("Layer Field")) return;
  for (const LayerMask& layer : VorrelEngine::LayerTagManager::GetLayerTagManager()->GetLayers()) {
    const std::string item = layer.GetName() + "##Layer";
    if (ImGui::MenuItem(item.c_str(), nullptr, LayerShownChosen(layer, mask))) mask = Chosen(layer, mask);
  }
  ImGui::EndPopup();
}

}  // namespace VorrelEditor
