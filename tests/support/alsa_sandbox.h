#pragma once

#include <alsa/asoundlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Points the sound library's "default" device at its "file" plugin (over "null") through a
// temporary HOME/.asoundrc, so a test can read back exactly what was played.
class AlsaFileSandbox {
 public:
  AlsaFileSandbox() {
    char tmpl[] = "/tmp/pellith-alsa-XXXXXX";
    dir_ = mkdtemp(tmpl);
    output_ = dir_ + "/played.raw";
    std::ofstream rc(dir_ + "/.asoundrc");
    rc << "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" << output_
       << "\"\n  format \"raw\"\n}\n";
    rc.close();
    if (const char* home = getenv("HOME")) old_home_ = home, had_home_ = true;
    setenv("HOME", dir_.c_str(), 1);
    snd_config_update_free_global();  // forget a configuration read under the old HOME
  }
  ~AlsaFileSandbox() {
    if (had_home_)
      setenv("HOME", old_home_.c_str(), 1);
    else
      unsetenv("HOME");
    snd_config_update_free_global();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::string& output_path() const { return output_; }
  std::vector<unsigned char> played() const {
    std::ifstream in(output_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::string dir_, output_, old_home_;
  bool had_home_ = false;
};
