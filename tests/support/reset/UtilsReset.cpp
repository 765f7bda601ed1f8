// Data files read as plain again, as before the start-up turns the scramble on.
#include "ProcessReset.h"

#include "utils/FileIOUtil.h"

namespace vela::test {
namespace {

void resetUtils()
{
    FileIOUtil::m_bFileIsSecret = false;
}

const ResetStep step{ResetLayer::Utils, resetUtils};

}  // namespace
}  // namespace vela::test
