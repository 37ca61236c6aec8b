#pragma once

namespace VorrelEngine {
class LayerMask;
}

namespace VorrelEditor {

// The label, then a button captioned with the mask's name ("Mixed" for several bits that are
// not all of "Everything") opening the popup "Layer Field": "Nothing" clears the mask,
// "Everything" sets every bit, any other registered layer toggles its bits.
void LayerMaskField(const char* label, VorrelEngine::LayerMask& mask);

// Whether a layer's item shows as chosen for `mask`: a non-zero layer whose bits all lie in the
// mask, or the zero layer over the zero mask. The inspector's layer popup uses the same rule.
bool LayerShownChosen(const VorrelEngine::LayerMask& layer, const VorrelEngine::LayerMask& mask);

}  // namespace VorrelEditor
