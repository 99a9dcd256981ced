/*
 * Both handlers play their effect through the shared sound manager, made on first use.
 */
#include "audio/ButtonSound.h"

#include "audio/SoundHelper.h"

void ButtonSound::OnButtonClick() { SoundHelper::GetInstance().PlaySFX(SoundHelper::SFX_BUTTON_CLICK); }

void ButtonSound::OnTabClick() { SoundHelper::GetInstance().PlaySFX(SoundHelper::SFX_TAB_CLICK); }
