/*
 * Redirects calls to FluidSynth functions through a library object, so that calling code keeps the
 * ordinary function names. Each macro below has the name of one function and passes that name,
 * along with the shared FluidSynth() accessor, to WERKBANK_LAZY. The real header has to come
 * first: with the macros already defined, its own declarations would be rewritten.
 */
#pragma once

// FluidSynth, opened when music first plays. Include this instead of <fluidsynth.h>
// (see lazy_ffmpeg.h).

#include <fluidsynth.h>

#include "platform/core/lazy_library.h"

namespace werkbank::platform::lazy {

// The macros below reach the FluidSynth() this provides by its full name from the global
// namespace, so they work in whatever namespace they are used; moving it means changing them all.
WERKBANK_LAZY_LIBRARY(FluidSynth, WERKBANK_SONAME_FLUIDSYNTH)

}  // namespace werkbank::platform::lazy

// A macro is not expanded again inside its own replacement, so the inner name still means the
// function from the header. Having no parameter list, the macros also apply where a name is used
// without a call, as for a deleter. A function without a line here keeps its plain name and
// bypasses FluidSynth().
#define delete_fluid_audio_driver WERKBANK_LAZY(::werkbank::platform::lazy::FluidSynth(), delete_fluid_audio_driver)
#define delete_fluid_player WERKBANK_LAZY(::werkbank::platform::lazy::FluidSynth(), delete_fluid_player)
#define delete_fluid_settings WERKBANK_LAZY(::werkbank::platform::lazy::FluidSynth(), delete_fluid_settings)
#define delete_fluid_synth WERKBANK_LAZY(::werkbank::platform::lazy::FluidSynth(), delete_fluid_synth)
#define fluid_player_add_mem WERKBANK_LAZY(::werkbank::platform::lazy::FluidSynth(), fluid_player_add_mem)
#define fluid_player_get_status WERKBANK_LAZY(::werkbank::platform::lazy::FluidSynth(), fluid_player_get_status)
#define fluid_player_get_total_ticks \
  WERKBANK_LAZY(::werkbank::platform::lazy::FluidSynth(), fluid_player_get_total_ticks)
#define fluid_player_play WERKBANK_LAZY(::werkbank::platform::lazy::FluidSynth(), fluid_player_play)
#define fluid_player_stop WERKBANK_LAZY(::werkbank::platform::lazy::FluidSynth(), fluid_player_stop)
#define fluid_set_log_function WERKBANK_LAZY(::werkbank::platform::lazy::FluidSynth(), fluid_set_log_function)
#define fluid_settings_setint WERKBANK_LAZY(::werkbank::platform::lazy::FluidSynth(), fluid_settings_setint)
#define fluid_settings_setnum WERKBANK_LAZY(::werkbank::platform::lazy::FluidSynth(), fluid_settings_setnum)
#define fluid_settings_setstr WERKBANK_LAZY(::werkbank::platform::lazy::FluidSynth(), fluid_settings_setstr)
#define fluid_synth_all_sounds_off WERKBANK_LAZY(::werkbank::platform::lazy::FluidSynth(), fluid_synth_all_sounds_off)
#define fluid_synth_get_active_voice_count \
  WERKBANK_LAZY(::werkbank::platform::lazy::FluidSynth(), fluid_synth_get_active_voice_count)
#define fluid_synth_sfload WERKBANK_LAZY(::werkbank::platform::lazy::FluidSynth(), fluid_synth_sfload)
#define fluid_synth_write_s16 WERKBANK_LAZY(::werkbank::platform::lazy::FluidSynth(), fluid_synth_write_s16)
#define new_fluid_audio_driver WERKBANK_LAZY(::werkbank::platform::lazy::FluidSynth(), new_fluid_audio_driver)
#define new_fluid_player WERKBANK_LAZY(::werkbank::platform::lazy::FluidSynth(), new_fluid_player)
#define new_fluid_settings WERKBANK_LAZY(::werkbank::platform::lazy::FluidSynth(), new_fluid_settings)
#define new_fluid_synth WERKBANK_LAZY(::werkbank::platform::lazy::FluidSynth(), new_fluid_synth)
