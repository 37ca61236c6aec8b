/*
 * Links C++ field types to the ImGui widgets that edit them. RegisterFieldWidgets stores one
 * function pointer per type in FieldWidget<T>::draw, so fields of one type share a widget, and it
 * has to run before a field is drawn through its slot. Where ImGui cannot edit a value in place,
 * the local functions edit a copy and write it back.
 */
#include "FieldWidgets.h"

#include <cstdint>
#include <memory>
#include <string>

#include "AnimatorClipList.h"
#include "AssetPickers.h"
#include "DialogueLinesEditor.h"
#include "EditorWidgets.h"
#include "LayerMaskField.h"
#include "NeighbourList.h"
#include "ScriptList.h"
#include "dialogue/DialogueLines.h"
#include "dialogue/MultiLineString.h"
#include "graphics/Light.h"
#include "graphics/animation/AnimatorClip.h"
#include "graphics/Renderable.h"
#include "graphics/particles/EmitterType.h"
#include "graphics/particles/ParticleColourOption.h"
#include "graphics/text/TextAlignment.h"
#include "math/Colour.h"
#include "math/Vector2.h"
#include "object/LayerMask.h"
#include "object/MetaObject.h"
#include "physics/RigidBody.h"
#include "vorrelengine/EasingFunctions.h"

namespace VorrelEditor {

namespace {

using namespace VorrelEngine;
using MetaObject::FieldWidget;

// In these lists an entry's position is the enumerator's numeric value, so their order must match
// the enumeration: value 1 of TextAlignment shows as "CENTER".
constexpr const char* TextAlignmentNames[] = {"LEFT", "CENTER", "RIGHT"};
constexpr const char* BlendModeNames[] = {"MULTIPLY", "ADDITION", "SUBTRACTION"};
constexpr const char* EmitterTypeNames[] = {"Circle Emitter", "Edge Emitter", "Box Emitter"};
constexpr const char* ParticleColourNames[] = {"Single Colour", "Random Between Two Gradient",
                                               "Random Between Two Colour"};
constexpr const char* LightTypeNames[] = {"DIRECTIONAL", "POINT", "SPOTLIGHT"};
constexpr const char* BodyTypeNames[] = {"STATIC", "DYNAMIC", "KINEMATIC"};

void DrawBool(const char* label, bool& value) { ImGui::Checkbox(label, &value); }
void DrawInt(const char* label, int& value) { ImGui::InputInt(label, &value, 1, 100); }

// ImGui edits a signed int, so entries can run from 0 to 2147483647 and a typed -5 is stored as 0.
// Unlike the vector and colour fields, this one writes back on every call, edited or not.
void DrawUnsigned32(const char* label, std::uint32_t& value) {
  int shown = static_cast<int>(value);
  ImGui::InputInt(label, &shown, 1, 100);
  value = shown < 0 ? 0u : static_cast<std::uint32_t>(shown);
}

void DrawFloat(const char* label, float& value) { InputFloat3Decimals(label, value); }

// The pair is written back only on an edit, so showing a value with three decimals does not round
// the stored one.
void DrawVector2(const char* label, Vector2& value) {
  float pair[2] = {value.x, value.y};
  if (ImGui::InputFloat2(label, pair, "%.3f")) value = Vector2(pair[0], pair[1]);
}

void DrawColour(const char* label, Colour& value) {
  float channels[4] = {value.r, value.g, value.b, value.a};
  if (ImGui::ColorEdit4(label, channels, ImGuiColorEditFlags_AlphaPreview)) {
    value = Colour(channels[0], channels[1], channels[2], channels[3]);
  }
}

// Edits the inner text directly, through the buffer that the multi-line fields share, with its
// limit of 255 bytes.
void DrawMultiLine(const char* label, MultiLineString& value) { InputTextMultilineString(label, value.text); }

// The picked index is cast straight to the enumeration, so the enumerators have to run from 0 in
// the order of EasingFunctionNames.
void DrawEasing(const char* label, EasingFunctions& value) {
  int current = static_cast<int>(value);
  if (ImGui::Combo(label, &current, EasingFunctionNames, EasingFunctionsCount)) {
    value = static_cast<EasingFunctions>(current);
  }
}

}  // namespace

void RegisterFieldWidgets() {
  FieldWidget<bool>::draw = &DrawBool;
  FieldWidget<int>::draw = &DrawInt;
  FieldWidget<std::uint64_t>::draw = &InputIntField;
  FieldWidget<std::uint32_t>::draw = &DrawUnsigned32;
  FieldWidget<float>::draw = &DrawFloat;
  FieldWidget<Vector2>::draw = &DrawVector2;
  FieldWidget<Colour>::draw = &DrawColour;
  FieldWidget<MultiLineString>::draw = &DrawMultiLine;
  FieldWidget<LayerMask>::draw = &LayerMaskField;
  // Names and count are template arguments, which gives each enumeration a plain function whose
  // address fits the slot. The 3 has to equal the array's length, as ImGui reads that many names.
  FieldWidget<TextAlignment>::draw = &DrawEnumCombo<TextAlignment, TextAlignmentNames, 3>;
  FieldWidget<BlendMode>::draw = &DrawEnumCombo<BlendMode, BlendModeNames, 3>;
  FieldWidget<EmitterType>::draw = &DrawEnumCombo<EmitterType, EmitterTypeNames, 3>;
  FieldWidget<ParticleColourOption>::draw = &DrawEnumCombo<ParticleColourOption, ParticleColourNames, 3>;
  FieldWidget<LightType>::draw = &DrawEnumCombo<LightType, LightTypeNames, 3>;
  FieldWidget<BodyType>::draw = &DrawEnumCombo<BodyType, BodyTypeNames, 3>;
  FieldWidget<EasingFunctions>::draw = &DrawEasing;
  FieldWidget<std::shared_ptr<Sprite>>::draw = &SpritePicker;
  FieldWidget<std::shared_ptr<Shader>>::draw = &ShaderPicker;
  FieldWidget<std::shared_ptr<Texture>>::draw = &TexturePicker;
  FieldWidget<std::shared_ptr<AudioClip>>::draw = &AudioClipPicker;
  FieldWidget<std::shared_ptr<Font>>::draw = &FontPicker;
  FieldWidget<std::vector<AnimatorClip>>::draw = &AnimatorClipList;
  FieldWidget<std::vector<std::shared_ptr<Waypoint>>>::draw = &NeighbourList;
  FieldWidget<ScriptTable>::draw = &ScriptList;
  FieldWidget<std::vector<DialogueLines>>::draw = &DrawLinesEditor;
}

}  // namespace VorrelEditor
