#pragma once
// Gives each test a data root of its own (PELLITH_DATA_DIR) and helpers to read and write files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../platform/base/temp_dir.h"
#include "platform/base/files.h"

class DataRootTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.ok());
        const char* old = getenv("PELLITH_DATA_DIR");
        had_old_ = old != nullptr;
        if (old) old_ = old;
        setenv("PELLITH_DATA_DIR", tmp_.path().c_str(), 1);
        root_ = plat::data_root();
    }
    void TearDown() override {
        if (had_old_)
            setenv("PELLITH_DATA_DIR", old_.c_str(), 1);
        else
            unsetenv("PELLITH_DATA_DIR");
    }

    // Path under the data root.
    std::string At(const std::string& name) const { return root_ + name; }

    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    TempDir tmp_;
    std::string root_;

  private:
    bool had_old_ = false;
    std::string old_;
};
