/*
 * Hands audioName to JSCall::PlayAudio, for pointer clicks and direct calls.
 */
#include "script/components/ui_button_audio.h"

#include "script/js_call.h"

void UIButtonAudio::Play() { JSCall::PlayAudio(audioName); }
