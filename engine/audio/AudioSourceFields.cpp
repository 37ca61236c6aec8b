/*
 * Lists the clip, then the volume, under their inspector labels.
 */
#include "audio/AudioSource.h"

namespace VorrelEngine {

MetaObject::FieldList AudioSource::GetFields() { return MetaObject::Fields().Add("Clip", clip).Add("Volume", volume); }

}  // namespace VorrelEngine
