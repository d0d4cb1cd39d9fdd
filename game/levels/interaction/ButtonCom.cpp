/*
 * Forwards a button's click to the shared sound player, if there is one.
 */
#include "levels/interaction/ButtonCom.h"

#include "engine/core/registry.h"
#include "shell/SoundBase.h"

void ButtonCom::PlayClickSound() {
  if (SoundBase* sound = SoundBase::Instance.get()) sound->PlaySoundClick();
}

REGISTER_COMPONENT(ButtonCom) { r.Method("PlayClickSound", &ButtonCom::PlayClickSound); }
