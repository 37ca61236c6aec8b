#include <string>

#include "assets/AssetManager.h"
#include "graphics/Texture.h"
#include "graphics/particles/Emitter.h"
#include "utilities/Debug.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

namespace {

void WriteBool(Json::Writer& writer, const char* key, bool value) {
  Json::WriteKey(writer, key);
  writer.Bool(value);
}
void WriteInt(Json::Writer& writer, const char* key, int value) {
  Json::WriteKey(writer, key);
  writer.Int(value);
}
void WriteFloat(Json::Writer& writer, const char* key, float value) {
  Json::WriteKey(writer, key);
  Json::WriteFloat(writer, value);
}
void WriteVector2(Json::Writer& writer, const char* key, const Vector2& value) {
  Json::WriteKey(writer, key);
  value.Serialize(writer);
}
void WriteColour(Json::Writer& writer, const char* key, const Colour& value) {
  Json::WriteKey(writer, key);
  value.Serialize(writer);
}

bool ReadTexture(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler,
                 std::shared_ptr<Texture>& texture) {
  std::string name;
  if (!Json::ReadAsString(reader, stream, handler, name)) return false;
  texture = AssetManager::GetAssetManager()->GetTexture(name);
  return true;
}

// A number stored for an enumeration; text that is no number fails the key with an error line.
template <typename Enum>
bool ReadEnum(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler, Enum& result) {
  int value = static_cast<int>(result);
  if (!Json::ReadAsInt(reader, stream, handler, value)) return false;
  result = static_cast<Enum>(value);
  return true;
}

}  // namespace

void Emitter::Serialize(Json::Writer& writer) {
  Renderable::Serialize(writer);
  WriteBool(writer, "Play Once", playOnce);
  WriteBool(writer, "Random Between Two Strength", randomBetweenTwoStrength);
  WriteInt(writer, "Min Strength", baseStrength);
  WriteInt(writer, "Max Strength", maxStrength);
  WriteFloat(writer, "Direction", direction);
  WriteFloat(writer, "Spray Angle", sprayAngle);
  WriteFloat(writer, "Particle Rotation", particleRotation);
  WriteFloat(writer, "Emitter Duration", duration);
  WriteFloat(writer, "Emission Rate", emissionRate);
  WriteBool(writer, "Using Unscaled Delta Time", usingUnscaledDeltaTime);
  WriteVector2(writer, "Particle Position", particlePosition);
  WriteBool(writer, "Random Lifetime", randomLifetime);
  WriteVector2(writer, "Particle Lifetime", lifetime);
  WriteBool(writer, "Random Between Two Acceleration", randomBetweenTwoAcceleration);
  WriteVector2(writer, "Particle Acceleration", acceleration);
  WriteBool(writer, "Random Between Two Speed", randomBetweenTwoSpeed);
  WriteVector2(writer, "Particle Speed", speed);
  WriteBool(writer, "Random Between Two Scales", randomBetweenTwoScales);
  WriteVector2(writer, "Particle Scale", particleScale);
  WriteInt(writer, "Colour Option", colourOption);
  WriteColour(writer, "Start Colour 1", baseStartColour);
  WriteColour(writer, "Start Colour 2", alternateStartColour);
  WriteBool(writer, "Alpha Blend", alphaBlend);
  WriteBool(writer, "Spawn from Center", spawnFromCenter);
  WriteColour(writer, "End Colour", endColour);
  WriteBool(writer, "Random Between Two Texture", randomBetweenTwoTexture);
  if (texture1) {
    Json::WriteKey(writer, "Texture 1");
    Json::WriteString(writer, texture1->name);
  }
  if (texture2) {
    Json::WriteKey(writer, "Texture 2");
    Json::WriteString(writer, texture2->name);
  }
  WriteInt(writer, "Emitter Type", emitterType);
  WriteVector2(writer, "Box Size", boxSize);
}

