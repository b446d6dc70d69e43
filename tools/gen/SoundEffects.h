#pragma once
#include "SynthBuffer.h"

// Short synthesised effects, named after how they sound. Which file each one
// becomes is decided by the sound catalogue of the audio generator.
namespace effects {

SynthBuffer Click(int rate);          // a short bright tick
SynthBuffer BackBlip(int rate);       // two quick falling blips
SynthBuffer DingDong(int rate);       // a rising two-tone prompt
SynthBuffer BrightChime(int rate);    // a fast major arpeggio with a ringing top
SynthBuffer LowBuzz(int rate);        // a detuned low square buzz
SynthBuffer SadFall(int rate);        // a slow falling minor figure
SynthBuffer ClearJingle(int rate);    // an ascending major jingle
SynthBuffer PerfectJingle(int rate);  // a bigger jingle with sparkles on top
SynthBuffer AlarmBeeps(int rate);     // three urgent beeps
SynthBuffer FallingGong(int rate);    // a low tone sinking away
SynthBuffer RisingSparkle(int rate);  // a glittering upward run
SynthBuffer RefillSweep(int rate);    // a rising sweep that settles on a chord
SynthBuffer Shimmer(int rate);        // a soft shimmering chord
SynthBuffer StartWhoosh(int rate);    // an upward whoosh ending in a ding
SynthBuffer Twinkle(int rate);        // a short magic twinkle
SynthBuffer Fanfare(int rate);        // a brassy square-wave fanfare
SynthBuffer WheelTicks(int rate);     // a seamless loop of wheel ticks
SynthBuffer WheelStop(int rate);      // a bell as the wheel comes to rest
SynthBuffer CheerNice(int rate);      // a sung three-syllable cheer, rising
SynthBuffer CheerGreat(int rate);     // another, brighter at its end
SynthBuffer CheerKeepGoing(int rate); // a longer five-syllable cheer

}  // namespace effects
