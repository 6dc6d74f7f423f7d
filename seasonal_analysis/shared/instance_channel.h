#pragma once
// The analysis programs use the tools' single-instance channel.
#include "tool_common/ui/instance_channel.h"

namespace lomeda::ui
{
using toolcommon::InstanceChannel;
} // namespace lomeda::ui
