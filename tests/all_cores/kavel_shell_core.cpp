/*
 * Passes once a bar item can be default-constructed and destroyed; its fields are not read.
 */
#include "shell/core/application_list.h"

#include <gtest/gtest.h>

TEST(AllCores, Shell)
{
    shell::BarItem item;
    (void)item;
    SUCCEED();
}