bool Emitter::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) return false;

  // Typed values of the wrong kind leave the member as it was; the key still counts as read.
  struct BoolKey { const char* key; bool& member; };
  const BoolKey bools[] = {
      {"Play Once", playOnce},
      {"Random Between Two Strength", randomBetweenTwoStrength},
      {"Using Unscaled Delta Time", usingUnscaledDeltaTime},
      {"Random Lifetime", randomLifetime},
      {"Random Between Two Acceleration", randomBetweenTwoAcceleration},
      {"Random Between Two Speed", randomBetweenTwoSpeed},
      {"Random Between Two Scales", randomBetweenTwoScales},
      {"Alpha Blend", alphaBlend},
      {"Spawn from Center", spawnFromCenter},
      {"Random Between Two Texture", randomBetweenTwoTexture},
  };
  for (const BoolKey& entry : bools) {
    if (!handler.IsKey(entry.key)) continue;
    Json::ReadBool(reader, stream, handler, entry.member);
    return true;
  }

  struct IntKey { const char* key; std::int32_t& member; };
  const IntKey ints[] = {{"Min Strength", baseStrength}, {"Max Strength", maxStrength}};
  for (const IntKey& entry : ints) {
    if (!handler.IsKey(entry.key)) continue;
    Json::ReadInt(reader, stream, handler, entry.member);
    return true;
  }

  // Doubles only: a value written without a decimal point keeps the member.
  struct FloatKey { const char* key; float& member; };
  const FloatKey floats[] = {{"Direction", direction},
                             {"Spray Angle", sprayAngle},
                             {"Particle Rotation", particleRotation},
                             {"Emitter Duration", duration},
                             {"Emission Rate", emissionRate}};
  for (const FloatKey& entry : floats) {
    if (!handler.IsKey(entry.key)) continue;
    Json::ReadFloat(reader, stream, handler, entry.member);
    return true;
  }

  struct VectorKey { const char* key; Vector2& member; };
  const VectorKey vectors[] = {{"Particle Position", particlePosition}, {"Particle Lifetime", lifetime},
                               {"Particle Acceleration", acceleration}, {"Particle Speed", speed},
                               {"Particle Scale", particleScale},      {"Box Size", boxSize}};
  for (const VectorKey& entry : vectors) {
    if (handler.IsKey(entry.key)) return entry.member.Deserialize(reader, stream, handler);
  }

  struct ColourKey { const char* key; Colour& member; };
  const ColourKey colours[] = {
      {"Start Colour 1", baseStartColour}, {"Start Colour 2", alternateStartColour}, {"End Colour", endColour}};
  for (const ColourKey& entry : colours) {
    if (handler.IsKey(entry.key)) return entry.member.Deserialize(reader, stream, handler);
  }

  if (handler.IsKey("Colour Option")) return ReadEnum(reader, stream, handler, colourOption);
  if (handler.IsKey("Emitter Type")) return ReadEnum(reader, stream, handler, emitterType);
  if (handler.IsKey("Texture 1")) return ReadTexture(reader, stream, handler, texture1);
  if (handler.IsKey("Texture 2")) return ReadTexture(reader, stream, handler, texture2);

  // Keys of older files, converted on reading; the next save writes the new keys.
  if (handler.IsKey("Strength")) {
    Debug::Log(System_Debug, "Deprecated Variable Strength in ", GetName(),
               " Game Object's ParticleSystem Component has been converted");
    return Json::ReadAsInt(reader, stream, handler, baseStrength);
  }
  if (handler.IsKey("Random Between Two Colours")) {
    std::string text;
    if (!Json::ReadAsString(reader, stream, handler, text)) return false;
    colourOption = text == "true" ? RANDOM_BETWEEN_TWO_GRADIENT : SINGLE_COLOUR;
    Debug::Log(System_Debug, "Deprecated Variable Random Between Two Colours in ", GetName(),
               " Game Object's ParticleSystem Component has been converted");
    return true;
  }
  if (handler.IsKey("Start Colour")) {
    Debug::Log(System_Debug, "Deprecated Variable Start Colour in ", GetName(),
               " Game Object's Emitter ParticleSystem has been converted");
    return baseStartColour.Deserialize(reader, stream, handler);
  }
  if (handler.IsKey("Texture")) {
    Debug::Log(System_Debug, "Deprecated Variable Texture in ", GetName(),
               " Game Object's Emitter ParticleSystem has been converted");
    return ReadTexture(reader, stream, handler, texture1);
  }

  return Renderable::Deserialize(reader, stream, handler);
}

}  // namespace VorrelEngine
