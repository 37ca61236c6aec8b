/*
 * Saves an emitter's settings as named JSON fields and restores them one key at a time. Serialize
 * writes the base class's fields first, then the emitter's own. Deserialize expects the handler to
 * stand on a key, finds the member that key belongs to and reads the value that follows into it; a
 * key it does not know goes on to Renderable. Keys of older files are matched after the current
 * ones and fill the current members. Textures travel as asset names and enumerations as numbers.
 */
#include <string>

#include "assets/AssetManager.h"
#include "graphics/Texture.h"
#include "graphics/particles/Emitter.h"
#include "utilities/Debug.h"
#include "utilities/JsonFields.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

namespace {

// Reads an asset name and replaces the texture with what the asset manager returns for it. When
// the name cannot be read the old texture stays.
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
  // The number goes through a local, so a failed read leaves the member untouched. There is no
  // range check: a stored emitter type of 7 stays 7, and is written back as 7 by the next save.
  int value = static_cast<int>(result);
  if (!Json::ReadAsInt(reader, stream, handler, value)) return false;
  result = static_cast<Enum>(value);
  return true;
}

}  // namespace

// The key texts are the file format and must match those in Deserialize letter for letter;
// changing one here means keeping the old spelling there as a converted key. The order of the
// writes is free, because reading goes by name.
void Emitter::Serialize(Json::Writer& writer) {
  Renderable::Serialize(writer);
  Json::WriteField(writer, "Play Once", playOnce);
  Json::WriteField(writer, "Random Between Two Strength", randomBetweenTwoStrength);
  Json::WriteField(writer, "Min Strength", baseStrength);
  Json::WriteField(writer, "Max Strength", maxStrength);
  Json::WriteField(writer, "Direction", direction);
  Json::WriteField(writer, "Spray Angle", sprayAngle);
  Json::WriteField(writer, "Particle Rotation", particleRotation);
  Json::WriteField(writer, "Emitter Duration", duration);
  Json::WriteField(writer, "Emission Rate", emissionRate);
  Json::WriteField(writer, "Using Unscaled Delta Time", usingUnscaledDeltaTime);
  Json::WriteField(writer, "Particle Position", particlePosition);
  Json::WriteField(writer, "Random Lifetime", randomLifetime);
  Json::WriteField(writer, "Particle Lifetime", lifetime);
  Json::WriteField(writer, "Random Between Two Acceleration", randomBetweenTwoAcceleration);
  Json::WriteField(writer, "Particle Acceleration", acceleration);
  Json::WriteField(writer, "Random Between Two Speed", randomBetweenTwoSpeed);
  Json::WriteField(writer, "Particle Speed", speed);
  Json::WriteField(writer, "Random Between Two Scales", randomBetweenTwoScales);
  Json::WriteField(writer, "Particle Scale", particleScale);
  // The cast stores the enumerator's number, so renumbering ParticleColourOption or EmitterType
  // would change the meaning of saved files.
  Json::WriteField(writer, "Colour Option", static_cast<int>(colourOption));
  Json::WriteField(writer, "Start Colour 1", baseStartColour);
  Json::WriteField(writer, "Start Colour 2", alternateStartColour);
  Json::WriteField(writer, "Alpha Blend", alphaBlend);
  Json::WriteField(writer, "Spawn from Center", spawnFromCenter);
  Json::WriteField(writer, "End Colour", endColour);
  Json::WriteField(writer, "Random Between Two Texture", randomBetweenTwoTexture);
  // An unset texture writes no key at all. On reading, a missing key leaves the member as it was,
  // which is empty on a new emitter.
  if (texture1) {
    Json::WriteField(writer, "Texture 1", texture1->name);
  }
  if (texture2) {
    Json::WriteField(writer, "Texture 2", texture2->name);
  }
  Json::WriteField(writer, "Emitter Type", static_cast<int>(emitterType));
  Json::WriteField(writer, "Box Size", boxSize);
}

// Handles one key per call. True means that the key was recognised and dealt with; false comes
// from a token that is no key, from a value that could not be read, or from the base class
// refusing the key.
bool Emitter::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) return false;

  // Typed values of the wrong kind leave the member as it was; the key still counts as read.
  struct BoolKey { const char* key; bool& member; };
  // The entries hold references to this emitter's members, so the table has to be built on each
  // call; a static one would stay bound to the first emitter that was read.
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
  // Neither value is checked against the other, so a file may hold a minimum above the maximum.
  const IntKey ints[] = {{"Min Strength", baseStrength}, {"Max Strength", maxStrength}};
  for (const IntKey& entry : ints) {
    if (!handler.IsKey(entry.key)) continue;
    Json::ReadInt(reader, stream, handler, entry.member);
    return true;
  }

  // Doubles only: a value written without a decimal point keeps the member.
  struct FloatKey { const char* key; float& member; };
  // With the default direction of 0, a stored 90.0 gives 90, while a stored 90 leaves it at 0.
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
  // Unlike the flags and numbers above, vectors and colours pass their own result on, so a failed
  // read reaches the caller.
  for (const VectorKey& entry : vectors) {
    if (handler.IsKey(entry.key)) return entry.member.Deserialize(reader, stream, handler);
  }

  struct ColourKey { const char* key; Colour& member; };
  const ColourKey colours[] = {
      {"Start Colour 1", baseStartColour}, {"Start Colour 2", alternateStartColour}, {"End Colour", endColour}};
  for (const ColourKey& entry : colours) {
    if (handler.IsKey(entry.key)) return entry.member.Deserialize(reader, stream, handler);
  }

  // These keys also report a failed read, because both helpers return false before they assign.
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
    // The old flag maps onto two of the three options: the exact text "true" gives
    // RANDOM_BETWEEN_TWO_GRADIENT, and other text, "True" included, gives SINGLE_COLOUR.
    colourOption = text == "true" ? RANDOM_BETWEEN_TWO_GRADIENT : SINGLE_COLOUR;
    Debug::Log(System_Debug, "Deprecated Variable Random Between Two Colours in ", GetName(),
               " Game Object's ParticleSystem Component has been converted");
    return true;
  }
  // The old single colour becomes the first start colour; alternateStartColour is left alone.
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

  // Reached by keys that matched nothing above, so a key used by both classes would be taken by
  // the emitter.
  return Renderable::Deserialize(reader, stream, handler);
}

}  // namespace VorrelEngine
