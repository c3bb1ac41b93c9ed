#pragma once

#include <alsa/asoundlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Points the sound library's "default" device through a temporary HOME/.asoundrc at its
// "file" plugin (over "null"), so a test can read back exactly what was played; or at a
// named pipe that the test reads (an output that stalls until then); or at no device.
class AlsaFileSandbox {
  public:
    enum Output { kFile, kPipe, kNoDevice };

    explicit AlsaFileSandbox(Output kind = kFile) {
        char tmpl[] = "/tmp/pellith-alsa-XXXXXX";
        dir_ = mkdtemp(tmpl);
        output_ = dir_ + "/played.raw";
        if (kind == kPipe) mkfifo(output_.c_str(), 0600);
        std::ofstream rc(dir_ + "/.asoundrc");
        if (kind == kNoDevice)
            rc << "pcm.!default {\n  type hw\n  card 31\n}\n";
        else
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
