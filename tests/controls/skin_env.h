#pragma once
// Loads the program's skin once for the control tests; any complaint fails the run.

#include <gtest/gtest.h>

#include "controls/res_group.h"
#include "platform/ui/msgbox.h"

class SkinEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        int boxes = 0;
        ui_hooks::set_message_box_answerer([&boxes](const CString&, const CString&, UINT) {
            ++boxes;
            return IDOK;
        });
        GetResGroup().LoadSkin();
        ui_hooks::set_message_box_answerer({});
        ASSERT_EQ(boxes, 0) << "the drawn skin is not beside the test program";
    }
};
