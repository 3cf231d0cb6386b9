/*
 * Sends FFmpeg calls to five separately opened libraries, grouped below by the one that each
 * function is looked up in. FFmpeg's headers are included before the macros, because the macros
 * would otherwise change the declarations they are meant to stand in front of. Code that uses them
 * asks FfmpegLoaded first, as OpenMediaInput does, and can then mix calls from the five groups
 * freely. To add a function, define its name under the library that exports it.
 */
#pragma once

// FFmpeg, opened when the first video or its sound is opened. Include this instead of
// FFmpeg's headers: it defines the name of every FFmpeg function the suite calls as the
// lazily resolved one. A function called without being listed here fails to link.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "platform/core/lazy_library.h"

namespace werkbank::platform::lazy {

// FFmpeg's headers are plain C, hence the extern "C" around them above; these accessors are C++
// and stay outside it.
WERKBANK_LAZY_LIBRARY(Avformat, WERKBANK_SONAME_AVFORMAT)
WERKBANK_LAZY_LIBRARY(Avcodec, WERKBANK_SONAME_AVCODEC)
WERKBANK_LAZY_LIBRARY(Avutil, WERKBANK_SONAME_AVUTIL)
WERKBANK_LAZY_LIBRARY(Swscale, WERKBANK_SONAME_SWSCALE)
WERKBANK_LAZY_LIBRARY(Swresample, WERKBANK_SONAME_SWRESAMPLE)
// All five are there; what a caller asks before its first FFmpeg call.
inline bool FfmpegLoaded() {
  // Stops at the first library that does not open. Avutil leads because the other four are built
  // on it.
  return Avutil().Open() && Avcodec().Open() && Avformat().Open() && Swscale().Open() && Swresample().Open();
}

}  // namespace werkbank::platform::lazy

// The prefix does not tell the library: av_read_frame and av_seek_frame belong to avformat,
// although most av_ names below are avutil's.
#define av_find_best_stream WERKBANK_LAZY(::werkbank::platform::lazy::Avformat(), av_find_best_stream)
#define av_read_frame WERKBANK_LAZY(::werkbank::platform::lazy::Avformat(), av_read_frame)
#define av_seek_frame WERKBANK_LAZY(::werkbank::platform::lazy::Avformat(), av_seek_frame)
// Takes the address of the context pointer and sets it to null, which is how OpenMediaInput comes
// to return nullptr when no stream information is found.
#define avformat_close_input WERKBANK_LAZY(::werkbank::platform::lazy::Avformat(), avformat_close_input)
#define avformat_find_stream_info WERKBANK_LAZY(::werkbank::platform::lazy::Avformat(), avformat_find_stream_info)
#define avformat_open_input WERKBANK_LAZY(::werkbank::platform::lazy::Avformat(), avformat_open_input)

// Packets are avcodec's, while the frames decoded from them are avutil's.
#define av_packet_alloc WERKBANK_LAZY(::werkbank::platform::lazy::Avcodec(), av_packet_alloc)
#define av_packet_free WERKBANK_LAZY(::werkbank::platform::lazy::Avcodec(), av_packet_free)
#define av_packet_unref WERKBANK_LAZY(::werkbank::platform::lazy::Avcodec(), av_packet_unref)
#define avcodec_alloc_context3 WERKBANK_LAZY(::werkbank::platform::lazy::Avcodec(), avcodec_alloc_context3)
#define avcodec_find_decoder WERKBANK_LAZY(::werkbank::platform::lazy::Avcodec(), avcodec_find_decoder)
// Needed after a seek, together with clearing DecodeNextFrame's `draining`: a decoder that was
// sent the null packet takes no more input until it is flushed.
#define avcodec_flush_buffers WERKBANK_LAZY(::werkbank::platform::lazy::Avcodec(), avcodec_flush_buffers)
#define avcodec_free_context WERKBANK_LAZY(::werkbank::platform::lazy::Avcodec(), avcodec_free_context)
#define avcodec_get_name WERKBANK_LAZY(::werkbank::platform::lazy::Avcodec(), avcodec_get_name)
#define avcodec_open2 WERKBANK_LAZY(::werkbank::platform::lazy::Avcodec(), avcodec_open2)
#define avcodec_parameters_to_context \
  WERKBANK_LAZY(::werkbank::platform::lazy::Avcodec(), avcodec_parameters_to_context)
#define avcodec_receive_frame WERKBANK_LAZY(::werkbank::platform::lazy::Avcodec(), avcodec_receive_frame)
// A null packet tells the decoder that the input has ended, so that it gives out the frames it
// still holds.
#define avcodec_send_packet WERKBANK_LAZY(::werkbank::platform::lazy::Avcodec(), avcodec_send_packet)

#define av_channel_layout_copy WERKBANK_LAZY(::werkbank::platform::lazy::Avutil(), av_channel_layout_copy)
#define av_channel_layout_default WERKBANK_LAZY(::werkbank::platform::lazy::Avutil(), av_channel_layout_default)
#define av_channel_layout_uninit WERKBANK_LAZY(::werkbank::platform::lazy::Avutil(), av_channel_layout_uninit)
// Also frees what a call left in the dictionary: avformat_open_input replaces the options it was
// given with those it did not recognise, so OpenMediaInput frees them even after a failure.
#define av_dict_free WERKBANK_LAZY(::werkbank::platform::lazy::Avutil(), av_dict_free)
#define av_dict_set WERKBANK_LAZY(::werkbank::platform::lazy::Avutil(), av_dict_set)
#define av_dict_set_int WERKBANK_LAZY(::werkbank::platform::lazy::Avutil(), av_dict_set_int)
#define av_frame_alloc WERKBANK_LAZY(::werkbank::platform::lazy::Avutil(), av_frame_alloc)
#define av_frame_free WERKBANK_LAZY(::werkbank::platform::lazy::Avutil(), av_frame_free)
#define av_frame_move_ref WERKBANK_LAZY(::werkbank::platform::lazy::Avutil(), av_frame_move_ref)
#define av_frame_unref WERKBANK_LAZY(::werkbank::platform::lazy::Avutil(), av_frame_unref)
#define av_log_set_level WERKBANK_LAZY(::werkbank::platform::lazy::Avutil(), av_log_set_level)

#define sws_freeContext WERKBANK_LAZY(::werkbank::platform::lazy::Swscale(), sws_freeContext)
// Hands back the context it was given when the sizes and formats still match, else frees it and
// makes another, so the caller must keep the returned pointer and drop the old one.
#define sws_getCachedContext WERKBANK_LAZY(::werkbank::platform::lazy::Swscale(), sws_getCachedContext)
#define sws_scale WERKBANK_LAZY(::werkbank::platform::lazy::Swscale(), sws_scale)

// Only allocates and sets the options; swr_init has to follow before swr_convert can be used.
#define swr_alloc_set_opts2 WERKBANK_LAZY(::werkbank::platform::lazy::Swresample(), swr_alloc_set_opts2)
#define swr_convert WERKBANK_LAZY(::werkbank::platform::lazy::Swresample(), swr_convert)
#define swr_free WERKBANK_LAZY(::werkbank::platform::lazy::Swresample(), swr_free)
#define swr_get_out_samples WERKBANK_LAZY(::werkbank::platform::lazy::Swresample(), swr_get_out_samples)
#define swr_init WERKBANK_LAZY(::werkbank::platform::lazy::Swresample(), swr_init)
