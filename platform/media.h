#pragma once
#include <functional>
#include <string>

namespace platform {

struct Window;

// Video through the few multimedia command strings the program sends, each naming a device by its
// alias:
//   open "<path>" type mpegvideo alias <name>   opens an existing file given by its absolute path
//   play <name> from 0 notify                   plays it from the start in a child window of `notify`
//   stop <name>                                 stops it and hides its window
//   close <name>                                stops it and frees the device
// Returns 0 when the command was carried out, a nonzero code otherwise (an unknown command, an alias
// that is not open, a path that is no existing absolute file, a malformed string). Where there is no
// display or no audio device the commands are accepted and nothing plays.
int send_media_command(const std::string& command, Window* notify);
// Closes every open video device (at exit).
void close_all_media();
// The aliases open now (tests).
int open_media_count();

// Plays a wave file by its absolute path, asynchronously; a new sound replaces the one playing.
// Nothing plays, silently, where there is no audio device or the file cannot be read.
void play_wave(const std::string& path);

// Tests see every command string and wave path instead of the devices (an empty function restores
// the devices). The hook's answer is the command's result.
void set_media_hook(std::function<int(const std::string& command_or_wave)> hook);

}  // namespace platform
